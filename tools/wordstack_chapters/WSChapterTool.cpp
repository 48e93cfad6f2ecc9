// Converts content/WordStacks/Levels.tsv into the chapter files WordStacks/Android/ws_chapter_N and checks
// them.
//
// A chapter file is a WSChapterFile container (see wordstack/WSChapterFile.h) holding one record named like
// the file: {"Chapter":N,"LevelModels":[...]} with levels 20 (N - 1) + 1 to 20 N, one level record per line.
//
//   ws_chapter_tool --sheet Levels.tsv --out DIR            write the chapter files
//   ws_chapter_tool --sheet Levels.tsv --out DIR --check    fail when a chapter file differs from the sheet
//   ... --verify [--seeds N]                                also check every level and win it N times
//   ws_chapter_tool --sheet Levels.tsv --layout L --seed S  print a generated board of level L as a layout
#include <fmt/format.h>
#include <CLI/CLI.hpp>
#include <filesystem>
#include <iostream>
#include <map>

#include "platform/FakePlatform.h"
#include "platform/FileSystem.h"
#include "platform/Log.h"
#include "wordstack/WSChapterFile.h"
#include "wordstack/WSChapterManager.h"
#include "wordstack/WSContentCheck.h"
#include "wordstack/WSLevelSheet.h"
#include "wordstack/WSSolver.h"
#include "wordstack/WordStackGameManager.h"

namespace {
namespace fs = std::filesystem;

// The defaults also mean "not asked for": main prints a layout only when layoutLevel is above 0,
// and an empty out is refused only after that branch, so a layout can be printed without an output
// folder.
struct Options {
    std::string sheet;
    std::string out;
    bool check = false;
    bool verify = false;
    int seeds = 8;
    int layoutLevel = 0;
    std::uint64_t seed = 1;
};

// Groups the rows by chapter. Levels are appended in row order and the map iterates by chapter
// number, so the output is the same on each run. With 20 levels to a chapter, 45 rows give
// chapters of 20, 20 and 5 levels.
std::map<int, WSChapterDataModel> Chapters(const std::vector<WSLevelSheet::Row>& rows) {
    std::map<int, WSChapterDataModel> chapters;
    for (const auto& row : rows) {
        const int chapter = WSChapterManager::GetChapterForWordStackLevel(row.line);
        auto& model = chapters[chapter];
        model.Chapter = chapter;
        model.LevelModels.push_back(row.level);
    }
    return chapters;
}

// Returns the number of problems found instead of stopping at the first: one for each content
// problem, plus one for each seed with which a level was not won. With seeds at 0 or below, only
// the content checks run.
int Verify(const std::vector<WSLevelSheet::Row>& rows, int seeds) {
    int failures = 0;
    for (const auto& row : rows) {
        for (const auto& problem : WSContentCheck::CheckLevel(row.level, row.line)) {
            std::cerr << fmt::format("Levels.tsv line {}: {}\n", row.line, problem);
            ++failures;
        }
    }
    std::vector<WSLevelModel> levels;
    for (const auto& row : rows)
        levels.push_back(row.level);
    // These checks get the whole list without line numbers, so their messages name only the sheet.
    for (const auto& problem : WSContentCheck::CheckSheet(levels)) {
        std::cerr << fmt::format("Levels.tsv: {}\n", problem);
        ++failures;
    }
    std::map<int, int> mostShuffles;
    for (int seed = 1; seed <= seeds; ++seed) {
        // Solve takes no seed, so the seed reaches it only through this platform object, which has
        // to stay alive for the whole pass over the rows.
        FakePlatform platform({}, static_cast<std::uint64_t>(seed));
        for (const auto& row : rows) {
            const WSSolveResult result = WSSolver::Solve(row.level);
            if (!result.won) {
                std::cerr << fmt::format("{} cannot be won (seed {}): {}\n", row.level.Id, seed,
                                         result.failure);
                ++failures;
            }
            // A new entry starts at 0, so the first comparison is sound. Runs with 0, 2 and 1
            // automatic shuffles leave 2 for the level.
            mostShuffles[row.line] = std::max(mostShuffles[row.line], result.automaticShuffles);
        }
    }
    int shuffled = 0;
    // Counts levels, not shuffles: maxima of 0, 2 and 1 add up to 2.
    for (const auto& [line, count] : mostShuffles)
        shuffled += count > 0 ? 1 : 0;
    std::cout << fmt::format("{} levels won with {} seeds each; {} needed automatic shuffles\n", rows.size(),
                             seeds, shuffled);
    return failures;
}

// Returns the exit code of the process: 0 once the board is printed, 1 when no row has that level
// number.
int PrintLayout(const std::vector<WSLevelSheet::Row>& rows, int level, std::uint64_t seed) {
    for (const auto& row : rows) {
        if (row.line != level)
            continue;
        FakePlatform platform({}, seed);
        WSLevelModel generated = row.level;
        // Dropped from the copy so that the game generates a board from the seed instead of
        // starting from the layout in the sheet.
        generated.PrefixLayout.reset();
        WordStackGameManager game(generated, nullptr, nullptr, nullptr);
        std::cout << game.SaveCurrentLayout().ToJsonText() << "\n";
        return 0;
    }
    std::cerr << fmt::format("No level {} in the sheet\n", level);
    return 1;
}
}  // namespace

int main(int argc, char** argv) {
    Options o;
    CLI::App app{"Word-stack chapter files from the level sheet"};
    app.add_option("--sheet", o.sheet, "Level sheet (Levels.tsv)")->required();
    app.add_option("--out", o.out, "Folder of the chapter files");
    app.add_flag("--check", o.check, "Compare instead of writing");
    app.add_flag("--verify", o.verify, "Check every level and win it with the solver");
    app.add_option("--seeds", o.seeds, "Solver runs per level with --verify");
    app.add_option("--layout", o.layoutLevel, "Print a generated board of this level as a layout");
    app.add_option("--seed", o.seed, "Seed of the board printed by --layout");
    // This macro returns from main by itself on a bad argument or on --help.
    CLI11_PARSE(app, argc, argv);
    Log::SetMinimumLevel(LogLevel::WARNING);

    const auto text = FileSystem::ReadText(o.sheet);
    if (!text)
        return 1;
    std::vector<WSLevelSheet::Problem> problems;
    const auto rows = WSLevelSheet::Read(*text, &problems);
    for (const auto& p : problems)
        std::cerr << fmt::format("Levels.tsv line {}: {}\n", p.line, p.message);
    // Comes before the problems end the run, so a board can be printed while other rows are still
    // faulty. The problems go to stderr and leave the layout on stdout unmixed.
    if (o.layoutLevel > 0)
        return PrintLayout(rows, o.layoutLevel, o.seed);
    if (!problems.empty())
        return 1;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].line != static_cast<int>(i) + 1) {
            std::cerr << fmt::format("Levels.tsv: level {} is missing\n", i + 1);
            return 1;
        }
    }
    if (o.out.empty()) {
        std::cerr << "--out is needed\n";
        return 1;
    }

    // Failures here do not stop the writing below; they only make the exit code 1.
    int failures = o.verify ? Verify(rows, o.seeds) : 0;
    const auto chapters = Chapters(rows);
    for (const auto& [number, chapter] : chapters) {
        const std::string name = WSChapterManager::GetChapterName(number);
        WSChapterFile file;
        file.Add(name, chapter);
        // Both modes build the same text, and --check compares it byte for byte, so any change in
        // how the container is written makes the existing files count as out of date.
        const std::string expected = file.Write();
        const fs::path path = fs::path(o.out) / name;
        if (o.check) {
            // A missing file counts as out of date, just like one with other content.
            const auto current = FileSystem::Exists(path) ? FileSystem::ReadText(path) : std::nullopt;
            if (!current || *current != expected) {
                std::cerr << fmt::format("{} is not current: build the target wordstack_chapters_update\n",
                                         name);
                ++failures;
            }
        } else if (!FileSystem::CreateDirectories(path.parent_path()) ||
                   !FileSystem::WriteText(path, expected)) {
            // Reached when the folder or the file could not be written; the remaining chapters are
            // still tried.
            ++failures;
        }
    }
    // A chapter file beyond the sheet would serve levels that are no longer authored.
    const fs::path stale =
        fs::path(o.out) / WSChapterManager::GetChapterName(static_cast<int>(chapters.size()) + 1);
    // With 3 chapters this looks for the file of chapter 4. It is reported in both modes and never
    // deleted here.
    if (FileSystem::Exists(stale)) {
        std::cerr << fmt::format("{} has no levels in the sheet: remove it\n", stale.filename().string());
        ++failures;
    }
    if (failures == 0)
        std::cout << fmt::format("{} chapters, {} levels {}\n", chapters.size(), rows.size(),
                                 o.check ? "are current" : "written");
    // The count is reduced to 0 or 1 because many systems keep only the low 8 bits of an exit
    // code, where 256 failures would read as success.
    return failures == 0 ? 0 : 1;
}
