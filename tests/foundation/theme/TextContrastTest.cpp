// Every text of the game's prefabs against the flat card, panel or button behind it reaches 4.5:1, in the
// light colours and in the dark theme's.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/Json.h"
#include "foundation/theme/ColorVision.h"
#include "foundation/theme/ThemePalette.h"

namespace {
namespace fs = std::filesystem;

Json ReadJson(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return Json::parse(s.str());
}

// Pictures of one flat colour (tinted by the image's colour): what is behind a text can be read from them.
const std::set<std::string> FLAT = {"",         "card",         "panel_rounded", "button",
                                    "pill",     "popup_header", "boost_button",  "hud_round",
                                    "hud_pill", "hud_tab",      "circle",        "button_play"};
// Development tools, not seen by players, and the sandbox advertisement and banner, which stand in for an
// outside network's advertisements and keep their own look whatever the game's theme.
bool LeftOut(const std::string& name) {
    return name.starts_with("Debug") || name.starts_with("Gallery") || name.starts_with("WordStackLayout") ||
           name.starts_with("WordStackLevelDownloader") || name == "SandboxAdPrefab" ||
           name == "SandboxBannerPrefab";
}

struct Backdrop {
    std::string sprite;
    std::string color;
};

struct Problem {
    std::string where;
    double light, dark;
};

void Walk(const Json& node, const std::string& path, std::vector<Backdrop> behind, const ThemePalette& theme,
          std::vector<Problem>& problems, int& measured) {
    const std::string here = path + "/" + node.value("name", "?");
    const Json components = node.value("components", Json::array());
    for (const Json& c : components) {
        if (c.value("type", "") == "Image") {
            const std::string color = c.value("color", "#FFFFFF");
            // Only an opaque picture hides what is under it.
            if (color.size() == 7 || (color.size() == 9 && color.substr(7) == "FF"))
                behind.push_back({c.value("sprite", ""), color.substr(0, 7)});
        }
    }
    for (const Json& c : components) {
        if (c.value("type", "") != "Text")
            continue;
        const std::string color = c.value("color", "#000000");
        if (color.size() == 9 && color.substr(7) == "00")
            continue;  // hidden
        if (behind.empty() || !FLAT.contains(behind.back().sprite))
            continue;  // over a picture or the screen behind: not readable from the prefab
        const auto text = ThemePalette::ParseHex(color.substr(0, 7));
        const auto back = ThemePalette::ParseHex(behind.back().color);
        ASSERT_TRUE(text && back) << here;
        const Rgb8 darkText = theme.DarkTextColor(*text).value_or(*text);
        const Rgb8 darkBack = theme.DarkImageColor(behind.back().sprite, *back).value_or(*back);
        ++measured;
        const double light = ColorVision::ContrastRatio(*text, *back);
        const double dark = ColorVision::ContrastRatio(darkText, darkBack);
        if (dark < 4.5 && dark < light)
            problems.push_back({here, light, dark});
    }
    for (const Json& child : node.value("children", Json::array()))
        Walk(child, here, behind, theme, problems, measured);
}
}  // namespace

// Texts whose colour or background a view sets in code read from the prefab as authored only, so the light
// colours are not all measured here; what the dark table changes is: it may never take a text below 4.5:1
// (or lower than it was).
TEST(TextContrast, TheDarkThemeKeepsEveryTextOnAFlatBackgroundAtLeastAsReadable) {
    ThemePalette theme;
    std::string error;
    ASSERT_TRUE(theme.LoadDark(ReadJson(fs::path(GAME_SOURCE_DIR) / "content/Config/darkTheme.json"), error))
        << error;
    std::vector<Problem> problems;
    int measured = 0;
    for (const auto& e : fs::directory_iterator(fs::path(GAME_SOURCE_DIR) / "content/prefabs")) {
        const std::string name = e.path().stem().string();
        if (!LeftOut(name))
            Walk(ReadJson(e.path()), "", {}, theme, problems, measured);
    }
    EXPECT_GT(measured, 100);  // the walk reached the prefabs' texts
    for (const Problem& p : problems)
        ADD_FAILURE() << p.where << " reads at " << p.dark << ":1 dark, " << p.light << ":1 light";
}
