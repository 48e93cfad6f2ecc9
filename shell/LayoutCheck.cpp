// The layout check over the scene as it is drawn now.
#include "shell/LayoutCheck.h"

#include <fmt/format.h>
#include <algorithm>
#include <utility>

#include "engine/Button.h"
#include "engine/CanvasGroup.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "shell/KeepClear.h"

namespace {
// A tenth of a unit of rounding, and a couple of units of antialiased edge, are no fault.
constexpr float EDGE_SLACK = 1.5f;
constexpr float TEXT_SLACK = 2.0f;
constexpr float HIDDEN_ALPHA = 0.02f;

struct Box {
    float x0, y0, x1, y1;
    float W() const { return x1 - x0; }
    float H() const { return y1 - y0; }
    // Where two boxes meet (negative sides when they do not).
    Box Shared(const Box& o) const {
        return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
    }
};

Box WorldBox(const Node& node) {
    const Affine m = node.WorldMatrix();
    const Rect r = node.LocalRect();
    const Vec2 corners[] = {m.Apply({r.x, r.y}), m.Apply({r.x + r.w, r.y}), m.Apply({r.x, r.y + r.h}),
                            m.Apply({r.x + r.w, r.y + r.h})};
    Box b{corners[0].x, corners[0].y, corners[0].x, corners[0].y};
    for (const Vec2& c : corners) {
        b.x0 = std::min(b.x0, c.x);
        b.y0 = std::min(b.y0, c.y);
        b.x1 = std::max(b.x1, c.x);
        b.y1 = std::max(b.y1, c.y);
    }
    return b;
}

// Where a node comes in the drawing: its sort layer, then the tree order.
using DrawKey = std::pair<int, int>;

struct Shown {
    const Node* node;
    Box box;
    DrawKey order{};
};

class Checker final {
public:
    explicit Checker(Scene& scene) : _scene(scene) {
        const Vec2 canvas = scene.CanvasSize();
        _canvas = {0, 0, canvas.x, canvas.y};
        _safe = _canvas;
        if (const auto& area = scene.GetInput().safeArea)
            _safe = {area->x, area->y, area->x + area->w, area->y + area->h};
    }

    std::vector<LayoutProblem> Run() {
        Visit(_scene.Root(), 1, 0);
        Overlaps();
        Covered();
        return std::move(_problems);
    }

private:
    void Visit(const Node& node, float alpha, int layer) {
        if (!node.ActiveSelf() || node.IsDestroyed())
            return;
        if (node.overrideSorting)
            layer = node.sortOrder;
        if (auto* group = node.GetComponent<CanvasGroup>())
            alpha *= group->alpha;
        if (alpha < HIDDEN_ALPHA)
            return;
        const Box box = WorldBox(node);
        const bool onCanvas = box.x1 > _canvas.x0 && box.x0 < _canvas.x1 && box.y1 > _canvas.y0 &&
                              box.y0 < _canvas.y1 && box.W() > 0 && box.H() > 0;
        if (onCanvas) {
            const Text* text = node.GetComponent<Text>();
            const Image* image = node.GetComponent<Image>();
            const Button* button = node.GetComponent<Button>();
            const bool showsText = text && text->enabled && !text->GetText().empty() && text->color.a > 0;
            const bool showsImage = image && image->enabled && image->color.a > 0;
            if (showsText)
                TextFits(node, *text);
            const bool acrossW = box.W() >= _canvas.W() - EDGE_SLACK;
            const bool acrossH = box.H() >= _canvas.H() - EDGE_SLACK;
            // A layer over the whole screen (a dim that takes a tap anywhere) is no target beside others.
            const bool screenLayer = acrossW && acrossH;
            const bool bleeds = acrossW || acrossH;
            if ((showsText || (showsImage && !bleeds) || (button && !screenLayer)) && !Inside(box, _safe))
                Add(LayoutProblem::Kind::OUTSIDE_SAFE_AREA, node, "", Describe(box));
            if (button && button->IsInteractable() && !screenLayer)
                _buttons.push_back({&node, box});
            const DrawKey order{layer, _visited++};
            if ((showsText || showsImage) && !bleeds)
                _drawn.push_back({&node, box, order});
            if (showsImage && screenLayer)
                _screenLayers.push_back({&node, box, order});
            if (node.GetComponent<KeepClear>())
                _keptClear.push_back({&node, box, order});
        }
        for (const auto& child : node.Children())
            Visit(*child, alpha, layer);
    }

    void TextFits(const Node& node, const Text& text) {
        const Vec2 preferred = text.GetPreferredSize();
        const Vec2 size = node.RectSize();
        if (preferred.x > size.x + TEXT_SLACK || preferred.y > size.y + TEXT_SLACK)
            Add(LayoutProblem::Kind::TEXT_OUTSIDE_BOX, node, "",
                fmt::format("\"{}\" needs {:.0f} x {:.0f}, has {:.0f} x {:.0f}", text.GetText(), preferred.x,
                            preferred.y, size.x, size.y));
    }

    // Two buttons a finger can reach now whose boxes share more than an edge.
    void Overlaps() {
        std::vector<Shown> reachable;
        for (const Shown& s : _buttons)
            if (Reachable(s))
                reachable.push_back(s);
        for (std::size_t i = 0; i < reachable.size(); ++i)
            for (std::size_t j = i + 1; j < reachable.size(); ++j) {
                const Shown& a = reachable[i];
                const Shown& b = reachable[j];
                if (Related(*a.node, *b.node))
                    continue;
                const Box shared = a.box.Shared(b.box);
                const float w = shared.W(), h = shared.H();
                if (w > EDGE_SLACK && h > EDGE_SLACK)
                    Add(LayoutProblem::Kind::TAPPABLE_OVERLAP, *a.node, LayoutCheck::PathOf(*b.node),
                        fmt::format("{:.0f} x {:.0f} shared", w, h));
            }
    }

    // Pictures and texts of other widgets over a node kept clear: a plate over a progress bar, a toast over
    // a popup's tabs, drawn after it. Nodes under a popup's dim are not seen and not checked.
    void Covered() {
        for (const Shown& kept : _keptClear) {
            if (!Seen(kept))
                continue;
            for (const Shown& d : _drawn) {
                if (d.order <= kept.order || Related(*d.node, *kept.node))
                    continue;
                const Box shared = d.box.Shared(kept.box);
                const float w = shared.W(), h = shared.H();
                if (w > EDGE_SLACK && h > EDGE_SLACK)
                    Add(LayoutProblem::Kind::COVERS_KEPT_CLEAR, *kept.node, LayoutCheck::PathOf(*d.node),
                        fmt::format("{:.0f} x {:.0f} covered", w, h));
            }
        }
    }

    // No picture over the whole screen (a popup's dim) is drawn above the node, and no other widget that
    // takes taps (a popup's card) lies over its middle.
    bool Seen(const Shown& s) const {
        for (const Shown& l : _screenLayers)
            if (l.order > s.order && !Related(*l.node, *s.node))
                return false;
        const Vec2 centre{(s.box.x0 + s.box.x1) / 2, (s.box.y0 + s.box.y1) / 2};
        const Node* hit = _scene.Raycast(centre);
        return !hit || hit == s.node || Related(*hit, *s.node);
    }

    // A tap on the middle of the button reaches it (nothing drawn over it takes the tap).
    bool Reachable(const Shown& s) const {
        const Vec2 centre{(s.box.x0 + s.box.x1) / 2, (s.box.y0 + s.box.y1) / 2};
        const Node* hit = _scene.Raycast(centre);
        for (const Node* n = hit; n; n = n->Parent())
            if (n == s.node)
                return true;
        return false;
    }

    static bool Related(const Node& a, const Node& b) {
        for (const Node* n = a.Parent(); n; n = n->Parent())
            if (n == &b)
                return true;
        for (const Node* n = b.Parent(); n; n = n->Parent())
            if (n == &a)
                return true;
        return false;
    }

    static bool Inside(const Box& b, const Box& area) {
        return b.x0 >= area.x0 - EDGE_SLACK && b.y0 >= area.y0 - EDGE_SLACK && b.x1 <= area.x1 + EDGE_SLACK &&
               b.y1 <= area.y1 + EDGE_SLACK;
    }

    std::string Describe(const Box& b) const {
        return fmt::format(
            "spans ({:.0f}, {:.0f}) to ({:.0f}, {:.0f}), safe area ({:.0f}, {:.0f}) to ({:.0f}, "
            "{:.0f})",
            b.x0, b.y0, b.x1, b.y1, _safe.x0, _safe.y0, _safe.x1, _safe.y1);
    }

    void Add(LayoutProblem::Kind kind, const Node& node, std::string other, std::string detail) {
        _problems.push_back({kind, LayoutCheck::PathOf(node), std::move(other), std::move(detail)});
    }

    Scene& _scene;
    Box _canvas{}, _safe{};
    std::vector<Shown> _buttons;
    std::vector<Shown> _drawn;         // shown pictures and texts that do not span the screen
    std::vector<Shown> _keptClear;     // nodes marked KeepClear
    std::vector<Shown> _screenLayers;  // pictures over the whole screen: what lies under them is not seen
    int _visited = 0;
    std::vector<LayoutProblem> _problems;
};

const char* KindName(LayoutProblem::Kind kind) {
    switch (kind) {
        case LayoutProblem::Kind::TEXT_OUTSIDE_BOX:
            return "text outside its box";
        case LayoutProblem::Kind::OUTSIDE_SAFE_AREA:
            return "outside the safe area";
        case LayoutProblem::Kind::TAPPABLE_OVERLAP:
            return "tappable nodes overlap";
        case LayoutProblem::Kind::COVERS_KEPT_CLEAR:
            return "node kept clear is covered";
    }
    return "?";
}
}  // namespace

std::string LayoutProblem::Describe() const {
    if (kind == Kind::TAPPABLE_OVERLAP)
        return fmt::format("{}: {} and {} ({})", KindName(kind), node, other, detail);
    if (kind == Kind::COVERS_KEPT_CLEAR)
        return fmt::format("{}: {} by {} ({})", KindName(kind), node, other, detail);
    return fmt::format("{}: {} ({})", KindName(kind), node, detail);
}

std::string LayoutProblem::Key() const {
    return fmt::format("{}|{}|{}", static_cast<int>(kind), node, other);
}

namespace LayoutCheck {
std::vector<LayoutProblem> Run(Scene& scene) {
    return Checker(scene).Run();
}

std::string PathOf(const Node& node) {
    std::vector<const std::string*> names;
    for (const Node* n = &node; n && n->Parent(); n = n->Parent())
        names.push_back(&n->Name());
    std::string path;
    for (auto it = names.rbegin(); it != names.rend(); ++it) {
        if (!path.empty())
            path += '/';
        path += **it;
    }
    return path;
}
}  // namespace LayoutCheck
