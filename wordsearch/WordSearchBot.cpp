// Pointer paths that find the words of a level.
#include "wordsearch/WordSearchBot.h"

#include <algorithm>

#include "wordsearch/PuzzleGeneratorManager.h"

// Turns a word's stored placement into a press, a run of moves and a release in world points, and
// feeds such a path to the selection controller. The paths for unfound words are all built before
// any is played, from the model's state at that moment.
PointerPath WordSearchBot::PathForWord(const WordModel& word, const IBoardGeometry& geometry, int dragSteps) {
    const auto [dx, dy] = PuzzleGeneratorManager::GetCharPasFactorBaseOnWordDirection(word.direction);
    // Offset from the first letter to the last: a 5-letter word at x = 2 with dx = 1 ends at 2 + 4
    // * 1 = 6.
    const int last = static_cast<int>(word.word.size()) - 1;
    const WorldPoint from = geometry.TileWorldPosition(word.startPos.x, word.startPos.y);
    const WorldPoint to =
        geometry.TileWorldPosition(word.startPos.x + last * dx, word.startPos.y + last * dy);
    PointerPath path;
    path.push_back({PointerStep::Kind::DOWN, from});
    // A zero or negative count still gives one move, so the drag reaches the last tile before the
    // release.
    const int steps = std::max(dragSteps, 1);
    for (int i = 1; i <= steps; ++i) {
        // The last step lands exactly on the last tile's centre.
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        const WorldPoint p =
            i == steps ? to : WorldPoint{from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t};
        path.push_back({PointerStep::Kind::MOVE, p});
    }
    path.push_back({PointerStep::Kind::UP, to});
    return path;
}

std::vector<PointerPath> WordSearchBot::PathsForUnfoundWords(const BaseGamePlayModel& model,
                                                             const IBoardGeometry& geometry, int dragSteps) {
    std::vector<PointerPath> paths;
    for (const auto& word : model.puzzleWords())
        if (!model.IsFoundThisWord(word->word))
            paths.push_back(PathForWord(*word, geometry, dragSteps));
    return paths;
}

std::optional<ConnectActionStatus> WordSearchBot::Play(BoardSelectionController& controller,
                                                       const PointerPath& path) {
    std::optional<ConnectActionStatus> result;
    for (const PointerStep& step : path) {
        switch (step.kind) {
            case PointerStep::Kind::DOWN:
                controller.PointerDown(step.point);
                break;
            case PointerStep::Kind::MOVE:
                controller.PointerMove(step.point);
                break;
            case PointerStep::Kind::UP:
                // Only a release produces a result: a path without one returns nullopt, and with
                // several the last one counts.
                result = controller.PointerUp();
                break;
        }
    }
    return result;
}
