// Text layout on SDL_ttf metrics and drawing through the renderer's text cache.
#include "engine/Text.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "engine/Assets.h"
#include "engine/Node.h"
#include "engine/Renderer.h"
#include "engine/ThemedColor.h"

namespace {
// Breaks text into lines, measures them with SDL_ttf and draws each line as one texture.
// MakeLayout does the breaking and caches its result; the size, character position and drawing
// methods all read it, and LineOrigin places its lines in the node's rect. Layout is in the node's
// local units, while Draw asks for textures at their size on screen and scales them back.
// Character indices count UTF-8 code points, including spaces and newlines.
std::vector<std::string> SplitCodePoints(const std::string& s) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        // The lead byte tells the length: 0xC3 >> 5 is 6, so two bytes. A stray or invalid byte
        // counts as one, so the loop always advances; a sequence cut off at the end is kept as it
        // is.
        const std::size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
        out.push_back(s.substr(i, n));
        i += n;
    }
    return out;
}

// The width is for the size the font was opened at; callers multiply it by their factor k to get
// local units.
float Measure(TTF_Font* font, const std::string& s) {
    if (!font || s.empty())
        return 0;
    int w = 0, h = 0;
    TTF_SizeUTF8(font, s.c_str(), &w, &h);
    return static_cast<float>(w);
}

int PointSize(float fontSize) {
    // Fonts open at whole sizes: 17.6 gives 18, and k is then 17.6 / 18, about 0.98. The minimum
    // of 1 keeps that division valid.
    return std::max(1, static_cast<int>(std::lround(fontSize)));
}
}  // namespace

void Text::SetText(std::string text) {
    // Setting the same text raises no event. The layout needs no reset here, because MakeLayout
    // compares the text itself.
    if (text == _text)
        return;
    _text = std::move(text);
    OnTextChanged.Invoke(*this);
}

void Text::CopyFrom(const Text& o) {
    // Written directly, so copying does not raise OnTextChanged.
    _text = o._text;
    fontSize = o.fontSize;
    color = o.color;
    alignment = o.alignment;
    font = o.font;
    wrap = o.wrap;
    lineSpacing = o.lineSpacing;
    raycastTarget = o.raycastTarget;
    enabled = o.enabled;
}

const Text::Layout& Text::MakeLayout() const {
    // Zero stands for no wrapping, so a wrapping text in a rect of zero width stays on one line
    // per paragraph.
    const float maxWidth = wrap ? GetNode().RectSize().x : 0;
    const LayoutKey& k0 = _layoutKey;
    // Compares the values the layout was made from on each call, so changing a field needs no
    // notice. A new value that affects line breaks or metrics must join the key, or stale layouts
    // are returned.
    if (_layoutValid && k0.text == _text && k0.font == font && k0.fontSize == fontSize &&
        k0.lineSpacing == lineSpacing && k0.maxWidth == maxWidth)
        return _layout;
    // Stays false if no font is found, so the empty layout is not kept and the next call tries
    // again.
    _layoutValid = false;
    _layout = {};
    Layout& layout = _layout;
    TTF_Font* f = Assets::Instance ? Assets::Instance->GetFont(font, PointSize(fontSize)) : nullptr;
    if (!f)
        return layout;
    // Metrics come from the font opened at the rounded size; scale them to the exact size.
    const float k = fontSize / static_cast<float>(PointSize(fontSize));
    layout.lineHeight = static_cast<float>(TTF_FontLineSkip(f)) * k * lineSpacing;
    layout.ascent = static_cast<float>(TTF_FontAscent(f)) * k;

    int charIndex = 0;
    std::size_t start = 0;
    // With <=, an empty text still makes one empty line, and "a\n" makes two, the second empty;
    // the break below ends the loop.
    while (start <= _text.size()) {
        std::size_t end = _text.find('\n', start);
        if (end == std::string::npos)
            end = _text.size();
        const std::string paragraph = _text.substr(start, end - start);
        if (maxWidth > 0) {
            // Greedy word wrap.
            std::string current;
            int currentFirst = charIndex;
            std::size_t pos = 0;
            while (pos <= paragraph.size()) {
                std::size_t space = paragraph.find(' ', pos);
                if (space == std::string::npos)
                    space = paragraph.size();
                const std::string word = paragraph.substr(pos, space - pos);
                const std::string candidate = current.empty() ? word : current + " " + word;
                // A word is never split: one wider than maxWidth gets a line of its own and sticks
                // out.
                if (!current.empty() && Measure(f, candidate) * k > maxWidth) {
                    layout.lines.push_back({current, Measure(f, current) * k, currentFirst});
                    // The extra one is the space lost at the break: "ab cd" broken after "ab"
                    // starts its second line at character 3.
                    currentFirst += static_cast<int>(SplitCodePoints(current).size()) + 1;
                    current = word;
                } else {
                    current = candidate;
                }
                pos = space + 1;
            }
            // Pushed even when empty, so a blank paragraph keeps its line height.
            layout.lines.push_back({current, Measure(f, current) * k, currentFirst});
        } else {
            layout.lines.push_back({paragraph, Measure(f, paragraph) * k, charIndex});
        }
        // The extra one is the newline, which belongs to no line but has an index.
        charIndex += static_cast<int>(SplitCodePoints(paragraph).size()) + 1;
        if (end == _text.size())
            break;
        start = end + 1;
    }
    float width = 0;
    for (const auto& l : layout.lines)
        width = std::max(width, l.width);
    layout.size = {width, layout.lineHeight * static_cast<float>(layout.lines.size())};
    _layoutKey = {_text, font, fontSize, lineSpacing, maxWidth};
    _layoutValid = true;
    return layout;
}

Vec2 Text::GetPreferredSize() const {
    return MakeLayout().size;
}

Vec2 Text::LineOrigin(const Layout& layout, std::size_t line) const {
    const Rect r = GetNode().LocalRect();
    const int a = static_cast<int>(alignment);
    // Reads the alignment as a 3 x 3 grid, row by row: 5 gives column 2 and row 1, right and
    // middle. The enum's order must keep to this.
    const int column = a % 3, row = a / 3;
    const float w = layout.lines[line].width;
    float x = column == 0 ? r.x : column == 1 ? r.x + (r.w - w) / 2 : r.x + r.w - w;
    // Vertically the whole block is aligned, while horizontally each line is aligned by its own
    // width. Centred text too large for the rect sticks out equally on both sides.
    float top = row == 0 ? r.y : row == 1 ? r.y + (r.h - layout.size.y) / 2 : r.y + r.h - layout.size.y;
    return {x, top + layout.lineHeight * static_cast<float>(line)};
}

int Text::CharacterCount() const {
    return static_cast<int>(SplitCodePoints(_text).size());
}

Vec2 Text::GetCharacterCenterLocal(int index) const {
    const Layout& layout = MakeLayout();
    // No lines means no font was found; even an empty text has one line otherwise.
    if (layout.lines.empty())
        return GetNode().LocalRect().Center();
    TTF_Font* f = Assets::Instance->GetFont(font, PointSize(fontSize));
    const float k = fontSize / static_cast<float>(PointSize(fontSize));
    std::size_t line = 0;
    // Takes the last line that starts at or before the index; a negative index stays on the first.
    for (std::size_t i = 0; i < layout.lines.size(); ++i)
        if (layout.lines[i].firstChar <= index)
            line = i;
    const auto chars = SplitCodePoints(layout.lines[line].text);
    // Clamping gives a newline or out-of-range index the nearest character of its line: in
    // "ab\ncd", index 2 gives the "b".
    const int inLine =
        std::clamp(index - layout.lines[line].firstChar, 0, std::max(0, static_cast<int>(chars.size()) - 1));
    std::string prefix;
    for (int i = 0; i < inLine; ++i)
        prefix += chars[static_cast<std::size_t>(i)];
    const float before = Measure(f, prefix) * k;
    // The character's width is the difference of two measured strings, so kerning with the letter
    // before it is included.
    const float own =
        chars.empty() ? 0 : Measure(f, prefix + chars[static_cast<std::size_t>(inLine)]) * k - before;
    const Vec2 origin = LineOrigin(layout, line);
    return {origin.x + before + own / 2, origin.y + layout.lineHeight / 2};
}

Vec2 Text::GetCharacterCenterWorld(int index) const {
    return GetNode().WorldMatrix().Apply(GetCharacterCenterLocal(index));
}

void Text::Draw(DrawList& list) const {
    if (_text.empty() || color.a * list.alpha <= 0.001f)
        return;
    const Layout& layout = MakeLayout();
    const float scale = list.world.ScaleY() * list.PixelsPerUnit();
    // Rendered at its size on screen to stay sharp: font size 40 at a scale of 1.25 asks for 50
    // points.
    const int pixelPoint = PointSize(fontSize * scale);
    if (pixelPoint < 2)
        return;
    const Color shown = ThemedColor::ForText(color);
    for (std::size_t i = 0; i < layout.lines.size(); ++i) {
        if (layout.lines[i].text.empty())
            continue;
        auto tex = list.GetRenderer().TextTexture(font, pixelPoint, layout.lines[i].text);
        if (!tex.texture)
            continue;
        // The texture may have been made at another size (a stand-in while the size animates).
        const float toLocal = fontSize / static_cast<float>(tex.pointSize > 0 ? tex.pointSize : pixelPoint);
        // Turns texture pixels back into local units: with font size 40 and a 50 point texture,
        // 200 pixels become 160 units.
        const float w = static_cast<float>(tex.width) * toLocal, h = static_cast<float>(tex.height) * toLocal;
        Vec2 origin = LineOrigin(layout, i);
        origin.x += (layout.lines[i].width - w) / 2;  // centre the rendered line on its measured place
        // Centred in the line's height, which includes lineSpacing, so extra spacing is shared
        // above and below the line.
        list.Quad(tex.texture, {origin.x, origin.y + (layout.lineHeight - h) / 2, w, h}, {0, 0, 1, 1}, shown);
    }
}
