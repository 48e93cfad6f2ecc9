// Marks a node that nothing placed over it may cover: a popup's header and tabs, a level's progress bar or
// timer. Toasts keep below such nodes, and the layout check reports anything drawn over one.
#pragma once

#include "engine/Component.h"

class KeepClear final : public Component {};
