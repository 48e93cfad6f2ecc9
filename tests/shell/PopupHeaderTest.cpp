// Popup headers by kind: every popup's header names a kind the popup manager has a colour for and shows it;
// the popups that pay a reward share one colour, the shop's another, the questions a third, the rest a
// fourth.
#include "tests/support/AppFixture.h"

#include <map>

#include "engine/Image.h"
#include "shell/MyAssetManager.h"
#include "shell/ViewRegistry.h"
#include "shell/popups/PopupHeader.h"

namespace {
// Checks header colours on popups built straight from their prefabs, without opening them through
// the popup manager. The first test gathers kind and colour for each popup type into a map,
// compares them with the manager's colour table, and then checks the grouping from that map. The
// second builds a header by hand to reach the path where the kind has no colour.
class PopupHeaderTest : public AppTest {
protected:
    PopupHeaderTest() { StartGame(); }

    struct Seen {
        std::string kind;
        Color colour;
    };
    // The header of the popup's prefab as built in the popup layer.
    std::optional<Seen> HeaderOf(PopupType type) {
        const auto asset = ViewRegistry::Get().PopupAsset(type);
        // An unregistered asset, a failed load and a header lacking either component all end as an
        // empty result, which the caller reports with one message.
        if (!asset)
            return std::nullopt;
        auto tree = MyAssetManager::Get().LoadObject(*asset);
        if (!tree)
            return std::nullopt;
        Node& popup = PopupManager::Get().PopupLayer().AddChild(std::move(tree));
        std::optional<Seen> seen;
        if (Node* header = popup.Find("Header"))
            if (auto* h = header->GetComponent<PopupHeader>())
                if (auto* image = header->GetComponent<Image>())
                    seen = Seen{h->Kind(), image->color};
        // What was seen has been copied out by now. The frame lets the destruction finish, so the
        // next type's tree does not pile up beside this one.
        popup.Destroy();
        Frames(1);
        return seen;
    }
};

bool Same(Color a, Color b) {
    // Alpha is not compared. On a 0 to 1 scale one step of 255 is about 0.0039, so neighbouring
    // 8-bit values still count as different.
    return std::abs(a.r - b.r) < 0.002f && std::abs(a.g - b.g) < 0.002f && std::abs(a.b - b.b) < 0.002f;
}
}  // namespace

TEST_F(PopupHeaderTest, EveryPopupsHeaderShowsTheColourOfItsKind) {
    std::map<PopupType, Seen> headers;
    // The loop relies on the values running from 0 without gaps and on POPUP_MEANING being the
    // last; a type placed after it would not be visited.
    for (int i = 0; i <= ToInt(PopupType::POPUP_MEANING); ++i) {
        const auto type = static_cast<PopupType>(i);
        SCOPED_TRACE(std::string(EnumName(type)));
        const auto seen = HeaderOf(type);
        ASSERT_TRUE(seen) << "no coloured Header with a PopupHeader";
        const auto colour = PopupManager::Get().HeaderColor(seen->kind);
        ASSERT_TRUE(colour) << "unknown kind " << seen->kind;
        EXPECT_TRUE(Same(seen->colour, *colour)) << seen->kind;
        headers[type] = *seen;
    }
    EXPECT_EQ(log.Count("PopupHeader"), 0);

    // at() throws for a type the loop did not record, rather than adding an empty entry as
    // operator[] would.
    auto kindOf = [&](PopupType type) { return headers.at(type).kind; };
    for (PopupType type :
         {PopupType::POPUP_DAILY_GIFT, PopupType::POPUP_DAILY_QUEST, PopupType::POPUP_BONUS_WORD,
          PopupType::POPUP_REWARD_ADS, PopupType::POPUP_DAILY_PUZZLE})
        EXPECT_EQ(kindOf(type), "reward") << EnumName(type);
    for (PopupType type : {PopupType::POPUP_STORE, PopupType::POPUP_OFFER})
        EXPECT_EQ(kindOf(type), "shop") << EnumName(type);
    for (PopupType type : {PopupType::POPUP_QUIT_GAME, PopupType::POPUP_CONFIRM})
        EXPECT_EQ(kindOf(type), "question") << EnumName(type);
    for (PopupType type : {PopupType::POPUP_SETTING, PopupType::POPUP_RATE_US, PopupType::POPUP_STATISTICS,
                           PopupType::POPUP_MEANING})
        EXPECT_EQ(kindOf(type), "info") << EnumName(type);

    // Four kinds, four colours a player can tell apart.
    const char* kinds[] = {"reward", "shop", "question", "info"};
    for (const char* a : kinds) {
        for (const char* b : kinds) {
            // Comparing as text takes each pair once and skips a kind against itself: six
            // comparisons out of sixteen combinations.
            if (std::string(a) < b) {
                EXPECT_FALSE(Same(*PopupManager::Get().HeaderColor(a), *PopupManager::Get().HeaderColor(b)))
                    << a << " and " << b;
            }
        }
    }
}

TEST_F(PopupHeaderTest, AnUnknownKindIsALoudErrorAndKeepsThePrefabsColour) {
    Node& node = scene().Root().AddChild(std::make_unique<Node>("Header"));
    auto& image = node.AddComponent<Image>();
    image.color = Color::Rgb255(10, 20, 30);
    auto& header = node.AddComponent<PopupHeader>();
    header.Configure(Json{{"kind", "celebration"}});
    // Awake follows Configure, so the unknown kind is already set when it runs. The image's colour
    // was given earlier, so any overwrite would show.
    header.Awake();
    EXPECT_TRUE(Same(image.color, Color::Rgb255(10, 20, 30)));
    EXPECT_EQ(log.Count("no colour for the kind \"celebration\""), 1);
}
