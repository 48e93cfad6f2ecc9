// The headless driver's word-stack steps: waiting for the board, spelling the level's words and bonus words
// by finger drags, and expectations on the level in play.
//
//   ws-wait [S]          until the word-stack board takes touches, has played its win or has a popup over it
//                        waiting for an answer (at most S seconds, default 20)
//   ws-solve [N]         drags the next N (default all) words the board scan finds, one at a time, each once
//                        the board takes touches again (settled, no popup, a press on the word's first tile
//                        reaching it)
//   ws-bonus             drags one dictionary word of the board that is no level word (nothing when none)
//   ws-hold              drags two thirds along the next word and keeps the finger down (then: release)
//   ws-expect-level N    the word-stack level in play is level N
//   ws-expect-found N    N of its words are found
//   ws-expect-won        its win has been played
#include <charconv>
#include <map>
#include <memory>

#include "engine/Scene.h"
#include "headless/HeadlessDriver.h"
#include "platform/Log.h"
#include "screens/GameScreenViewModel.h"
#include "shell/PopupManager.h"
#include "shell/popups/BasePopupViewModel.h"
#include "wordsearch/DictionaryManager.h"
#include "wordstack/WSLevelModel.h"
#include "wordstack/views/WSLetterBoardViewModel.h"
#include "wordstack/views/WSLetterTileViewModel.h"
#include "wordstack/views/WordStackGameViewModel.h"

namespace {
constexpr int FINGER = 0;
constexpr int DRAG_FRAMES = 8;

WordStackGameViewModel* LiveView() {
    GameScreenViewModel* screen = GameScreenViewModel::Instance;
    if (!screen || screen->GetNode().IsDestroyed() || !screen->GetNode().ActiveInHierarchy())
        return nullptr;
    auto* view = dynamic_cast<WordStackGameViewModel*>(screen->GameView());
    return view && view->GameManager() && view->LetterBoard() ? view : nullptr;
}

// A press on the cell reaches its tile, as the board's own hit test asks: nothing lies over it (a popup,
// the level's title banner with its dim, the block-input layer).
bool TileUnderFinger(const WSLetterBoardViewModel& board, WSCell cell) {
    const auto at = board.TileCanvasCenter(cell.x, cell.y);
    const WSLetterTileViewModel* tile = board.GetWSLetterTileViewModelByPos(cell.x, cell.y);
    return at && tile && Scene::Get().Raycast(*at) == &tile->GetNode();
}

// The first cell of the board that holds a tile.
std::optional<WSCell> AnyTile(const WSLetterBoardViewModel& board) {
    for (int x = 0; x < board.BoardWidth(); ++x)
        for (int y = 0; y < board.BoardHeight(); ++y)
            if (board.GetWSLetterTileViewModelByPos(x, y))
                return WSCell{x, y};
    return std::nullopt;
}

// The board takes touches as a finger meets it: settled, no popup holding its input back, and a press on
// `cell` (or on any tile) lands on that tile.
bool TakesTouches(WordStackGameViewModel& view, std::optional<WSCell> cell = std::nullopt) {
    const WSLetterBoardViewModel& board = *view.LetterBoard();
    if (board.State() != WSPuzzleBoardState::SWAPPABLE || board.QueuedActionCount() != 0 ||
        view.IsInputBlocked())
        return false;
    if (!cell)
        cell = AnyTile(board);
    return cell && TileUnderFinger(board, *cell);
}

// A popup that waits for an answer (opened, or asked for and opening on the next frame).
bool PopupWaiting() {
    return PopupManager::Instance && PopupManager::Get().HasOpeningPopup();
}

// Why the board does not take touches now, for a step that gives up.
std::string WhyNoTouches(WordStackGameViewModel& view) {
    if (PopupManager::Instance)
        for (const BasePopupViewModel* popup : PopupManager::Get().OpeningPopups())
            return "the popup " + popup->GetNode().Name() + " is open over the word-stack board";
    const WSLetterBoardViewModel& board = *view.LetterBoard();
    if (board.State() == WSPuzzleBoardState::SWAPPABLE && board.QueuedActionCount() == 0) {
        const auto cell = AnyTile(board);
        const auto at = cell ? board.TileCanvasCenter(cell->x, cell->y) : std::nullopt;
        const Node* hit = at ? Scene::Get().Raycast(*at) : nullptr;
        return "the node " + (hit ? hit->Name() : std::string("(none)")) + " lies over the word-stack board";
    }
    return "the word-stack board did not settle";
}

bool Won(WordStackGameViewModel& view) {
    return view.LetterBoard()->State() == WSPuzzleBoardState::WIN;
}

std::optional<int> Number(const std::string& s) {
    int v = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || p != s.data() + s.size())
        return std::nullopt;
    return v;
}

// A straight run of the drawn board from `start` in one of the four directions.
std::vector<WSCell> Run(const WSLetterBoardViewModel& board, WSCell start, WSCell step, int length) {
    std::vector<WSCell> cells;
    for (int k = 0; k < length; ++k) {
        const WSCell c{start.x + k * step.x, start.y + k * step.y};
        if (!board.GetWSLetterTileViewModelByPos(c.x, c.y))
            return {};
        cells.push_back(c);
    }
    return cells;
}
}  // namespace

bool HeadlessDriver::IsWordStackStep(const std::string& verb, std::size_t args) {
    const std::map<std::string, std::pair<std::size_t, std::size_t>, std::less<>> arity{
        {"ws-wait", {0, 1}},      {"ws-solve", {0, 1}},        {"ws-bonus", {0, 0}},
        {"ws-hold", {0, 0}},      {"ws-expect-level", {1, 1}}, {"ws-expect-found", {1, 1}},
        {"ws-expect-won", {0, 0}}};
    auto it = arity.find(verb);
    return it != arity.end() && args >= it->second.first && args <= it->second.second;
}

bool HeadlessDriver::ExpandWordStack(const ScriptStep& step) {
    const int line = step.line;
    const auto& w = step.words;
    const std::string& verb = w[0];
    if (!verb.starts_with("ws-"))
        return false;

    // Presses on the first cell, moves to the last over a few frames and lifts, as a finger would.
    auto dragCells = [this, line](const std::vector<WSCell>& cells, bool hold = false) {
        auto* view = LiveView();
        const auto a = view->LetterBoard()->TileCanvasCenter(cells.front().x, cells.front().y);
        const auto b = view->LetterBoard()->TileCanvasCenter(cells.back().x, cells.back().y);
        if (!a || !b)
            return Fail(line, "the word's tiles are not on the board");
        std::deque<Action> drag;
        const Vec2 from = *a, to = hold ? Vec2::Lerp(*a, *b, 2.f / 3.f) : *b;
        drag.push_back({line, [this, from] {
                            _finger = from;
                            _scene.GetInput().PointerDown(FINGER, from);
                            return true;
                        }});
        for (int i = 1; i <= DRAG_FRAMES; ++i)
            drag.push_back({line, [this, from, to, i] {
                                _finger = Vec2::Lerp(from, to, static_cast<float>(i) / DRAG_FRAMES);
                                _scene.GetInput().PointerMove(FINGER, _finger);
                                return true;
                            }});
        if (!hold)
            drag.push_back({line, [this, to] {
                                _scene.GetInput().PointerUp(FINGER, to);
                                return true;
                            }});
        _actions.insert(_actions.begin(), drag.begin(), drag.end());
        return true;
    };

    if (verb == "ws-wait") {
        const double seconds = w.size() > 1 ? std::atof(w[1].c_str()) : 20.0;
        auto left = std::make_shared<int>(static_cast<int>(seconds * 60));
        // The step queues itself again each frame; it holds itself only weakly, the queued action strongly.
        auto poll = std::make_shared<std::function<bool()>>();
        std::weak_ptr<std::function<bool()>> weak = poll;
        *poll = [this, line, left, weak] {
            auto* view = LiveView();
            // A popup over the board (a full bonus-word jar) ends the wait too: the script answers it.
            if (view && (TakesTouches(*view) || Won(*view) || PopupWaiting()))
                return true;
            if (--*left <= 0)
                return Fail(line, view ? WhyNoTouches(*view) : "no word-stack board");
            if (auto self = weak.lock())
                _actions.push_front({line, [self] { return (*self)(); }});
            return true;
        };
        _actions.push_back({line, [poll] { return (*poll)(); }});
    } else if (verb == "ws-solve") {
        const auto count = w.size() > 1 ? Number(w[1]) : std::optional<int>(1 << 30);
        if (!count)
            return Fail(line, "not a number: " + w[1]), true;
        auto left = std::make_shared<int>(*count);
        auto patience = std::make_shared<int>(20 * 60);
        // The same word on the same cells offered again and again: its drags are not taken.
        auto last = std::make_shared<std::pair<std::vector<WSCell>, int>>();
        auto next = std::make_shared<std::function<bool()>>();
        std::weak_ptr<std::function<bool()>> weak = next;
        *next = [this, line, left, patience, last, weak, dragCells] {
            auto self = weak.lock();
            if (!self)
                return true;
            auto* view = LiveView();
            if (!view)
                return Fail(line, "no word-stack board to solve");
            if (*left <= 0 || Won(*view) || view->GameManager()->State() == WSGameState::WIN)
                return true;
            auto found = TakesTouches(*view) ? view->GameManager()->LetterBoardManager().CheatSolveOneWord()
                                             : std::nullopt;
            if (!TakesTouches(*view) || (found && !TakesTouches(*view, found->Positions.front()))) {
                if (--*patience <= 0)
                    return Fail(line, WhyNoTouches(*view));
                _actions.push_front({line, [self] { return (*self)(); }});
                return true;
            }
            if (!found)
                return Fail(line, "no level word can be spelled on the board");
            last->second = found->Positions == last->first ? last->second + 1 : 0;
            last->first = found->Positions;
            if (last->second >= 3)
                return Fail(line, "the word " + found->Word + " was dragged and not taken");
            --*left;
            *patience = 20 * 60;
            _actions.push_front({line, [self] { return (*self)(); }});
            return dragCells(found->Positions);
        };
        _actions.push_back({line, [next] { return (*next)(); }});
    } else if (verb == "ws-hold") {
        _actions.push_back({line, [this, line, dragCells] {
                                auto* view = LiveView();
                                if (!view)
                                    return Fail(line, "no word-stack board");
                                if (!TakesTouches(*view))
                                    return Fail(line, WhyNoTouches(*view));
                                auto found = view->GameManager()->LetterBoardManager().CheatSolveOneWord();
                                if (!found)
                                    return Fail(line, "no level word can be spelled on the board");
                                if (!TakesTouches(*view, found->Positions.front()))
                                    return Fail(line, WhyNoTouches(*view));
                                return dragCells(found->Positions, true);
                            }});
    } else if (verb == "ws-bonus") {
        _actions.push_back({line, [this, line, dragCells] {
                                auto* view = LiveView();
                                if (!view)
                                    return Fail(line, "no word-stack board");
                                if (!TakesTouches(*view))
                                    return Fail(line, WhyNoTouches(*view));
                                const WSLetterBoardViewModel& board = *view->LetterBoard();
                                const WordStackGameManager& game = *view->GameManager();
                                const WSCell steps[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
                                for (int x = 0; x < board.BoardWidth(); ++x)
                                    for (int y = 0; y < board.BoardHeight(); ++y)
                                        for (const WSCell s : steps)
                                            for (int n = 3; n <= 7; ++n) {
                                                const auto cells = Run(board, {x, y}, s, n);
                                                if (cells.empty())
                                                    break;
                                                std::string text;
                                                for (const WSCell c : cells)
                                                    text += *board.TileLetter(c);
                                                const auto& bonus = game.BonusWords();
                                                if (!game.HasThisWord(text) &&
                                                    std::find(bonus.begin(), bonus.end(), text) ==
                                                        bonus.end() &&
                                                    DictionaryManager::Get().IsAWord(text))
                                                    return TileUnderFinger(board, cells.front())
                                                               ? dragCells(cells)
                                                               : Fail(line, WhyNoTouches(*view));
                                            }
                                Log::Info("ws-bonus: no bonus word on this board");
                                return true;
                            }});
    } else if (verb == "ws-expect-level" || verb == "ws-expect-found") {
        const auto n = Number(w[1]);
        if (!n)
            return Fail(line, "not a number: " + w[1]), true;
        const bool level = verb == "ws-expect-level";
        const int expected = *n;
        _actions.push_back(
            {line, [this, line, level, expected] {
                 auto* view = LiveView();
                 if (!view || !view->Level())
                     return Fail(line, "no word-stack level in play");
                 if (level) {
                     const std::string id =
                         WSLevelModel::FormatId(WSLevelModel::WORD_STACK_ID_PREFIX, expected);
                     return view->Level()->Id == id
                                ? true
                                : Fail(line, "the level in play is " + view->Level()->Id + ", not " + id);
                 }
                 const int found = static_cast<int>(view->GameManager()->FoundWords().size());
                 return found == expected ? true
                                          : Fail(line, std::to_string(found) + " words found, not " +
                                                           std::to_string(expected));
             }});
    } else if (verb == "ws-expect-won") {
        _actions.push_back({line, [this, line] {
                                auto* view = LiveView();
                                return view && Won(*view) ? true
                                                          : Fail(line, "the word-stack level is not won");
                            }});
    }
    return true;
}
