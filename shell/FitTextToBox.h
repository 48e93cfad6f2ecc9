// Lowers its text's font size, never below a floor, until the text fits its box; back up to the authored
// size when the text or the box allows it again (a counter that grows, a screen that narrows).
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"
#include "foundation/Event.h"

class Text;

class FitTextToBox final : public Component {
public:
    float minFontSize = 36;  // canvas units; below this the text stays too wide rather than unreadable

    void Awake() override;
    void Start() override;
    void Update(float dt) override;
    // Sizes the text for what it shows now and the box it has now.
    void Fit();
    float AuthoredFontSize() const { return _authored; }

private:
    Text* _text = nullptr;  // non-owning: the text of this node
    float _authored = 0;
    Vec2 _fittedBox{-1, -1};
    Subscription _textChanged;
};
