// Scene-tree node: a name, a rect transform, an active flag, sort layer, owned children and components.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/ScheduleId.h"

// Anchors, pivot and size as fractions of the parent rect; positions in canvas units (y down),
// rotation in degrees clockwise.
struct RectTransform {
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{0, 0};
    Vec2 sizeDelta{100, 100};
    Vec2 scale{1, 1};
    float rotation = 0;

    void Stretch() {
        anchorMin = {0, 0};
        anchorMax = {1, 1};
        sizeDelta = {0, 0};
        anchoredPosition = {0, 0};
    }
};

class Routine;
class RoutineHandle;
class Scene;
class Scheduler;

// While one lives, components attached to nodes wait for their Awake until it ends (a prefab is built whole
// before any of its components wakes).
class AwakeBatch final {
public:
    AwakeBatch();
    ~AwakeBatch();
    AwakeBatch(const AwakeBatch&) = delete;
    AwakeBatch& operator=(const AwakeBatch&) = delete;
};

class Node final {
public:
    explicit Node(std::string name = "Node");
    ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }

    RectTransform rect;
    // Sort layer: a node that overrides sorting draws its subtree in the layer `sortOrder` (layers draw in
    // ascending order, the base layer is 0), above everything of lower layers.
    bool overrideSorting = false;
    int sortOrder = 0;

    // ---- tree
    Node* Parent() const { return _parent; }
    Node& AddChild(std::unique_ptr<Node> child, int index = -1);
    Node& CreateChild(std::string name);
    std::unique_ptr<Node> DetachFromParent();
    // Moves this node under another parent (keeps its local rect transform).
    void SetParent(Node& newParent, int index = -1);
    const std::vector<std::unique_ptr<Node>>& Children() const { return _children; }
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    // Depth-first search of the descendants (not this node) by name; a path "a/b" walks by names.
    Node* Find(std::string_view nameOrPath);
    Node* Root();
    // The scene whose tree this node is in, or null.
    Scene* GetScene();
    // The scheduler of its scene; off the scene, the one that runs its tweens and routines (or null).
    Scheduler* GetScheduler();

    // ---- active state
    bool ActiveSelf() const { return _active; }
    bool ActiveInHierarchy() const;
    void SetActive(bool active);

    // ---- components
    template <class T, class... A>
    T& AddComponent(A&&... args) {
        auto c = std::make_unique<T>(std::forward<A>(args)...);
        T& ref = *c;
        AttachComponent(std::move(c));
        return ref;
    }
    Component& AttachComponent(std::unique_ptr<Component> component);
    template <class T>
    T* GetComponent() const {
        for (const auto& c : _components)
            if (auto* t = dynamic_cast<T*>(c.get()))
                return t;
        return nullptr;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const Node* n = this; n; n = n->_parent)
            if (auto* t = n->GetComponent<T>())
                return t;
        return nullptr;
    }
    template <class T>
    T* GetComponentInChildren() const {
        if (auto* t = GetComponent<T>())
            return t;
        for (const auto& child : _children)
            if (auto* t = child->GetComponentInChildren<T>())
                return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }

    // Destroyed at the end of the frame (or at once when no scene runs): its subtree, components, tweens,
    // routines and their subscriptions go with it.
    void Destroy();
    bool IsDestroyed() const { return _destroyPending; }

    // A deep copy of the subtree with every copyable component.
    std::unique_ptr<Node> Clone() const;

    // ---- routines owned by this node; they stop when the node is destroyed
    RoutineHandle StartRoutine(Routine routine);
    void StopAllRoutines();

    // ---- geometry
    Vec2 RectSize() const;       // size of the rect in its own units
    Rect LocalRect() const;      // rect around the pivot, in local units
    Affine LocalMatrix() const;  // into the parent's local space
    // The same, given the parent's LocalRect (a walk down the tree passes it on instead of climbing back).
    Rect LocalRectIn(const Rect& parentRect) const;
    Affine LocalMatrixIn(const Rect& parentRect) const;
    Affine WorldMatrix() const;         // into canvas units
    Vec2 WorldPosition() const;         // the pivot in canvas units
    Vec2 WorldCenter() const;           // centre of the rect in canvas units
    void SetWorldPosition(Vec2 world);  // moves the pivot there
    bool ContainsWorldPoint(Vec2 world) const;
    // Uniform world scale (parent scales times own).
    Vec2 LossyScale() const;

    // Runs `fn` for this node and every descendant in tree order.
    template <class F>
    void Walk(F&& fn) {
        fn(*this);
        for (std::size_t i = 0; i < _children.size(); ++i)
            _children[i]->Walk(fn);
    }

private:
    friend class Scene;
    friend class Scheduler;
    void PropagateEnable(bool enable);
    void MarkDestroyed();
    Rect ParentRect() const;
    // The tree changed under the scene: its cached drawing order is stale.
    void TreeChanged();
    // The scheduler keeps the ids of this node's tweens and routines here, so the node ends them itself.
    void Remember(Scheduler& scheduler, ScheduleId id, bool routine);
    // The scheduler holding this node's ids, if it still runs.
    Scheduler* LiveScheduler() const;

    std::string _name;
    Scene* _scene = nullptr;          // non-owning; set on the root of a scene only
    Node* _parent = nullptr;          // non-owning; the parent owns this node
    Scheduler* _scheduler = nullptr;  // non-owning; where the ids below live (see LiveScheduler)
    std::uint64_t _schedulerSerial = 0;
    std::vector<ScheduleId> _tweenIds;
    std::vector<ScheduleId> _routineIds;
    bool _active = true;
    bool _destroyPending = false;
    std::vector<std::unique_ptr<Node>> _children;
    std::vector<std::unique_ptr<Component>> _components;
};
