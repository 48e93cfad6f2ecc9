// Scene frame: update order, drawing order, hit testing, deferred destruction.
#include "engine/Scene.h"

#include <algorithm>
#include <cassert>

#include "engine/Button.h"
#include "engine/CanvasGroup.h"
#include "engine/Clip.h"
#include "engine/RectMask.h"
#include "engine/Renderer.h"

// Runs one frame of the node tree and answers what lies under a point. Update turns pointer input
// into button calls, starts and updates components, ticks the scheduler, then frees the nodes
// queued for destruction. Draw and Raycast share Collect, which flattens the tree into a list
// carrying inherited transform, alpha, layer and clip; Draw walks it forwards, Raycast backwards.
// Draw leaves its list cached for the next frame's hit tests. Components and held buttons are kept
// as raw pointers, so nodes that go must be reported through the Forget methods.
Scene* Scene::Instance = nullptr;

Scene::Scene(int screenWidthPx, int screenHeightPx) : _screenW(screenWidthPx), _screenH(screenHeightPx) {
    assert(Instance == nullptr && "one scene at a time");
    Instance = this;
    _root = std::make_unique<Node>("Canvas");
    _root->_scene = this;
    _root->rect.pivot = {0, 0};
    _root->rect.anchorMin = _root->rect.anchorMax = {0, 0};
    // Needs _root, whose size it sets; it also clamps the sizes stored by the initialiser list.
    SetScreenSize(screenWidthPx, screenHeightPx);
}

Scene::~Scene() {
    _pressed.clear();
    // Freed by hand while Instance is still set and while _destroyQueue, _freedThisFrame and
    // _pressed exist; those are declared after _root, so member destruction would end them first.
    _root.reset();
    if (Instance == this)
        Instance = nullptr;
}

void Scene::SetScreenSize(int widthPx, int heightPx) {
    // At least one pixel each way, so neither the aspect nor PixelsPerUnit divides by zero or
    // becomes zero.
    _screenW = std::max(1, widthPx);
    _screenH = std::max(1, heightPx);
    // The height is fixed and the width follows the aspect: 1080 x 2400 pixels gives 1920 * 1080 /
    // 2400 = 864 units, at 1.25 pixels per unit.
    _root->rect.sizeDelta = {CANVAS_HEIGHT * static_cast<float>(_screenW) / static_cast<float>(_screenH),
                             CANVAS_HEIGHT};
    // The same pixel insets cover different units after a resize, so they are converted again;
    // this also bumps the layout version.
    SetSafeInsets(_insetsPx);
}

void Scene::SetSafeInsets(std::optional<Insets> pixels) {
    _insetsPx = pixels;
    // Bumped before the early return, so removing the insets counts as a layout change too.
    ++_layoutVersion;
    if (!pixels) {
        _input.safeArea.reset();
        return;
    }
    const float perUnit = PixelsPerUnit();
    const Vec2 canvas = CanvasSize();
    const float left = pixels->left / perUnit, top = pixels->top / perUnit;
    // At 1.25 pixels per unit, insets of 100 px above and 50 px below become 80 and 40 units,
    // leaving a height of 1800. Insets larger than the screen give an empty area, not a negative
    // one.
    _input.safeArea = Rect{left, top, std::max(0.f, canvas.x - left - pixels->right / perUnit),
                           std::max(0.f, canvas.y - top - pixels->bottom / perUnit)};
}

void Scene::Update(float dt) {
    _inFrame = true;
    _scheduler.SetInFrame(true);
    ++_frame;
    // Comes before DispatchButtons, so input fed here acts in this same frame.
    if (beforeUpdate)
        beforeUpdate(dt);
    DispatchButtons();

    // Snapshot: nodes and components added during the frame start next frame.
    std::vector<Component*> components;
    _root->Walk([&](Node& n) {
        if (n.IsDestroyed())
            return;
        for (auto& c : n.Components())
            components.push_back(c.get());
    });
    // Looks only at the address, so it must be asked before the component is touched: one freed by
    // an earlier callback may no longer exist.
    auto freed = [this](Component* c) { return !_freedThisFrame.empty() && _freedThisFrame.contains(c); };
    for (Component* c : components) {
        if (freed(c))
            continue;
        Node& n = c->GetNode();
        if (n.IsDestroyed() || !c->enabled || !n.ActiveInHierarchy())
            continue;
        if (!c->_started) {
            // Set before the call, so a Start that throws is not run again. A component that is
            // disabled or inactive keeps its Start for the first frame that finds it enabled and
            // active.
            c->_started = true;
            c->Start();
        }
    }
    // A second pass, so the Starts of this frame have run before the first Update. A component
    // enabled too late for the first pass is still unstarted and waits for the next frame.
    for (Component* c : components) {
        if (freed(c))
            continue;
        Node& n = c->GetNode();
        if (n.IsDestroyed() || !c->enabled || !n.ActiveInHierarchy() || !c->_started)
            continue;
        c->Update(dt);
    }
    _scheduler.Tick(dt);
    // After the tick, so nodes destroyed by updates, routines or tweens go in this frame.
    FlushDestroyed();
    _input.EndFrame();
    _scheduler.SetInFrame(false);
    // Must not last into the next frame: a new component may get a freed one's address and would
    // be skipped.
    _freedThisFrame.clear();
    _inFrame = false;
}

void Scene::ForgetButton(const Button& button) {
    // Removes each matching entry, as several pointers may hold the same button.
    std::erase_if(_pressed, [&button](auto& p) { return p.second == &button; });
}

void Scene::QueueDestroy(Node& node) {
    _destroyQueue.push_back(&node);
}

void Scene::ForgetComponents(const Node& node) {
    for (const auto& c : node.Components())
        _freedThisFrame.insert(c.get());
}

void Scene::FlushDestroyed() {
    // Freeing a node may queue more, so it repeats until a pass leaves the queue empty.
    while (!_destroyQueue.empty()) {
        auto queue = std::move(_destroyQueue);
        _destroyQueue.clear();
        // Forget pressed buttons that are going away.
        std::erase_if(_pressed, [](auto& p) { return p.second->GetNode().IsDestroyed(); });
        for (Node* n : queue) {
            // A node whose ancestor is also queued goes with that ancestor.
            bool ancestorQueued = false;
            for (Node* a = n->Parent(); a; a = a->Parent())
                if (std::find(queue.begin(), queue.end(), a) != queue.end())
                    ancestorQueued = true;
            if (!ancestorQueued && n->Parent())
                n->DetachFromParent().reset();
        }
    }
}

void Scene::DispatchButtons() {
    std::erase_if(_pressed, [](auto& p) { return p.second->GetNode().IsDestroyed(); });
    for (const Pointer& p : _input.Pointers()) {
        if (p.pressedThisFrame) {
            if (Node* hit = Raycast(p.position))
                if (auto* b = hit->GetComponentInParent<Button>(); b && b->IsInteractable()) {
                    b->PointerDown();
                    _pressed.emplace_back(p.id, b);
                }
        }
        // Not an else: a tap pressed and released within one frame gets both calls, down first.
        if (p.releasedThisFrame) {
            for (auto it = _pressed.begin(); it != _pressed.end();) {
                if (it->first != p.id) {
                    ++it;
                    continue;
                }
                Button* b = it->second;
                it = _pressed.erase(it);
                Node* hit = Raycast(p.position);
                // True only when the topmost hit belongs to the button that was pressed; a hit on
                // its child, such as a label, counts, while releasing over another button does
                // not.
                const bool over = hit && hit->GetComponentInParent<Button>() == b;
                b->PointerUp(over);
            }
        }
    }
}

// Walks parents before children, so children draw over them. Alpha, layer, blocked and clip are
// passed by value: a change reaches the node's subtree but not its siblings.
void Scene::Collect(const Node& node, const Affine& parent, const Rect& parentRect, float alpha, int layer,
                    bool blocked, std::optional<Rect> clip, std::vector<Drawn>& out) const {
    if (!node.ActiveSelf() || node.IsDestroyed())
        return;
    const bool root = node.Parent() == nullptr;
    const Affine world = parent * (root ? node.LocalMatrix() : node.LocalMatrixIn(parentRect));
    const Rect rect = root ? node.LocalRect() : node.LocalRectIn(parentRect);
    if (auto* g = node.GetComponent<CanvasGroup>()) {
        alpha *= g->alpha;
        blocked = blocked || !g->blocksRaycasts;
    }
    if (node.overrideSorting)
        layer = node.sortOrder;
    if (auto* mask = node.GetComponent<RectMask>(); mask && mask->enabled) {
        // The canvas box around the node's rect (exact for the unrotated lists masks are made for).
        const Vec2 corners[] = {world.Apply(rect.Min()), world.Apply({rect.x + rect.w, rect.y}),
                                world.Apply(rect.Max()), world.Apply({rect.x, rect.y + rect.h})};
        Vec2 lo = corners[0], hi = corners[0];
        for (const Vec2& c : corners) {
            lo = {std::min(lo.x, c.x), std::min(lo.y, c.y)};
            hi = {std::max(hi.x, c.x), std::max(hi.y, c.y)};
        }
        const Rect box{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
        // Nested masks narrow each other. The clip is set before the node's own components are
        // listed, so it cuts them as well as the children.
        clip = clip ? Clip::Intersect(*clip, box) : box;
    }
    for (const auto& c : node.Components())
        if (c->enabled)
            out.push_back({c.get(), &node, world, rect, alpha, layer, out.size(), blocked, clip});
    for (const auto& child : node.Children())
        Collect(*child, world, rect, alpha, layer, blocked, clip, out);
}

std::vector<Scene::Drawn> Scene::DrawOrder() const {
    std::vector<Drawn> out;
    Collect(*_root, Affine{}, Rect{}, 1, 0, false, std::nullopt, out);
    // Stability keeps tree order within a layer: layers 0, 5, 0 become 0, 0, 5 with both zeros in
    // their old order.
    std::stable_sort(out.begin(), out.end(),
                     [](const Drawn& a, const Drawn& b) { return a.layer < b.layer; });
    return out;
}

const std::vector<Scene::Drawn>& Scene::HitOrder() const {
    // A change that does not bump _treeVersion is not seen by hit tests until the next frame or
    // draw.
    if (!_orderValid || _orderFrame != _frame || _orderVersion != _treeVersion) {
        _order = DrawOrder();
        _orderFrame = _frame;
        _orderVersion = _treeVersion;
        _orderValid = true;
    }
    return _order;
}

Node* Scene::Raycast(Vec2 p) const {
    // Between frames (tests, tools) the tree may have been edited in ways it does not report: made afresh.
    std::vector<Drawn> fresh;
    if (!_inFrame)
        fresh = DrawOrder();
    const auto& order = _inFrame ? HitOrder() : fresh;
    // From last drawn to first, so the topmost target wins; entries that are blocked, no target or
    // clipped away at this point let it through to those below.
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        if (it->raycastBlocked || !it->component->IsRaycastTarget() || (it->clip && !it->clip->Contains(p)))
            continue;
        // Testing in the node's own space makes rotated and scaled rects hit exactly.
        const Vec2 local = it->world.Inverse().Apply(p);
        if (it->rect.Contains(local))
            return const_cast<Node*>(it->node);
    }
    return nullptr;
}

void Scene::Draw(Renderer& renderer, Color clear) {
    renderer.SetPixelsPerUnit(PixelsPerUnit());
    renderer.Clear(clear);
    DrawList list(renderer);
    // Made anew even when the cache is valid, since updates may have changed things the tree
    // version does not count.
    _order = DrawOrder();
    // What was drawn is what the next frame's input hits, unless the tree changes before.
    _orderFrame = _frame + 1;
    _orderVersion = _treeVersion;
    _orderValid = true;
    for (const Drawn& d : _order) {
        list.world = d.world;
        list.rect = d.rect;
        list.alpha = d.alpha;
        list.clip = d.clip;
        d.component->Draw(list);
    }
    renderer.EndFrame();
}
