// One row of the debug menu: the text on its button and what a tap runs (may be none).
#pragma once

#include <functional>
#include <string>

struct DebugMenuEntry {
    std::string name;
    std::function<void()> method;
};
