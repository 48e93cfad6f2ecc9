// Base of every behaviour attached to a node: life-cycle hooks called by the scene, and cloning for copies.
#pragma once

#include <memory>

class Node;
class DrawList;

class Component {
public:
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    Node& GetNode() const { return *_node; }

    // Called once when the component joins its node (for a prefab: once the whole tree is built).
    virtual void Awake() {}
    // Called before the first Update of an active component.
    virtual void Start() {}
    virtual void Update(float /*dt*/) {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    // Drawable components append their shapes; drawing never changes state.
    virtual void Draw(DrawList& /*list*/) const {}
    virtual bool IsRaycastTarget() const { return false; }
    // Whether a touch on this target beside a small button inside its node may go to that button (the
    // fingertip touch area of Scene::Raycast); a target that stands for its whole node says no.
    virtual bool LendsTouchesToButtons() const { return true; }
    // A copy for a cloned node; nullptr when the component cannot be copied (it is then left out).
    virtual std::unique_ptr<Component> CloneFor(Node& /*owner*/) const { return nullptr; }

    bool enabled = true;

protected:
    Component() = default;

private:
    friend class Node;
    friend class AwakeBatch;
    friend class Scene;
    Node* _node = nullptr;  // the owning node; a component never outlives it
    bool _started = false;
    bool _awoken = false;
};

// Copyable component types get their CloneFor from this helper.
template <class Derived>
class CopyableComponent : public Component {
public:
    std::unique_ptr<Component> CloneFor(Node&) const override {
        auto copy = std::make_unique<Derived>();
        static_cast<Derived&>(*copy).CopyFrom(static_cast<const Derived&>(*this));
        return copy;
    }
};
