// The layout check at every phone shape, each with a notch and a gesture bar: the home screen, every popup,
// a toast, a level of each word-search mode on its largest board, the time challenge, the widest word-stack
// level, the level end and a tutorial step. Whatever breaks a rule is listed with where it was shown.
#include "tests/support/AppFixture.h"

#include <functional>
#include <set>
#include <string_view>

#include "headless/HeadlessDriver.h"
#include "profile/AccountManager.h"
#include "profile/GameConfigManager.h"
#include "profile/InventoryManager.h"
#include "screens/GameScreenViewModel.h"
#include "shell/LayoutCheck.h"
#include "shell/popups/BasePopupViewModel.h"
#include "shell/popups/NotificationManager.h"
#include "wordsearch/PuzzleGeneratorManager.h"

namespace {
struct Shape {
    const char* name;
    int width, height;
    Insets insets;  // pixels: a status bar or notch at the top, a gesture bar at the bottom
};

// The shapes of the phones and the tablet sold today (16:9 to 20:9, 4:3).
const Shape SHAPES[] = {
    {"Phone16x9", 1080, 1920, {0, 96, 0, 60}},  {"Phone19x9", 1080, 2340, {0, 110, 0, 63}},
    {"Phone20x9", 1080, 2400, {0, 110, 0, 63}}, {"Small20x9", 720, 1600, {0, 74, 0, 42}},
    {"Tablet4x3", 1536, 2048, {0, 48, 0, 40}},  {"Tall20x9", 1440, 3200, {0, 145, 0, 84}}};

// Text too long for its box at every shape, the same on a 16:9 screen without insets: the text fixes of
// another change (the timer's digits, the daily quest's "no quest" line), not a matter of shapes.
constexpr std::string_view TEXT_FIXED_ELSEWHERE[] = {"TimerViewModelPrefab/TimeText",
                                                     "PopupDailyQuestPrefab/Card/Description"};

bool FixedElsewhere(const LayoutProblem& p) {
    if (p.kind != LayoutProblem::Kind::TEXT_OUTSIDE_BOX)
        return false;
    for (std::string_view tail : TEXT_FIXED_ELSEWHERE)
        if (p.node.ends_with(tail))
            return true;
    return false;
}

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

class LayoutShapesTest : public ::testing::TestWithParam<Shape> {
protected:
    void Start(bool tutorials) {
        setenv("WORDGAME_TUTORIALS", tutorials ? "on" : "off", 1);
        AppOptions options = FakeAppOptions();
        options.width = GetParam().width;
        options.height = GetParam().height;
        options.safeInsets = GetParam().insets;
        options.draw = false;       // the check reads the layout; nothing needs the pixels
        options.sandboxAds = true;  // the banner and its height are part of the game screen
        app.reset();
        app = std::make_unique<App>(options);
        setenv("WORDGAME_TUTORIALS", "off", 1);
        // The automatic popups are checked where they are opened below.
        ConfigDataModel c = GameConfigManager::Get().ConfigDataModel();
        c.DAILY_QUEST_CONFIG.unlockLevel = 100000;
        c.UNLOCK_DAILY_GIFT_LEVEL = 100000;
        c.RATE_US_ENABLE = false;
        GameConfigManager::Get().ApplyConfig(c);
        for (int i = 0; i < 120 && !ScreenManager::Get().IsStarted(); ++i)
            Frames(1);
        Frames(40);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            app->Frame(Engine::FRAME_STEP);
    }
    void Play(const std::string& script) {
        HeadlessDriver driver(app->GetScene());
        driver.UseLiveBoard();
        ASSERT_TRUE(driver.Load(script)) << driver.Error();
        app->beforeFrame = [&](float) { driver.Step(); };
        for (int i = 0; i < 3000 && !driver.Done() && !driver.Failed(); ++i)
            Frames(1);
        app->beforeFrame = nullptr;
        ASSERT_FALSE(driver.Failed()) << driver.Error();
    }
    Node* Find(const std::string& name) { return app->GetScene().Root().Find(name); }
    // Checks what is shown now; `shown` names a node that must be on screen for the check to mean anything.
    void Check(const std::string& where, const std::string& shown) {
        Node* n = Find(shown);
        EXPECT_TRUE(n && n->ActiveInHierarchy()) << where << ": " << shown << " is not shown";
        for (const LayoutProblem& p : LayoutCheck::Run(app->GetScene()))
            if (!FixedElsewhere(p) && seen.insert(p.Key()).second)
                problems.push_back(where + ": " + p.Describe());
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

    LogCapture log;
    std::unique_ptr<App> app;
    std::vector<std::string> problems;  // each problem once, where it was first seen
    std::set<std::string> seen;
};
}  // namespace

TEST_P(LayoutShapesTest, EveryScreenPopupToastAndTutorialStepFitsTheSafeArea) {
    Start(false);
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
    InventoryManager::Get().AdjustCommodity(CommodityType::ENERGY, 20, "test");  // a level each below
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

INSTANTIATE_TEST_SUITE_P(Shapes, LayoutShapesTest, ::testing::ValuesIn(SHAPES),
                         [](const auto& info) { return std::string(info.param.name); });
