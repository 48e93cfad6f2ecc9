// The accessibility demo played by the game binary on one data folder, then a second run: every step and
// screenshot of the first, and the look and motion settings read back by the second.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/FileSystem.h"

namespace fs = std::filesystem;

TEST(AccessibilityDemo, EachSettingSwitchedWithItsScreenshotsAndKeptByTheNextRun) {
    std::string pattern = (fs::temp_directory_path() / "wordgame-a11y-XXXXXX").string();
    const fs::path folder = mkdtemp(pattern.data());
    auto run = [&](const std::string& script, const fs::path& output) {
        const std::string command =
            "WORDGAME_TUTORIALS=off SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy " +
            std::string(GAME_WORDGAME_PATH) + " --headless --seed 1 --size 540x960 --data-dir " +
            (folder / "data").string() + " --script " GAME_SOURCE_DIR "/scripts/demo/" + script +
            " --screenshot-dir " + (folder / "shots").string() + " > " + output.string() + " 2>&1";
        return std::system(command.c_str());
    };
    ASSERT_EQ(run("accessibility.txt", folder / "first.txt"), 0)
        << FileSystem::ReadText(folder / "first.txt").value_or("");
    for (const char* shot : {"a11y-04-home-dark.png", "a11y-05-store-dark.png", "a11y-06-level-dark.png",
                             "a11y-08-level-colour-blind.png", "a11y-10-word-stack-large-letters.png",
                             "a11y-14-jar-meaning.png", "a11y-15-no-meaning.png"})
        EXPECT_TRUE(fs::exists(folder / "shots" / shot)) << shot;
    ASSERT_EQ(run("accessibility-restart.txt", folder / "second.txt"), 0)
        << FileSystem::ReadText(folder / "second.txt").value_or("");
    // The second run saves as it quits what it read at its start.
    const std::string second = FileSystem::ReadText(folder / "second.txt").value_or("");
    const auto save = second.rfind("AccountManager=Save== ");
    ASSERT_NE(save, std::string::npos) << second;
    const std::string record = second.substr(save, second.find('\n', save) - save);
    for (const char* kept :
         {"\"letterSize\":1", "\"colorBlind\":true", "\"darkTheme\":false", "\"reducedMotion\":true"})
        EXPECT_NE(record.find(kept), std::string::npos) << kept << " in " << record;
    fs::remove_all(folder);
}
