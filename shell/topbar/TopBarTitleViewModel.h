// The title of the level being played, under the top bar; presented large in the middle of the screen
// over a dim before it settles into its place when a level asks for it.
#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Scheduler.h"

class Image;
class Text;

class TopBarTitleViewModel final : public Component {
public:
    static constexpr Color disableColor{0, 0, 0, 0};
    static constexpr Color titleDisableColor{1, 1, 1, 0};
    static constexpr float DIM_ALPHA = 0.67f;

    // `subtitle` (a level's theme) shows on its own plate under the title; empty hides it.
    void SetTitle(const std::string& text, bool isAnimate, const std::string& subtitle = {});
    std::string Title() const;
    std::string Subtitle() const;
    bool IsPresenting() const { return _presenting.IsRunning(); }

    void Awake() override;

private:
    Routine Present();
    void ShowPlate(bool show);

    Text* _title = nullptr;     // non-owning: elements of the top bar's prefab
    Image* titleDim = nullptr;  // full-screen dim, a sibling of the title
    Node* _plate = nullptr;     // the ribbon behind the title text
    Text* _subtitle = nullptr;
    Node* _subtitlePlate = nullptr;
    Color _titleColor = Colors::WHITE;
    float _plateAlpha = 1;
    RoutineHandle _presenting;
};
