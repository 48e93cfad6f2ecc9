// The marker behind the butterfly word in the word list.
#pragma once

#include "engine/Component.h"

class TargetWordViewModel final : public Component {
public:
    static constexpr float PADDING_WIDTH = 20;
    static constexpr float PADDING_HEIGHT = 10;

    // Sizes the marker to a text of this size plus its padding.
    void Init(float width, float height);
    void DestroyMe();
};
