// The title of the level being played, under the top bar, with the level's theme in a pill on the same
// plate (one row, so the band between the top bar and the board holds it on every shape); presented large
// in the middle of the screen over a dim before it settles into its place when a level asks for it.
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
    static constexpr float PRESENT_SCALE = 1.3f;
    // Canvas units of the row: inside the plate's ends, between title and pill, inside the pill's ends.
    static constexpr float PLATE_PAD = 44;
    static constexpr float PILL_GAP = 20;
    static constexpr float PILL_PAD = 28;
    static constexpr float MIN_PLATE_WIDTH = 400;
    static constexpr float MIN_FONT_SIZE = 36;

    // `subtitle` (a level's theme) shows on its own plate under the title; empty hides it.
    void SetTitle(const std::string& text, bool isAnimate, const std::string& subtitle = {});
    std::string Title() const;
    std::string Subtitle() const;
    bool IsPresenting() const { return _presenting.IsRunning(); }

    void Awake() override;

private:
    Routine Present();
    void ShowPlate(bool show);
    // Sizes the plate to the title and the pill, shrinking both texts when the row is wider than its slot.
    void LayoutRow();

    Text* _title = nullptr;     // non-owning: elements of the top bar's prefab
    Image* titleDim = nullptr;  // full-screen dim, a sibling of the title
    Node* _plate = nullptr;     // the ribbon behind the title text
    Text* _subtitle = nullptr;
    Node* _subtitlePlate = nullptr;
    Color _titleColor = Colors::WHITE;
    float _plateAlpha = 1;
    float _titleFontSize = 0, _subtitleFontSize = 0;  // as authored
    RoutineHandle _presenting;
};
