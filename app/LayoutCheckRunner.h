// Runs the layout check on every screen, popup, toast and tutorial step the game shows, once each has
// settled, logs each problem once and keeps the count for the end of the run.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "shell/LayoutCheck.h"

class Scene;

class LayoutCheckRunner final {
public:
    // Frames a view must stay as it is before it is checked: its opening animation (at most 0.35 s) is over.
    static constexpr int SETTLE_FRAMES = 40;

    explicit LayoutCheckRunner(Scene& scene);

    // Once per frame: notes what is shown and checks it once it has settled.
    void Step();
    // The distinct problems found so far.
    const std::vector<LayoutProblem>& Problems() const { return _problems; }
    int ChecksRun() const { return _checks; }

private:
    // What is on screen, by the views it shows (the assets and the tutorial step) and the level's title.
    std::string Signature() const;

    Scene& _scene;
    std::string _shown;
    int _stableFrames = 0;
    bool _checked = false;
    int _checks = 0;
    std::set<std::string> _seen;
    std::vector<LayoutProblem> _problems;
};
