// The board development scene from level to level: the banner after a win and the next level, a timed level
// run out played again, the level kept in the store, and the game binary resuming where it left (also from a
// data folder it may not write).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>

#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/CanvasGroup.h"
#include "engine/Engine.h"
#include "engine/Text.h"
#include "foundation/Utils.h"
#include "shell/BoardDevScene.h"
#include "shell/HeadlessDriver.h"
#include "shell/LayoutHelpers.h"
#include "shell/LocalizationManager.h"
#include "tests/engine/EngineFixture.h"
#include "tests/wordsearch/WordSearchFixture.h"
#include "wordsearch/views/WordSearchViews.h"

class BoardDevSceneTest : public ::testing::Test {
protected:
    BoardDevSceneTest() {
        engine = MakeHeadlessTestEngine();
        RegisterShellComponents();
        RegisterWordSearchViews();
        localization.LoadLocalizedText(LocalizationManager::DEFAULT_RESOURCE);
        driver.emplace(engine->GetScene());
    }

    BoardDevScene& Open(int level) {
        scene = BoardDevScene::Show(engine->GetScene(), level);
        EXPECT_NE(scene, nullptr);
        driver->tilePosition = [this](int x, int y) { return scene->TilePosition(x, y); };
        driver->unsolvedWords = [this] { return scene->UnsolvedWordPaths(); };
        driver->currentLevel = [this] { return scene->Level(); };
        engine->GetScene().beforeUpdate = [this](float) { driver->Step(); };
        return *scene;
    }
    // Plays the script to its end (or its failure).
    void Play(const std::string& script) {
        ASSERT_TRUE(driver->Load(script)) << driver->Error();
        for (int i = 0; i < 20000 && !driver->Done(); ++i)
            Frames(1);
        ASSERT_FALSE(driver->Failed()) << driver->Error();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            engine->GetScene().Update(Engine::FRAME_STEP);
    }
    std::string TextOf(const std::string& node) {
        Node* n = engine->GetScene().Root().Find(node);
        Text* t = n ? n->GetComponentInChildren<Text>() : nullptr;
        return t ? t->GetText() : "<no text " + node + ">";
    }
    bool BannerShown() {
        Node* banner = engine->GetScene().Root().Find("LevelEndBannerPrefab");
        return banner && banner->ActiveInHierarchy() && banner->GetComponent<CanvasGroup>()->alpha > 0;
    }
    std::optional<std::int64_t> StoredLevel() {
        return Services::Instance->Store().FindInt(BoardDevScene::LEVEL_KEY);
    }

    WordSearchWorld world;
    LocalizationManager localization;
    std::unique_ptr<Engine> engine;
    std::optional<HeadlessDriver> driver;
    BoardDevScene* scene = nullptr;
};

TEST_F(BoardDevSceneTest, ASolvedLevelShowsItsBannerThenTheNextLevel) {
    BoardDevScene& s = Open(4);
    EXPECT_EQ(StoredLevel(), 4);
    Play("wait 40\nexpect LevelTitle Level 4\nsolve\nwait 30\n");
    EXPECT_EQ(s.Model()->Status(), GameStatus::WIN);
    EXPECT_TRUE(s.IsLevelEnding());
    EXPECT_TRUE(BannerShown());
    EXPECT_EQ(TextOf("LevelEndBannerPrefab/Card/Title"), "Level complete");
    EXPECT_EQ(TextOf("LevelEndBannerPrefab/Card/Subtitle"), "Next: level 5");
    EXPECT_EQ(TextOf("LevelTitle"), "Level 4");
    // The found lines stay under the banner, and the ended board takes no new selection.
    const std::size_t words = s.Model()->puzzleWords().size();
    EXPECT_EQ(s.Board()->FoundLines().size(), words);
    const Vec2 corner = s.Board()->TileCanvasPosition(0, 0);
    engine->GetScene().GetInput().PointerDown(0, corner);
    Frames(2);
    EXPECT_EQ(s.Board()->CurrentLine(), nullptr);
    engine->GetScene().GetInput().PointerUp(0, corner);
    // The win is remembered at once, so a run stopped now resumes at the next level.
    EXPECT_EQ(StoredLevel(), 5);

    Play("wait 2.2s\nexpect-level +1\nexpect LevelTitle Level 5\nexpect Progress 0 of " +
         std::to_string(s.Model()->GetMaxWordCount()) + " words found\n");
    EXPECT_EQ(s.Level(), 5);
    EXPECT_FALSE(s.IsLevelEnding());
    EXPECT_FALSE(BannerShown());
    EXPECT_TRUE(s.Model()->FoundWords().empty());
    EXPECT_EQ(StoredLevel(), 5);
    // The next level plays like the first one.
    Play("wait 40\nsolve\nwait 30\n");
    EXPECT_EQ(s.Model()->Status(), GameStatus::WIN);
    Play("wait 2.5s\nexpect-level 6\n");

    // A level title that does not match stops the script at its line.
    HeadlessDriver wrong(engine->GetScene());
    wrong.currentLevel = [&s] { return s.Level(); };
    ASSERT_TRUE(wrong.Load("wait 1\nexpect-level +1\n"));
    for (int i = 0; i < 5 && !wrong.Done(); ++i)
        wrong.Step();
    EXPECT_TRUE(wrong.Failed());
    EXPECT_NE(wrong.Error().find("script line 2: LevelTitle reads \"Level 6\", expected \"Level 7\""),
              std::string::npos)
        << wrong.Error();
    HeadlessDriver notALevel(engine->GetScene());
    ASSERT_TRUE(notALevel.Load("expect-level next\n"));
    notALevel.Step();
    EXPECT_EQ(notALevel.Error(), "script line 1: not a level: next");
}

TEST_F(BoardDevSceneTest, ATimedLevelRunOutShowsTimeIsUpThenTheSameLevelAgain) {
    ConfigDataModel c = world.config.ConfigDataModel();
    c.TIME_LEVEL_TIME_EACH_WORD = 1;  // a clock of one second per word
    world.config.ApplyConfig(c);
    ASSERT_TRUE(PuzzleGeneratorManager::LoadLevelData());
    int level = 1;
    while (level < 100 &&
           PuzzleGeneratorManager::ParseLevelMode(PuzzleGeneratorManager::LevelParameters(level).GameMode) !=
               GameMode::TIME_PER_LEVEL)
        ++level;
    ASSERT_LT(level, 100);
    BoardDevScene& s = Open(level);
    BaseGamePlayModel* first = s.Model();
    const float clock = static_cast<float>(first->GetMaxWordCount());
    Play("wait 40\nsolve 1\n");
    ASSERT_EQ(first->Status(), GameStatus::PLAYING);
    EXPECT_EQ(TextOf("Timer"), WordSearch::Utils::FormatMinutesSeconds(first->GetTimeLeftSeconds()));
    for (int i = 0; i < static_cast<int>(clock * 60) + 60 && !s.IsLevelEnding(); ++i)
        Frames(1);
    ASSERT_EQ(first->Status(), GameStatus::LOSE);
    Frames(20);
    EXPECT_TRUE(BannerShown());
    EXPECT_EQ(TextOf("LevelEndBannerPrefab/Card/Title"), "Time is up");
    EXPECT_EQ(TextOf("LevelEndBannerPrefab/Card/Subtitle"), "Try again");
    EXPECT_EQ(TextOf("Timer"), "00:00");
    // A word dragged after the clock ran out does not count, and cannot turn the loss into a win.
    Play("solve 1\nwait 5\n");
    EXPECT_EQ(first->FoundWords().size(), 1u);
    EXPECT_EQ(first->Status(), GameStatus::LOSE);

    Play("wait 2.5s\nexpect-level +0\n");
    EXPECT_EQ(s.Level(), level);
    EXPECT_NE(s.Model(), first);
    EXPECT_TRUE(s.Model()->FoundWords().empty());
    EXPECT_FALSE(BannerShown());
    EXPECT_EQ(StoredLevel(), level);
    Frames(90);  // the board comes in and its clock runs again
    EXPECT_EQ(s.Model()->Status(), GameStatus::PLAYING);
    EXPECT_LT(s.Model()->GetTimeLeftSeconds(), clock);
}

TEST_F(BoardDevSceneTest, TheStoredLevelIsReadBackAndAForcedLevelWins) {
    IKeyValueStore& store = Services::Instance->Store();
    const int firstFull = BoardDevScene::FirstFullSizeLevel();
    EXPECT_EQ(BoardDevScene::StartLevel(0), firstFull);
    store.SetInt(BoardDevScene::LEVEL_KEY, 37);
    EXPECT_EQ(BoardDevScene::StartLevel(0), 37);
    EXPECT_EQ(BoardDevScene::StartLevel(12), 12);
    LogCapture log;
    for (std::int64_t bad : {0LL, -3LL, 1LL << 40}) {
        store.SetInt(BoardDevScene::LEVEL_KEY, bad);
        EXPECT_EQ(BoardDevScene::StartLevel(0), firstFull) << bad;
    }
    EXPECT_EQ(log.Count("out of range"), 3);
    store.SetString(BoardDevScene::LEVEL_KEY, "seven");
    EXPECT_EQ(BoardDevScene::StartLevel(0), firstFull);
}

// Two runs of the game binary on one data folder: the second opens at the level the first one reached.
TEST(BoardDevSceneBinary, TheNextRunResumesAtTheLevelTheLastOneReached) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("devlevel-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    auto run = [&](const std::string& args, const std::string& script) {
        const fs::path file = dir / "script.txt";
        std::ofstream(file) << script;
        const std::string command = std::string("\"") + GAME_WORDGAME_PATH + "\" --headless --data-dir \"" +
                                    (dir / "data").string() + "\" --script \"" + file.string() + "\" " +
                                    args + " >\"" + (dir / "out.txt").string() + "\" 2>&1";
        return std::system(command.c_str());
    };
    EXPECT_EQ(run("--level 4", "expect-level 4\nsolve\nwait 2.6s\nexpect-level +1\n"), 0);
    EXPECT_EQ(run("", "expect-level 5\n"), 0);
    EXPECT_EQ(run("--level 9", "expect-level 9\n"), 0);
    EXPECT_EQ(run("", "expect-level 9\n"), 0);
    EXPECT_NE(run("", "expect-level 10\n"), 0);
    fs::remove_all(dir);
}

// A data folder the game may not write: it opens at the level the saved progress holds and plays on unsaved.
TEST(BoardDevSceneBinary, AReadOnlyDataFolderStartsFromTheSavedLevel) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("readonly-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    fs::permissions(dir, fs::perms::all);  // the unprivileged run writes its output here
    const fs::path data = dir / "data";
    // `unprivileged`: the run drops root first, so the folder's permissions bind it as they bind a player.
    auto run = [&](const std::string& args, const std::string& script, bool unprivileged) {
        const fs::path file = dir / "script.txt";
        std::ofstream(file) << script;
        fs::remove(dir / "out.txt");
        const std::string command = std::string("\"") + GAME_WORDGAME_PATH + "\" --headless --data-dir \"" +
                                    data.string() + "\" --script \"" + file.string() + "\" " + args + " >\"" +
                                    (dir / "out.txt").string() + "\" 2>&1";
        const pid_t child = fork();
        if (child == 0) {
            if (unprivileged && geteuid() == 0 &&
                (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0))
                _exit(99);
            execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
            _exit(98);
        }
        int status = 0;
        waitpid(child, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    };
    auto output = [&] {
        std::ifstream in(dir / "out.txt");
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    ASSERT_EQ(run("--level 4", "expect-level 4\nsolve\nwait 2.6s\nexpect-level +1\n", false), 0) << output();

    const auto readOnly = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
    const auto exec = fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec;
    for (const auto& entry : fs::directory_iterator(data))
        fs::permissions(entry.path(), readOnly);
    fs::permissions(data, readOnly | exec);
    EXPECT_EQ(run("", "expect-level 5\nsolve\nwait 2.6s\nexpect-level 6\n", true), 0) << output();
    EXPECT_NE(output().find("this run cannot be saved"), std::string::npos) << output();

    fs::permissions(data, fs::perms::owner_all, fs::perm_options::add);
    EXPECT_EQ(run("", "expect-level 5\n", false), 0) << "the read-only run saved nothing: " << output();
    fs::remove_all(dir);
}
