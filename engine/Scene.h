// The scene: the canvas root (1920 units high, as wide as the screen's aspect), the scheduler, input, the
// frame's update, hit testing in drawing order and drawing.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <unordered_set>
#include <vector>

#include "engine/Input.h"
#include "engine/Node.h"
#include "engine/Scheduler.h"
#include "foundation/Event.h"
#include "platform/Required.h"

class Renderer;
class Button;

class ThemePalette;

class Scene final {
public:
    static constexpr float CANVAS_HEIGHT = 1920;

    Scene(int screenWidthPx, int screenHeightPx);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    static Scene* Instance;

    static Scene& Get() { return RequireInstance(Instance, "Scene"); }

    Node& Root() { return *_root; }
    Scheduler& GetScheduler() { return _scheduler; }
    Input& GetInput() { return _input; }

    // The screen resized (a window, a phone turning): the canvas width follows, so does the safe area.
    void SetScreenSize(int widthPx, int heightPx);
    // The screen's insets in pixels (none: the whole screen is safe); the input's safe area follows them.
    void SetSafeInsets(std::optional<Insets> pixels);
    // Bumped by every change of the screen size or the insets: what laid itself out for one must again.
    std::uint64_t LayoutVersion() const { return _layoutVersion; }
    int ScreenWidth() const { return _screenW; }
    int ScreenHeight() const { return _screenH; }
    Vec2 CanvasSize() const { return _root->rect.sizeDelta; }
    float PixelsPerUnit() const { return static_cast<float>(_screenH) / CANVAS_HEIGHT; }
    Vec2 ScreenToCanvas(Vec2 px) const { return px / PixelsPerUnit(); }

    // One frame of logic: button taps from input, Start and Update of components (tree order), routines,
    // tweens, deferred destruction, then the input flags of the frame are cleared.
    void Update(float dt);
    // Draws the tree: tree order within a sort layer, layers by ascending order.
    void Draw(Renderer& renderer, Color clear = Colors::WHITE);

    // The topmost raycast target under a canvas point (none when nothing is hit). During a frame, every hit
    // test shares one drawing order, made once (or taken from the frame just drawn) and made again only when
    // the tree changes.
    Node* Raycast(Vec2 canvasPoint) const;
    // Nodes were added, removed, moved, shown or hidden: the drawing order must be made again.
    void OnTreeChanged() { ++_treeVersion; }

    bool IsInFrame() const { return _inFrame; }
    // A button going away is no longer held by any pointer (it may go outside a frame, at once).
    void ForgetButton(const Button& button);
    void QueueDestroy(Node& node);
    // A node freed during the frame (not through Destroy) reports its components, so the frame skips them.
    void ForgetComponents(const Node& node);
    std::uint64_t FrameCount() const { return _frame; }

    // The player's theme, looked up as images and texts draw (non-owning; none: as authored).
    const ThemePalette* theme = nullptr;

    // Runs before the component updates of every frame (the headless script feeds input here).
    std::function<void(float)> beforeUpdate;
    // Raised for every button's click before its own OnClick.
    Event<Button&> OnAnyButtonClick;

private:
    struct Drawn {
        const Component* component;
        const Node* node;
        Affine world;
        Rect rect;  // the node's LocalRect
        float alpha;
        int layer;
        std::size_t order;
        bool raycastBlocked;
        std::optional<Rect> clip;  // canvas rectangle of the masks above
    };
    void Collect(const Node& node, const Affine& parent, const Rect& parentRect, float alpha, int layer,
                 bool blocked, std::optional<Rect> clip, std::vector<Drawn>& out) const;
    std::vector<Drawn> DrawOrder() const;
    const std::vector<Drawn>& HitOrder() const;
    void DispatchButtons();
    void FlushDestroyed();

    Scheduler _scheduler;
    Input _input;
    std::unique_ptr<Node> _root;
    int _screenW, _screenH;
    std::optional<Insets> _insetsPx;
    std::uint64_t _layoutVersion = 0;
    bool _inFrame = false;
    std::uint64_t _frame = 0;
    std::vector<Node*> _destroyQueue;
    std::unordered_set<const Component*> _freedThisFrame;
    // Buttons held, by pointer id; pointers to buttons are dropped when their node goes.
    std::vector<std::pair<int, Button*>> _pressed;
    std::uint64_t _treeVersion = 0;
    // The drawing order hit tests use, the frame it serves and the tree it was made from.
    mutable std::vector<Drawn> _order;
    mutable std::uint64_t _orderFrame = 0;
    mutable std::uint64_t _orderVersion = 0;
    mutable bool _orderValid = false;
};
