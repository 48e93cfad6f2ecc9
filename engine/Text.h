// Text element: a string in a bundled font with size, colour, alignment, preferred size and the centre of
// each character.
#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "foundation/Event.h"

enum class TextAlign { TOP_LEFT, TOP, TOP_RIGHT, LEFT, CENTER, RIGHT, BOTTOM_LEFT, BOTTOM, BOTTOM_RIGHT };

class Text final : public CopyableComponent<Text> {
public:
    // Raised after this element's text changed (image-fit helpers listen).
    Event<const Text&> OnTextChanged;

    const std::string& GetText() const { return _text; }
    void SetText(std::string text);

    float fontSize = 48;  // canvas units per em
    Color color = Colors::BLACK;
    TextAlign alignment = TextAlign::CENTER;
    std::string font = "DejaVuSans-Bold";
    bool wrap = false;  // wrap words at the rect width
    float lineSpacing = 1;
    bool raycastTarget = false;

    // Size of the laid-out text in canvas units at `fontSize` (wrapped at the rect width when wrapping).
    Vec2 GetPreferredSize() const;
    float GetPreferredWidth() const { return GetPreferredSize().x; }
    float GetPreferredHeight() const { return GetPreferredSize().y; }
    // Number of characters (code points) and the centre of one of them, in local and world units.
    int CharacterCount() const;
    Vec2 GetCharacterCenterLocal(int index) const;
    Vec2 GetCharacterCenterWorld(int index) const;

    void Draw(DrawList& list) const override;
    bool IsRaycastTarget() const override { return raycastTarget; }
    void CopyFrom(const Text& o);

private:
    struct Line {
        std::string text;
        float width = 0;
        int firstChar = 0;  // index of its first code point in the whole text
    };
    struct Layout {
        std::vector<Line> lines;
        float lineHeight = 0;
        float ascent = 0;
        Vec2 size;
    };
    // The layout, measured again only when what it depends on changed: a text drawn every frame does not
    // measure every frame.
    const Layout& MakeLayout() const;
    Vec2 LineOrigin(const Layout& layout, std::size_t line) const;

    struct LayoutKey {
        std::string text, font;
        float fontSize = 0, lineSpacing = 0, maxWidth = 0;
    };

    std::string _text;
    mutable LayoutKey _layoutKey;
    mutable Layout _layout;
    mutable bool _layoutValid = false;
};
