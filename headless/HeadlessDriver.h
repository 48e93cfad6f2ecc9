// Plays a script of input steps through the engine's input path, one frame at a time.
//
// Steps, one a line ('#' starts a comment):
//   wait N | wait Ss          frames, or seconds ("wait 1.5s")
//   tap NODE                  press and release on the centre of the first shown node of that name
//   press X Y | move X Y | release    a finger on the board tile (column X, row Y), dragged, lifted
//   drag X1 Y1 X2 Y2 [FRAMES] press on one tile, drag to another over FRAMES frames (default 8), release
//   finger2 X Y | finger2 up  a second finger on a tile, and lifting it
//   back                      the device back key
//   screenshot FILE           a PNG of the frame, in the screenshot folder
//   expect NODE TEXT...       the named node's text must read TEXT
//   expect-level N | +N       the level's title must read the localised title of level N, or of the level
//                             at the script's start plus N
//   solve [N]                 drags every (or the next N) unfound word of the board from its solution (bot)
//   hold-next-word            drags two thirds along the next unfound word and keeps the finger down
//   advance-clock SPAN        moves the game's clock on by SPAN: a number with d, h, m or s, or several
//                             ("1d", "90m", "1d8h30m"); days must pass for daily gifts and quests
//   background | foreground   the app goes to the background (minimised) and comes back
//   advance-clock-to HH:MM    moves the game's clock on to the next HH:MM of the local day
//   expect-hidden NODE        no node of that name may be shown (a popup that must not open)
//   wait-for NODE [FRAMES]    waits until a node of that name is shown (at most FRAMES, default 600)
//   wait-level [FRAMES]       waits until a level is in play on the board (at most FRAMES, default 600)
//   if-shown NODE ... end     the steps up to the matching end run only if the node is shown then
//   idle DURATION             the app goes to the background for that long ("90s", "30m", "2.5h")
//   expect-found N            the level on the board has N words found
//   spend-energy N | all      spends energy as playing levels does (reaching the out-of-energy choices)
//   ws-...                    word-stack steps (HeadlessDriverWordStack.cpp): ws-wait, ws-solve [N],
//                             ws-bonus, ws-hold, ws-expect-level N, ws-expect-found N, ws-expect-won
// A step naming a missing node or tile stops the script with its line number. A node is shown when it and
// its parents are active and it is not faded out completely.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/Math.h"

class Node;
class Scene;

class HeadlessDriver final {
public:
    struct WordPath {
        int x1, y1, x2, y2;
    };
    // The board hooks; without a board, tile steps fail.
    std::function<std::optional<Vec2>(int x, int y)> tilePosition;
    std::function<std::vector<WordPath>()> unsolvedWords;
    // The player's level; relative level expectations count from its value at the first step.
    std::function<int()> currentLevel;
    // The title of the level on screen; without it, the text of the node named LevelTitle.
    std::function<std::optional<std::string>()> levelTitle;
    // Whether a level is in play on the board, and how many of its words are found.
    std::function<bool()> levelPlaying;
    std::function<int()> foundWords;
    // Sends the app to the background for this many seconds of its clock, and back.
    std::function<void(double seconds)> idle;
    // Moves the stepped clock on by the milliseconds; false when the clock cannot be moved.
    std::function<bool(std::int64_t ms)> advanceClock;
    // The local clock's milliseconds (the day's hour for advance-clock-to).
    std::function<std::int64_t()> localNow;
    // Sends the app to the background (true) or brings it back.
    std::function<void(bool paused)> setPaused;

    // "1d8h30m" as milliseconds; none for a text that is not a span.
    static std::optional<std::int64_t> ParseSpan(const std::string& text);

    explicit HeadlessDriver(Scene& scene);

    // Points the board hooks at whatever board view is live (the game screen's, found anew at each step),
    // and the level at the account's.
    void UseLiveBoard();

    // Parses a script; false (with Error()) on a line that is not a step.
    bool Load(const std::string& text);
    bool LoadFile(const std::string& path);

    // Runs the step actions of one frame; call it before the scene's update (Scene::beforeUpdate).
    void Step();
    bool Done() const { return _steps.empty() && _actions.empty(); }
    bool Failed() const { return !_error.empty(); }
    const std::string& Error() const { return _error; }
    // A screenshot asked for in this frame (taken after drawing), cleared by TakeScreenshotRequest.
    std::optional<std::string> TakeScreenshotRequest();
    // The first node of that name (or path) that is shown, or null.
    Node* FindShown(const std::string& name) const;

private:
    struct ScriptStep {
        int line;
        std::vector<std::string> words;
    };
    struct Action {
        int line;
        std::function<bool()> run;  // false stops the script (the error is set)
    };
    void Expand(const ScriptStep& step);
    // The word-stack steps; false when the verb is not one of them.
    bool ExpandWordStack(const ScriptStep& step);
    static bool IsWordStackStep(const std::string& verb, std::size_t args);
    bool Fail(int line, const std::string& message);
    std::optional<Vec2> Tile(int line, int x, int y);
    void AddDrag(int line, int x1, int y1, int x2, int y2, int frames, std::deque<Action>& into);
    // An action that takes a frame at a time until `done`, failing with `what` after `limit` frames.
    void AddWait(int line, std::string what, std::function<bool()> done, int limit);

    Scene& _scene;
    std::deque<ScriptStep> _steps;
    std::deque<Action> _actions;
    std::string _error;
    std::optional<std::string> _screenshot;
    Vec2 _finger;
    bool _started = false;
    int _startLevel = 0;
};
