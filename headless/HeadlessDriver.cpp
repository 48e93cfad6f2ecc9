// Script parsing and per-frame playback of the headless driver.
#include "headless/HeadlessDriver.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>

#include "engine/CanvasGroup.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "foundation/KeyConstants.h"
#include "platform/Log.h"
#include "profile/AccountManager.h"
#include "profile/InventoryManager.h"
#include "shell/LocalizationManager.h"
#include "shell/topbar/TopBarTitleViewModel.h"
#include "shell/topbar/TopBarViewModel.h"
#include "wordsearch/BaseGamePlayModel.h"
#include "wordsearch/WordSearchBot.h"
#include "wordsearch/views/BoardViewModel.h"

namespace {
// Plays a text script against the running scene, one action per frame. Load checks the words and
// the nesting and queues steps; Step expands the front step into actions only when the action
// queue is empty, then runs one of them. Expansion therefore sees the scene as the earlier steps
// left it, and an action may put more actions at the front to run before the next step. The board,
// clock and level are reached through function members, which UseLiveBoard fills in part. A
// failure records its script line and empties both queues, which ends the playback.
constexpr int FINGER = 0;
constexpr int SECOND_FINGER = 1;

// The whole string must be a number: "12x", an empty string and a leading plus all give none,
// while a minus is accepted.
std::optional<int> ToInt(const std::string& s) {
    int v = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || p != s.data() + s.size())
        return std::nullopt;
    return v;
}
}  // namespace

HeadlessDriver::HeadlessDriver(Scene& scene) : _scene(scene) {}

// Adds up number and unit pairs into milliseconds, in whatever order they come: "1h30m" is
// 3,600,000 + 1,800,000 = 5,400,000. Empty text, a negative number, an unknown unit or a sum
// beyond int64 gives none.
std::optional<std::int64_t> HeadlessDriver::ParseSpan(const std::string& text) {
    std::int64_t total = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        std::int64_t n = 0;
        auto [p, ec] = std::from_chars(text.data() + i, text.data() + text.size(), n);
        // A number that runs to the end of the text has no unit, and text[i] below would have
        // nothing to read, so it is refused here.
        if (ec != std::errc() || n < 0 || p == text.data() + text.size())
            return std::nullopt;
        i = static_cast<std::size_t>(p - text.data());
        std::int64_t unit = 0;
        switch (text[i]) {
            case 'd':
                unit = 86'400'000;
                break;
            case 'h':
                unit = 3'600'000;
                break;
            case 'm':
                unit = 60'000;
                break;
            case 's':
                unit = 1'000;
                break;
            default:
                return std::nullopt;
        }
        ++i;
        std::int64_t part = 0;
        if (__builtin_mul_overflow(n, unit, &part) || __builtin_add_overflow(total, part, &total))
            return std::nullopt;
    }
    if (text.empty())
        return std::nullopt;
    return total;
}

// Fills the board, level and title hooks from the game's singletons. Each hook looks its object up
// anew on every call and keeps no pointer, so it goes on working when a level ends and another
// board takes its place.
void HeadlessDriver::UseLiveBoard() {
    // Only a board that takes touches counts: an ended board waiting for its exit has nothing to play.
    auto live = []() -> BoardViewModel* {
        BoardViewModel* board = BoardViewModel::Instance;
        return board && board->Model() && !board->IsGameEnded() && board->GetNode().ActiveInHierarchy()
                   ? board
                   : nullptr;
    };
    tilePosition = [live](int x, int y) -> std::optional<Vec2> {
        BoardViewModel* board = live();
        if (!board || !board->GetBoardTileViewModelByPos(x, y))
            return std::nullopt;
        return board->TileCanvasPosition(x, y);
    };
    // Reduces each path the bot finds to the tiles under its first and last points; a path with an
    // end that lies on no tile is left out.
    unsolvedWords = [live] {
        std::vector<WordPath> out;
        BoardViewModel* board = live();
        if (!board)
            return out;
        for (const PointerPath& path : WordSearchBot::PathsForUnfoundWords(*board->Model(), *board)) {
            const auto first = board->TileAt(path.front().point);
            const auto last = board->TileAt(path.back().point);
            if (first && last)
                out.push_back({first->x, first->y, last->x, last->y});
        }
        return out;
    };
    currentLevel = [] { return AccountManager::Get().Level(); };
    levelPlaying = [live] {
        BoardViewModel* board = live();
        return board && board->Model()->Status() == GameStatus::PLAYING;
    };
    // -1 stands for no live board, which keeps it apart from a board with nothing found yet.
    foundWords = [live] {
        BoardViewModel* board = live();
        return board ? static_cast<int>(board->Model()->FoundWords().size()) : -1;
    };
    levelTitle = []() -> std::optional<std::string> {
        const TopBarViewModel* bar = TopBarViewModel::Instance;
        if (!bar || !bar->titleViewModel)
            return std::nullopt;
        return bar->titleViewModel->Title();
    };
}

bool HeadlessDriver::LoadFile(const std::string& path) {
    std::ifstream f(path);
    if (!f) {
        _error = "cannot read script " + path;
        return false;
    }
    std::stringstream ss;
    ss << f.rdbuf();
    return Load(ss.str());
}

// Splits the text into lines and words and adds the steps to the queue, so that a misspelt verb or
// a wrong number of arguments stops the script before its first frame. The arguments' values are
// checked later, in Expand or in the actions.
bool HeadlessDriver::Load(const std::string& text) {
    // The smallest and largest number of arguments for each verb. A verb added to Expand needs an
    // entry here, or Load refuses it.
    static const std::map<std::string, std::pair<std::size_t, std::size_t>> arity{
        {"wait", {1, 1}},          {"tap", {1, 1}},
        {"press", {2, 2}},         {"move", {2, 2}},
        {"release", {0, 0}},       {"drag", {4, 5}},
        {"finger2", {1, 2}},       {"back", {0, 0}},
        {"screenshot", {1, 1}},    {"expect", {1, 1000}},
        {"solve", {0, 1}},         {"hold-next-word", {0, 0}},
        {"word-drag", {1, 2}},     {"expect-level", {1, 1}},
        {"wait-for", {1, 2}},      {"wait-level", {0, 1}},
        {"if-shown", {1, 1}},      {"end", {0, 0}},
        {"idle", {1, 1}},          {"expect-found", {1, 1}},
        {"spend-energy", {1, 1}},  {"advance-clock", {1, 1}},
        {"background", {0, 0}},    {"foreground", {0, 0}},
        {"expect-hidden", {1, 1}}, {"advance-clock-to", {1, 1}}};
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        // Everything from '#' on is a comment, so an argument cannot contain that character.
        if (auto hash = line.find('#'); hash != std::string::npos)
            line = line.substr(0, hash);
        std::istringstream words(line);
        ScriptStep step{number, {}};
        for (std::string w; words >> w;)
            step.words.push_back(w);
        if (step.words.empty())
            continue;
        auto it = arity.find(step.words[0]);
        const std::size_t args = step.words.size() - 1;
        // A verb missing from the table gets a second chance as a word stack step; one in the
        // table is judged by the table alone.
        if ((it == arity.end() && !IsWordStackStep(step.words[0], args)) ||
            (it != arity.end() && (args < it->second.first || args > it->second.second)))
            return Fail(number, "not a step: " + line);
        _steps.push_back(std::move(step));
    }
    // The running depth must not fall below zero, which catches an "end" placed before its
    // "if-shown" even where the totals agree. Expand relies on this balance when it skips a block.
    int depth = 0;
    for (const ScriptStep& step : _steps) {
        if (step.words[0] == "if-shown")
            ++depth;
        else if (step.words[0] == "end" && --depth < 0)
            return Fail(step.line, "end without if-shown");
    }
    if (depth != 0)
        return Fail(_steps.back().line, "if-shown without end");
    return true;
}

// Returns false so that actions can report and stop in one statement. Clearing both queues makes
// later calls of Step do nothing, and the error text stays for whoever reads it.
bool HeadlessDriver::Fail(int line, const std::string& message) {
    _error = "script line " + std::to_string(line) + ": " + message;
    Log::Error(_error);
    _steps.clear();
    _actions.clear();
    return false;
}

// Finds a node the player could see: active, not destroyed, and not faded out by the canvas groups
// above it. A name with a '/' is looked up as a path, and only that one node is considered; a
// plain name takes the first shown match of the walk, passing over hidden nodes of the same name.
Node* HeadlessDriver::FindShown(const std::string& name) const {
    auto shown = [](const Node& n) {
        if (n.IsDestroyed() || !n.ActiveInHierarchy())
            return false;
        float alpha = 1;
        // Group alphas multiply up the tree, so a group at 0.5 inside one at 0.01 gives 0.005 and
        // counts as hidden.
        for (const Node* p = &n; p; p = p->Parent())
            if (const auto* group = p->GetComponent<CanvasGroup>())
                alpha *= group->alpha;
        return alpha > 0.01f;
    };
    if (name.find('/') != std::string::npos) {
        Node* n = _scene.Root().Find(name);
        return n && shown(*n) ? n : nullptr;
    }
    Node* found = nullptr;
    _scene.Root().Walk([&](Node& n) {
        if (!found && n.Name() == name && shown(n))
            found = &n;
    });
    return found;
}

// Queues a check that repeats once per frame until `done` holds. The check comes before the count,
// so with a limit of 600 the script fails on the 601st unsuccessful look.
void HeadlessDriver::AddWait(int line, std::string what, std::function<bool()> done, int limit) {
    // The counter lives on the heap because every retry must advance the same number.
    auto frames = std::make_shared<int>(0);
    // The function holds only a weak pointer to itself, and the queued actions hold the strong
    // ones. A strong self-reference would form a cycle that is never freed.
    auto self = std::make_shared<std::function<bool()>>();
    *self = [=, this, weak = std::weak_ptr<std::function<bool()>>(self)] {
        if (done())
            return true;
        if (++*frames > limit)
            return Fail(line, "waited " + std::to_string(limit) + " frames for " + what);
        // Again next frame, before whatever follows.
        if (auto again = weak.lock())
            _actions.push_front({line, [again] { return (*again)(); }});
        return true;
    };
    _actions.push_back({line, [self] { return (*self)(); }});
}

// Asks the hook for a tile's position and fails the script when there is none or no hook is set.
// The caller must then return at once, as the queues are already empty.
std::optional<Vec2> HeadlessDriver::Tile(int line, int x, int y) {
    std::optional<Vec2> p = tilePosition ? tilePosition(x, y) : std::nullopt;
    if (!p)
        Fail(line, "no tile (" + std::to_string(x) + ", " + std::to_string(y) + ")");
    return p;
}

// Queues a press, `frames` moves and a release, frames + 2 actions in all, into the queue given.
// Callers that trim or prepend the drag pass a queue of their own and depend on this layout.
void HeadlessDriver::AddDrag(int line, int x1, int y1, int x2, int y2, int frames, std::deque<Action>& into) {
    into.push_back({line, [=, this] {
                        auto p = Tile(line, x1, y1);
                        if (!p)
                            return false;
                        _finger = *p;
                        _scene.GetInput().PointerDown(FINGER, *p);
                        return true;
                    }});
    for (int i = 1; i <= frames; ++i)
        into.push_back({line, [=, this] {
                            // Both ends are looked up again on each frame, so the drag follows a
                            // board that moves and fails cleanly if the board goes away midway.
                            auto a = Tile(line, x1, y1);
                            auto b = a ? Tile(line, x2, y2) : std::nullopt;
                            if (!b)
                                return false;
                            // The last move has i equal to frames and lands on the end tile; with
                            // 8 frames the second move is a quarter of the way.
                            _finger = Vec2::Lerp(*a, *b, static_cast<float>(i) / static_cast<float>(frames));
                            _scene.GetInput().PointerMove(FINGER, _finger);
                            return true;
                        }});
    into.push_back({line, [=, this] {
                        _scene.GetInput().PointerUp(FINGER, _finger);
                        return true;
                    }});
}

// Turns one step into actions, or acts at once for the verbs that only steer the script. Checks of
// the arguments happen here, while anything that depends on the scene waits until the action runs.
void HeadlessDriver::Expand(const ScriptStep& step) {
    const int line = step.line;
    // These references point into a step that is gone once Expand returns. The queued lambdas
    // capture by copy, which copies the referred strings and words; capturing them by reference
    // would leave them dangling.
    const auto& w = step.words;
    const std::string& verb = w[0];
    // Word stack verbs are offered first, and a step taken there is finished.
    if (ExpandWordStack(step))
        return;
    auto number = [&](std::size_t i) -> std::optional<int> {
        auto v = ToInt(w[i]);
        if (!v)
            Fail(line, "not a number: " + w[i]);
        return v;
    };
    if (verb == "wait") {
        int frames = 0;
        if (w[1].ends_with("s")) {
            const double seconds = std::atof(w[1].c_str());
            // Seconds are counted at 60 frames each and rounded to the nearest frame: "1.5s" is
            // 90. A number without the "s" is already in frames.
            frames = static_cast<int>(seconds * 60 + 0.5);
        } else if (auto n = number(1)) {
            frames = *n;
        } else {
            return;
        }
        for (int i = 0; i < frames; ++i)
            _actions.push_back({line, [] { return true; }});
    } else if (verb == "tap") {
        const std::string name = w[1];
        // Press and release share this point, so the finger lifts where it came down even if the
        // node has moved or vanished in between.
        auto centre = std::make_shared<Vec2>();
        _actions.push_back({line, [=, this] {
                                Node* n = FindShown(name);
                                if (!n)
                                    return Fail(line, "no node " + name);
                                *centre = n->WorldCenter();
                                _scene.GetInput().PointerDown(FINGER, *centre);
                                return true;
                            }});
        _actions.push_back({line, [=, this] {
                                _scene.GetInput().PointerUp(FINGER, *centre);
                                return true;
                            }});
    } else if (verb == "press" || verb == "move" || verb == "finger2") {
        if (verb == "finger2" && w[1] == "up") {
            _actions.push_back({line, [=, this] {
                                    // The second finger lifts at its last known position, or at
                                    // the origin when that pointer does not exist.
                                    _scene.GetInput().PointerUp(
                                        SECOND_FINGER,
                                        _scene.GetInput().GetPointer(SECOND_FINGER)
                                            ? _scene.GetInput().GetPointer(SECOND_FINGER)->position
                                            : Vec2{});
                                    return true;
                                }});
            return;
        }
        // The table lets finger2 have a single argument for "up", so the two coordinates are
        // checked here.
        if (w.size() != 3)
            return void(Fail(line, "expected two tile coordinates"));
        auto x = number(1), y = number(2);
        if (!x || !y)
            return;
        _actions.push_back({line, [=, this] {
                                auto p = Tile(line, *x, *y);
                                if (!p)
                                    return false;
                                if (verb == "press") {
                                    _finger = *p;
                                    _scene.GetInput().PointerDown(FINGER, *p);
                                } else if (verb == "move") {
                                    _finger = *p;
                                    _scene.GetInput().PointerMove(FINGER, *p);
                                } else {
                                    _scene.GetInput().PointerDown(SECOND_FINGER, *p);
                                }
                                return true;
                            }});
    } else if (verb == "release") {
        _actions.push_back({line, [=, this] {
                                _scene.GetInput().PointerUp(FINGER, _finger);
                                return true;
                            }});
    } else if (verb == "drag") {
        auto x1 = number(1), y1 = number(2), x2 = number(3), y2 = number(4);
        // Without a fifth argument the drag takes 8 moves; a smaller value than 1 is raised to 1,
        // so there is always a move that reaches the end tile.
        std::optional<int> frames = w.size() > 5 ? number(5) : std::optional<int>(8);
        if (!x1 || !y1 || !x2 || !y2 || !frames)
            return;
        AddDrag(line, *x1, *y1, *x2, *y2, std::max(1, *frames), _actions);
        // One empty frame after the release lets the game react before the next step looks at it.
        _actions.push_back({line, [] { return true; }});
    } else if (verb == "spend-energy") {
        // Energy goes as playing levels spends it, so the out-of-energy choices can be reached in a script.
        const bool all = w[1] == "all";
        // The 0 for "all" is only a placeholder: the amount is the balance held when the action
        // runs.
        std::optional<int> amount = all ? std::optional<int>(0) : number(1);
        if (!amount)
            return;
        _actions.push_back({line, [=, this] {
                                const int held = InventoryManager::Get().GetQuantity(CommodityType::ENERGY);
                                const int spend = all ? held : *amount;
                                // Checked before the change, so a script cannot spend a negative
                                // amount or more than is held.
                                if (spend < 0 || spend > held)
                                    return Fail(line, "cannot spend " + std::to_string(spend) + " of " +
                                                          std::to_string(held) + " energy");
                                InventoryManager::Get().AdjustCommodity(CommodityType::ENERGY, -spend,
                                                                        KeyConstants::CONTEXT_PLAY_LEVEL);
                                return true;
                            }});
    } else if (verb == "back") {
        _actions.push_back({line, [this] {
                                _scene.GetInput().PressBack();
                                return true;
                            }});
    } else if (verb == "screenshot") {
        const std::string file = w[1];
        _actions.push_back({line, [=, this] {
                                _screenshot = file;
                                return true;
                            }});
    } else if (verb == "expect") {
        const std::string name = w[1];
        // The words are joined again with single spaces, so runs of spaces in the script do not
        // survive into the expected text.
        std::string expected;
        for (std::size_t i = 2; i < w.size(); ++i)
            expected += (i > 2 ? " " : "") + w[i];
        _actions.push_back({line, [=, this] {
                                // A shown node is preferred, but a hidden one will do: this step
                                // checks the text, not whether it can be seen.
                                Node* n = FindShown(name);
                                if (!n)
                                    n = _scene.Root().Find(name);
                                Text* t = n ? n->GetComponentInChildren<Text>() : nullptr;
                                if (!t)
                                    return Fail(line, "no text node " + name);
                                if (t->GetText() != expected)
                                    return Fail(line, name + " reads \"" + t->GetText() + "\", expected \"" +
                                                          expected + "\"");
                                return true;
                            }});
    } else if (verb == "expect-level") {
        // "+1" counts from the level at the first frame: started on 12, it expects 13. The plus is
        // cut off first because ToInt refuses it.
        const bool relative = w[1].starts_with("+");
        const auto parsed = ToInt(relative ? w[1].substr(1) : w[1]);
        if (!parsed)
            return void(Fail(line, "not a level: " + w[1]));
        const int value = *parsed;
        _actions.push_back({line, [=, this] {
                                const int expected = relative ? _startLevel + value : value;
                                // The level is compared through the localized title, so the same
                                // script works in whatever language is loaded.
                                const std::string title = LocalizationManager::Format(
                                    LocalizationManager::Get().GetLocalizedValue("Title_Level"), expected);
                                std::optional<std::string> shown;
                                // When the hook is set its answer is final; the node is searched
                                // for only without a hook.
                                if (levelTitle) {
                                    shown = levelTitle();
                                } else if (Node* n = _scene.Root().Find("LevelTitle")) {
                                    if (Text* t = n->GetComponentInChildren<Text>())
                                        shown = t->GetText();
                                }
                                if (!shown)
                                    return Fail(line, "no level title on screen");
                                if (*shown != title)
                                    return Fail(line, "LevelTitle reads \"" + *shown + "\", expected \"" +
                                                          title + "\"");
                                return true;
                            }});
    } else if (verb == "wait-for") {
        const std::string name = w[1];
        const std::optional<int> limit = w.size() > 2 ? number(2) : std::optional<int>(600);
        if (!limit)
            return;
        // "A|B" waits for whichever shows first.
        std::vector<std::string> names;
        for (size_t from = 0;;) {
            const size_t bar = name.find('|', from);
            // On the last name, `bar` is npos and the length is far too large, which substr cuts
            // to the end of the string.
            names.push_back(name.substr(from, bar - from));
            if (bar == std::string::npos)
                break;
            from = bar + 1;
        }
        AddWait(
            line, name,
            [names, this] {
                return std::any_of(names.begin(), names.end(),
                                   [this](const std::string& n) { return FindShown(n) != nullptr; });
            },
            *limit);
    } else if (verb == "wait-level") {
        const std::optional<int> limit = w.size() > 1 ? number(1) : std::optional<int>(600);
        if (!limit)
            return;
        // Without the hook the condition never holds, and the step fails once its limit is used
        // up.
        AddWait(
            line, "a level in play", [this] { return levelPlaying && levelPlaying(); }, *limit);
    } else if (verb == "if-shown") {
        // Decided during expansion, so it takes no frame. The earlier steps' actions have all run
        // by then, and the test sees their outcome. When the node is shown, the block follows as
        // ordinary steps and its "end" does nothing.
        if (FindShown(w[1]))
            return;
        // Skip to the matching end.
        for (int depth = 1; depth > 0 && !_steps.empty();) {
            const std::string& next = _steps.front().words[0];
            // Nested blocks raise the depth, so an inner "end" does not close the skipped block.
            // `next` refers to the front step and must be read before the pop.
            depth += next == "if-shown" ? 1 : next == "end" ? -1 : 0;
            _steps.pop_front();
        }
    } else if (verb == "end") {
        return;
    } else if (verb == "idle") {
        const std::string& d = w[1];
        const char unit = d.empty() ? 's' : d.back();
        // The last letter gives the unit and atof stops in front of it, so "1.5h" is 5400 seconds.
        // A missing or unknown unit gives a scale of 0 and is refused.
        const double scale = unit == 'h' ? 3600 : unit == 'm' ? 60 : unit == 's' ? 1 : 0;
        const double amount = std::atof(d.c_str());
        if (scale == 0 || amount <= 0)
            return void(Fail(line, "not a duration: " + d));
        _actions.push_back({line, [=, this] {
                                if (!idle)
                                    return Fail(line, "this run cannot go idle");
                                idle(amount * scale);
                                return true;
                            }});
    } else if (verb == "expect-found") {
        const auto expected = number(1);
        if (!expected)
            return;
        _actions.push_back({line, [=, this] {
                                // A missing hook reads as -1, like a missing board, so an expected
                                // count of 0 still fails when there is no board.
                                const int found = foundWords ? foundWords() : -1;
                                if (found != *expected)
                                    return Fail(line, std::to_string(found) + " words found, expected " +
                                                          std::to_string(*expected));
                                return true;
                            }});
    } else if (verb == "advance-clock") {
        const auto span = ParseSpan(w[1]);
        if (!span)
            return void(Fail(line, "not a span of time: " + w[1]));
        const std::int64_t ms = *span;
        _actions.push_back({line, [=, this] {
                                // The hook may be unset or may refuse by returning false; both end
                                // the script, since the later steps would run at the wrong time.
                                if (!advanceClock || !advanceClock(ms))
                                    return Fail(line, "this run's clock cannot be moved");
                                Log::Infof("Script: the clock moves on by {}", w[1]);
                                return true;
                            }});
    } else if (verb == "advance-clock-to") {
        // The next HH:MM of the local clock, so a script's day starts at a known hour whenever it runs.
        const std::string& at = w[1];
        const auto colon = at.find(':');
        const auto hours = colon == std::string::npos ? std::nullopt : ToInt(at.substr(0, colon));
        const auto minutes = colon == std::string::npos ? std::nullopt : ToInt(at.substr(colon + 1));
        if (!hours || !minutes || *hours < 0 || *hours > 23 || *minutes < 0 || *minutes > 59)
            return void(Fail(line, "not a time of day: " + at));
        // Milliseconds since midnight: 08:00 is 480 minutes, or 28,800,000.
        const std::int64_t target = (std::int64_t{*hours} * 60 + *minutes) * 60'000;
        _actions.push_back({line, [=, this] {
                                if (!localNow || !advanceClock)
                                    return Fail(line, "this run's clock cannot be moved");
                                constexpr std::int64_t DAY = 86'400'000;
                                const std::int64_t now = localNow();
                                // The time left until the target, brought into 0 to just under a
                                // day. At 09:30 with a target of 08:00 the difference is
                                // -5,400,000, which becomes 81,000,000, or 22.5 hours; without the
                                // added day the clock would be asked to go back.
                                std::int64_t ms = ((target - now % DAY) % DAY + DAY) % DAY;
                                // Already exactly on the target, it moves on a whole day, so the
                                // step does reach the next such time instead of standing still.
                                if (ms == 0)
                                    ms = DAY;
                                if (!advanceClock(ms))
                                    return Fail(line, "this run's clock cannot be moved");
                                Log::Infof("Script: the clock moves on to {}", at);
                                return true;
                            }});
    } else if (verb == "expect-hidden") {
        const std::string name = w[1];
        _actions.push_back({line, [=, this] {
                                // A node that does not exist passes as well as one that is
                                // inactive or faded out.
                                if (FindShown(name))
                                    return Fail(line, name + " is shown");
                                return true;
                            }});
    } else if (verb == "background" || verb == "foreground") {
        const bool paused = verb == "background";
        _actions.push_back({line, [=, this] {
                                if (!setPaused)
                                    return Fail(line, "no app to send to the background");
                                setPaused(paused);
                                return true;
                            }});
    } else if (verb == "hold-next-word") {
        _actions.push_back({line, [=, this] {
                                const auto words = unsolvedWords ? unsolvedWords() : std::vector<WordPath>{};
                                if (words.empty())
                                    return Fail(line, "no unfound word to hold");
                                // The word is chosen when the action runs, so words found by
                                // earlier steps are no longer offered.
                                const WordPath p = words.front();
                                std::deque<Action> drag;
                                AddDrag(line, p.x1, p.y1, p.x2, p.y2, 6, drag);
                                // The drag has 8 actions: a press, 6 moves and a release. Dropping
                                // the release and then two moves leaves the press and 4 moves, and
                                // 4/6 is the two thirds.
                                drag.pop_back();  // keep the finger down
                                // Stop two thirds of the way, between tiles.
                                drag.resize(drag.size() - 2);
                                // Put in front of the queue so that the drag runs before later
                                // steps. The finger stays down at `_finger`, where a later
                                // "release" lifts it.
                                _actions.insert(_actions.begin(), drag.begin(), drag.end());
                                return true;
                            }});
    } else if (verb == "word-drag") {
        // The next unfound word dragged from its first letter to OFFSET tiles from its last letter's centre
        // along the word (-0.4: the last tile entered but not past its centre); "hold" keeps the finger
        // down, "reversed" drags from the last letter back to OFFSET tiles from the first.
        const double offset = std::atof(w[1].c_str());
        const std::string how = w.size() > 2 ? w[2] : "";
        if (!how.empty() && how != "hold" && how != "reversed")
            return void(Fail(line, "word-drag takes hold or reversed, not " + how));
        _actions.push_back({line, [=, this] {
                                const auto words = unsolvedWords ? unsolvedWords() : std::vector<WordPath>{};
                                if (words.empty())
                                    return Fail(line, "no unfound word to drag");
                                WordPath p = words.front();
                                // Swapping the ends lets the rest of the action treat both
                                // directions alike, with the offset measured from the new end.
                                if (how == "reversed")
                                    p = {p.x2, p.y2, p.x1, p.y1};
                                auto a = Tile(line, p.x1, p.y1);
                                auto b = a ? Tile(line, p.x2, p.y2) : std::nullopt;
                                if (!b)
                                    return false;
                                // The number of tile steps between the two ends, the same for
                                // straight and diagonal words. It converts the offset from tiles
                                // into a share of the whole way: five letters have 4 steps, and
                                // -0.4 gives t = 1 - 0.1 = 0.9.
                                const int steps = std::max(std::abs(p.x2 - p.x1), std::abs(p.y2 - p.y1));
                                const float t = 1.0f + static_cast<float>(offset) / static_cast<float>(steps);
                                // Unlike AddDrag, the positions are taken once here, and all the
                                // moves aim at this fixed point.
                                const Vec2 end = Vec2::Lerp(*a, *b, t);
                                std::deque<Action> drag;
                                drag.push_back({line, [=, this] {
                                                    _finger = *a;
                                                    _scene.GetInput().PointerDown(FINGER, *a);
                                                    return true;
                                                }});
                                constexpr int FRAMES = 8;
                                for (int i = 1; i <= FRAMES; ++i)
                                    drag.push_back({line, [=, this] {
                                                        _finger = Vec2::Lerp(*a, end,
                                                                             static_cast<float>(i) / FRAMES);
                                                        _scene.GetInput().PointerMove(FINGER, _finger);
                                                        return true;
                                                    }});
                                // With "hold" no release is queued, and the finger remains where
                                // the last move left it.
                                if (how != "hold")
                                    drag.push_back({line, [=, this] {
                                                        _scene.GetInput().PointerUp(FINGER, _finger);
                                                        return true;
                                                    }});
                                _actions.insert(_actions.begin(), drag.begin(), drag.end());
                                return true;
                            }});
    } else if (verb == "solve") {
        // Without an argument the limit is so high that the whole list is solved.
        std::optional<int> limit = w.size() > 1 ? number(1) : std::optional<int>(1 << 30);
        if (!limit)
            return;
        const int count = *limit;
        _actions.push_back({line, [=, this] {
                                if (!unsolvedWords)
                                    return Fail(line, "no board to solve");
                                std::deque<Action> drags;
                                // The list is taken once, before the first drag, and then cut to
                                // the limit. A board with nothing left to find adds no drags and
                                // passes.
                                auto words = unsolvedWords();
                                if (static_cast<int>(words.size()) > count)
                                    words.resize(static_cast<std::size_t>(count));
                                for (const WordPath& p : words) {
                                    AddDrag(line, p.x1, p.y1, p.x2, p.y2, 6, drags);
                                    // Three empty frames separate the words, so a word takes 8 + 3
                                    // = 11 frames and three words take 33.
                                    for (int i = 0; i < 3; ++i)
                                        drags.push_back({line, [] { return true; }});
                                }
                                // Run them before whatever follows the solve step.
                                _actions.insert(_actions.begin(), drags.begin(), drags.end());
                                return true;
                            }});
    }
}

// Call it once per frame. It runs at most one action, and does nothing once the script has ended
// or failed.
void HeadlessDriver::Step() {
    if (!_started) {
        _started = true;
        // Read on the first step, not in the constructor, because the hooks are set after the
        // driver is built. The relative form of expect-level counts from this value.
        _startLevel = currentLevel ? currentLevel() : 0;
    }
    // Expand steps until this frame has an action that takes a frame.
    while (_actions.empty() && !_steps.empty()) {
        // The step is moved out before it is expanded, since Expand may pop further steps or clear
        // the queue through Fail while it still reads this one.
        ScriptStep step = std::move(_steps.front());
        _steps.pop_front();
        Expand(step);
    }
    if (_actions.empty())
        return;
    // The action also leaves the queue before it runs: it may insert others at the front or clear
    // the queue, which would otherwise destroy the function being executed.
    Action action = std::move(_actions.front());
    _actions.pop_front();
    if (!action.run())
        return;
    // A screenshot, back press or expectation shares the frame with the next instant step.
}

// Hands over the requested file name once. A second request made before this call replaces the
// first.
std::optional<std::string> HeadlessDriver::TakeScreenshotRequest() {
    auto s = std::move(_screenshot);
    // Moving from an optional leaves it engaged, so without the reset the next call would report
    // another request.
    _screenshot.reset();
    return s;
}
