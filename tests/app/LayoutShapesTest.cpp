// The layout check at every phone shape, each with a notch and a gesture bar, with the top bar at the largest
// values a player reaches: the home screen, every popup, every purchase failure over the store,
// a toast, a level of each word-search mode on its largest board, the time challenge, the widest word-stack
// level, the level end and a tutorial step. Whatever breaks a rule is listed with where it was shown.
// LAYOUT_SHAPES_SCREENSHOTS=DIR writes a picture of every check there, for a reader to judge.
#include "tests/support/AppFixture.h"
#include "tests/support/PhoneShapes.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <functional>
#include <limits>
#include <set>
#include <string_view>

#include "features/dailyquest/DailyQuestManager.h"
#include "features/store/views/StorePurchasePresenter.h"
#include "headless/HeadlessDriver.h"
#include "profile/AccountManager.h"
#include "profile/GameConfigManager.h"
#include "profile/InventoryManager.h"
#include "profile/NewPlayerInventory.h"
#include "screens/GameScreenViewModel.h"
#include "shell/LayoutCheck.h"
#include "shell/LocalizationManager.h"
#include "shell/popups/BaseNotificationViewModel.h"
#include "shell/popups/BasePopupViewModel.h"
#include "shell/popups/NotificationManager.h"
#include "shell/topbar/TopBarViewModel.h"
#include "wordsearch/PuzzleGeneratorManager.h"

namespace {
// The largest values a player reaches: the inventory's ceiling of coins (coin packs have no limit), energy
// bought far past its maximum (22 of the largest energy packs), a full bonus-word jar, a level number of a
// few years' play, a daily quest's goal of two digits.
constexpr std::int32_t MAX_COINS = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t MAX_ENERGY = 999;
constexpr int MAX_LEVEL = 99999;
constexpr std::int32_t MAX_QUEST_GOAL = 99;

// The first level of this mode whose board has the most rows and columns of the table.
int LargestBoardLevel(GameMode mode) {
    PuzzleGeneratorManager& generator = PuzzleGeneratorManager::Get();
    if (!generator.LevelData())
        generator.LoadLevelData();
    int best = 1, bestSize = 0;
    for (int level = 1; level < 400; ++level) {
        const LevelDataModel row = generator.LevelParameters(level);
        if (PuzzleGeneratorManager::ParseLevelMode(row.GameMode) == mode && row.BoardSize > bestSize) {
            best = level;
            bestSize = row.BoardSize;
        }
    }
    return best;
}

class LayoutShapesTest : public PhoneShapeTest {
protected:
    void SetUp() override {}  // each test starts the app it needs
    void Start(bool tutorials) {
        setenv("WORDGAME_TUTORIALS", tutorials ? "on" : "off", 1);
        AppOptions options = ShapeOptions(GetParam());
        // The check reads the layout; the pixels only for a reader who asks for a picture of every check.
        const char* folder = std::getenv("LAYOUT_SHAPES_SCREENSHOTS");
        shotFolder = folder ? folder : "";
        options.draw = !shotFolder.empty();
        StartApp(options);  // the automatic popups are checked where they are opened below
    }
    Node* Find(const std::string& name) { return app->GetScene().Root().Find(name); }
    // Checks what is shown now; `shown` names a node that must be on screen for the check to mean anything.
    void Check(const std::string& where, const std::string& shown, bool picture = true) {
        Node* n = Find(shown);
        EXPECT_TRUE(n && n->ActiveInHierarchy()) << where << ": " << shown << " is not shown";
        if (picture && !shotFolder.empty()) {
            std::string file = std::string(GetParam().name) + "-" + std::to_string(++shots) + "-" + where;
            std::replace_if(
                file.begin(), file.end(), [](char c) { return !std::isalnum(c) && c != '-'; }, '_');
            app->GetEngine().Screenshot(shotFolder + "/" + file + ".png");
        }
        for (const LayoutProblem& p : LayoutCheck::Run(app->GetScene()))
            if (seen.insert(p.Key()).second)
                problems.push_back(where + ": " + p.Describe());
    }
    // The counters of the top bar at the largest values; they count up to them first.
    void MaxValues() {
        auto& inventory = InventoryManager::Get();
        inventory.AdjustCommodity(CommodityType::COIN, MAX_COINS - inventory.GetQuantity(CommodityType::COIN),
                                  "test");
        inventory.AdjustCommodity(CommodityType::ENERGY,
                                  MAX_ENERGY - inventory.GetQuantity(CommodityType::ENERGY), "test");
        const std::int32_t jar = CurrentConfig().BONUS_WORD_CONFIG.WordQuantity;
        AccountManager::Get().UpdateBonusWordCount(jar - 1 - AccountManager::Get().BonusWordCount());
        Frames(120);
    }
    // Each toast goes at once, so the next one of its type is shown.
    void DropToasts() {
        const std::vector<BaseNotificationViewModel*> toasts = NotificationManager::Get().Toasts();
        for (BaseNotificationViewModel* toast : toasts)
            toast->CloseNotificationComplete();
        Frames(2);
    }
    // The level's title with the largest level number and each theme a level can take.
    void EveryTitle(const std::string& where) {
        PuzzleGeneratorManager& generator = PuzzleGeneratorManager::Get();
        const std::string title = LocalizationManager::Format(
            LocalizationManager::Get().GetLocalizedValue("Title_Level"), MAX_LEVEL);
        std::set<std::string> themes;
        for (int level = 1; level <= 400; ++level)
            if (const WordThemeDataModel* theme = generator.ThemeForLevel(level))
                themes.insert(theme->name);
        ASSERT_FALSE(themes.empty());
        const std::string longest = *std::max_element(
            themes.begin(), themes.end(), [](const auto& a, const auto& b) { return a.size() < b.size(); });
        for (const std::string& theme : themes) {
            TopBarViewModel::Get().SetTitle(title, false, theme);
            Frames(1);
            Check(where + ", theme " + theme, "SubtitleText", theme == longest);
        }
    }
    void Level(GameType type, int level, GameMode mode = GameMode::NORMAL) {
        ScreenManager::Get().MoveToScreen(ScreenType::SCREEN_HOME);
        Frames(2);
        if (type == GameType::WORD_STACK)
            AccountManager::Get().MoveToWordStackLevel(level);
        else if (mode != GameMode::TIME_CHALLENGE)
            AccountManager::Get().MoveToLevel(level);
        ViewData data{type};
        if (mode == GameMode::TIME_CHALLENGE)
            data = {type, mode};
        ScreenManager::Get().MoveToScreen(ScreenType::SCREEN_GAME, std::move(data));
        Play(type == GameType::WORD_STACK ? "wait 60\nws-wait\nwait 30\n" : "wait-level\nwait 90\n");
    }

    std::vector<std::string> problems;  // each problem once, where it was first seen
    std::set<std::string> seen;
    std::string shotFolder;  // LAYOUT_SHAPES_SCREENSHOTS: a picture of every check goes there
    int shots = 0;
};
}  // namespace

TEST_P(LayoutShapesTest, EveryScreenPopupToastAndTutorialStepFitsTheSafeArea) {
    Start(false);
    MaxValues();
    Check("home", "HomeScreenPrefab");
    for (PopupType type : {PopupType::POPUP_SETTING, PopupType::POPUP_QUIT_GAME, PopupType::POPUP_STORE,
                           PopupType::POPUP_CONFIRM, PopupType::POPUP_RATE_US, PopupType::POPUP_DAILY_GIFT,
                           PopupType::POPUP_DAILY_QUEST, PopupType::POPUP_BONUS_WORD}) {
        PopupManager::Get().OpenPopup(type);
        Frames(40);
        ASSERT_NE(PopupManager::Get().GetOpeningPopup(type), nullptr) << EnumName(type);
        Check(std::string(EnumName(type)), PopupManager::Get().GetOpeningPopup(type)->GetNode().Name());
        PopupManager::Get().CloseTopPopup();
        Frames(30);
    }
    // The quest popup with a quest of each type, at a goal of two digits.
    for (int t = 0; t <= static_cast<int>(DailyQuestType::WIN_STACK_LEVELS); ++t) {
        const auto type = static_cast<DailyQuestType>(t);
        ConfigDataModel c = GameConfigManager::Get().ConfigDataModel();
        c.DAILY_QUEST_CONFIG.DAILY_QUEST_LIST = {{type, 0, MAX_QUEST_GOAL}};
        GameConfigManager::Get().ApplyConfig(c);
        ASSERT_TRUE(DailyQuestManager::Instance->CheatGenerateQuest()) << EnumName(type);
        PopupManager::Get().OpenPopup(PopupType::POPUP_DAILY_QUEST);
        Frames(40);
        Check("quest " + std::string(EnumName(type)), "PopupDailyQuestPrefab");
        PopupManager::Get().CloseTopPopup();
        Frames(30);
    }
    // Every purchase failure over the store: the toast holds its text and keeps off the header and tabs.
    PopupManager::Get().OpenPopup(PopupType::POPUP_STORE);
    Frames(40);
    for (int r = 0; r <= static_cast<int>(PurchaseFailureReason::UNKNOWN); ++r) {
        const auto reason = static_cast<PurchaseFailureReason>(r);
        StorePurchasePresenter().ShowPurchaseError(reason);  // the store's own toast of a failure
        Frames(30);
        Check("purchase failure " + std::string(EnumName(reason)), "BaseNotificationViewModelPrefab");
        DropToasts();
    }
    PopupManager::Get().CloseTopPopup();
    Frames(30);
    // Out of energy: the energy offer, or the advertisement popup for energy when no offer is due.
    auto& inventory = InventoryManager::Get();
    inventory.AdjustCommodity(CommodityType::ENERGY, -inventory.GetQuantity(CommodityType::ENERGY), "test");
    ScreenManager::Get().ShowEnergyOffer();
    Frames(40);
    BasePopupViewModel* energy = PopupManager::Get().GetOpeningPopup(PopupType::POPUP_OFFER);
    if (!energy)
        energy = PopupManager::Get().GetOpeningPopup(PopupType::POPUP_REWARD_ADS);
    ASSERT_NE(energy, nullptr);
    Check("energy moment", energy->GetNode().Name());
    PopupManager::Get().CloseTopPopup();
    Frames(40);
    MaxValues();
    NotificationManager::Get().ShowToastNotification(NotificationToastType::NOT_ENOUGH_ENERGY,
                                                     "Not enough energy",
                                                     "Wait for the refill or watch a video");
    Frames(30);
    Check("toast", "BaseNotificationViewModelPrefab");
    Frames(240);

    Level(GameType::WORD_SEARCH, LargestBoardLevel(GameMode::NORMAL));
    Check("15 x 15 level", "Board");
    for (GameMode mode :
         {GameMode::BUTTERFLY, GameMode::TIME_PER_WORD, GameMode::TIME_PER_LEVEL, GameMode::HIDDEN_LETTER}) {
        Level(GameType::WORD_SEARCH, LargestBoardLevel(mode));
        Check(std::string(EnumName(mode)), "Board");
        if (mode == GameMode::BUTTERFLY)
            EveryTitle("butterfly level");
    }
    GameScreenViewModel::Get().GameView()->CheatWinLevel();
    Play("wait-for LevelEndScreenPrefab 600\nwait 90\n");
    Check("level end", "LevelEndScreenPrefab");
    Level(GameType::WORD_SEARCH, 1, GameMode::TIME_CHALLENGE);
    Check("time challenge", "Board");
    // The widest word-stack levels.
    for (int level : {94, 100}) {
        Level(GameType::WORD_STACK, level);
        Check("word stack " + std::to_string(level), "WordStackGamePrefab");
    }

    // A first-time player: the tutorial step at home, then the first step of the first level.
    Start(true);
    Check("home tutorial", "TutorialDim");
    Play("tap PlayButton\nwait 4s\n");
    Check("first game tutorial", "TutorialDim");

    std::string all;
    for (const std::string& p : problems)
        all += "\n  " + p;
    EXPECT_TRUE(problems.empty()) << problems.size() << " problems at " << GetParam().name << ":" << all;
}

INSTANTIATE_TEST_SUITE_P(Shapes, LayoutShapesTest, ::testing::ValuesIn(PHONE_SHAPES), ShapeName);
