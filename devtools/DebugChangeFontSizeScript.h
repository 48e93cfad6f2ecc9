// Debug panel: gives every letter of the word-search board on screen a font size, and fits its lines to it.
#pragma once

#include "engine/Component.h"
#include "foundation/Event.h"

class DebugInputField;

class DebugChangeFontSizeScript final : public Component {
public:
    // Sizes past these are refused: the font renderer would make glyphs of any size asked for.
    static constexpr int MIN_FONT_SIZE = 10;
    static constexpr int MAX_FONT_SIZE = 300;

    void Awake() override;

    void OnClickChange();

private:
    DebugInputField* levelInput = nullptr;  // a component of the panel's nodes
    SubscriptionBag _subs;
};
