// Scene-tree node: tree edits, activation, components, destruction and rect-transform geometry.
#include "engine/Node.h"

#include <algorithm>

#include "engine/Scene.h"
#include "engine/Scheduler.h"

namespace {
// Counts the batches alive, nested ones included: a recursive Clone opens one per node, and
// components wake when the count is back at 0.
int g_awakeBatchDepth = 0;
// Bare pointers in order of attachment. The nodes own the components, so a node that dies takes
// its own out of here.
std::vector<Component*> g_awakePending;

void WakeComponent(Component& c, Node& node);
}  // namespace

AwakeBatch::AwakeBatch() {
    ++g_awakeBatchDepth;
}
AwakeBatch::~AwakeBatch() {
    if (--g_awakeBatchDepth > 0)
        return;
    // The list is moved out first, because an Awake may attach components or open a batch of its
    // own, which would change the list under this loop. The depth is 0 by now, so what an Awake
    // attaches outside a batch wakes at once.
    auto pending = std::move(g_awakePending);
    g_awakePending.clear();
    for (Component* c : pending) {
        c->_awoken = true;
        WakeComponent(*c, c->GetNode());
    }
}

namespace {
void WakeComponent(Component& c, Node& node) {
    c.Awake();
    // A component under an inactive node still gets its Awake; its OnEnable comes from
    // PropagateEnable once the node and its ancestors are active.
    if (c.enabled && node.ActiveInHierarchy())
        c.OnEnable();
}
}  // namespace

Node::Node(std::string name) : _name(std::move(name)) {}

Node::~Node() {
    // Children first, then what this node owns; the scheduler forgets this node's tweens and routines.
    _children.clear();
    // Optional: a node may outlive its scene (a prefab loaded for a test or a tool, the scene's own
    // teardown).
    if (Scene::Instance && Scene::Instance->IsInFrame())
        Scene::Instance->ForgetComponents(*this);
    // A node kept past its scene (its scheduler gone with it) has nothing left to end.
    if (Scheduler* scheduler = LiveScheduler())
        scheduler->OnNodeDestroyed(*this);
    // Must come before the components are freed: an entry left behind would make the end of the
    // batch call Awake on freed memory.
    if (!g_awakePending.empty())
        std::erase_if(g_awakePending, [this](Component* c) { return &c->GetNode() == this; });
    _components.clear();
}

Node& Node::AddChild(std::unique_ptr<Node> child, int index) {
    TreeChanged();
    Node& ref = *child;
    // Without a parent the child's own flag decides, so an active child put under an inactive
    // parent goes from true to false and its awoken components get OnDisable.
    const bool wasActive = ref.ActiveInHierarchy();
    child->_parent = this;
    if (index < 0 || index >= static_cast<int>(_children.size()))
        _children.push_back(std::move(child));
    else
        _children.insert(_children.begin() + index, std::move(child));
    const bool nowActive = ref.ActiveInHierarchy();
    if (wasActive != nowActive)
        ref.PropagateEnable(nowActive);
    return ref;
}

Node& Node::CreateChild(std::string name) {
    return AddChild(std::make_unique<Node>(std::move(name)));
}

std::unique_ptr<Node> Node::DetachFromParent() {
    if (!_parent)
        return nullptr;
    // Comes before the unlinking, since the scene is found by climbing to the root and is out of
    // reach once the node is off its tree.
    TreeChanged();
    auto& siblings = _parent->_children;
    auto it = std::find_if(siblings.begin(), siblings.end(), [this](auto& c) { return c.get() == this; });
    std::unique_ptr<Node> self = std::move(*it);
    siblings.erase(it);
    const bool wasActive = ActiveInHierarchy();
    _parent = nullptr;
    // Losing its ancestors can only turn a node from inactive to active, when one of them was
    // switched off.
    if (wasActive != ActiveInHierarchy())
        PropagateEnable(!wasActive);
    return self;
}

void Node::SetParent(Node& newParent, int index) {
    if (&newParent == _parent && index < 0)
        return;
    // A node without a parent yields null here and stays where it is.
    auto self = DetachFromParent();
    if (self)
        newParent.AddChild(std::move(self), index);
}

int Node::SiblingIndex() const {
    if (!_parent)
        return 0;
    const auto& s = _parent->_children;
    for (std::size_t i = 0; i < s.size(); ++i)
        if (s[i].get() == this)
            return static_cast<int>(i);
    return 0;
}

void Node::SetSiblingIndex(int index) {
    if (!_parent)
        return;
    TreeChanged();
    Node& parent = *_parent;
    auto& s = parent._children;
    const int from = SiblingIndex();
    auto self = std::move(s[from]);
    s.erase(s.begin() + from);
    // Places are counted with this node already taken out: in A, B, C, moving A to 1 gives B, A,
    // C, and 10 is held at 2, the last place.
    index = std::clamp(index, 0, static_cast<int>(s.size()));
    s.insert(s.begin() + index, std::move(self));
}

Node* Node::Find(std::string_view path) {
    const auto slash = path.find('/');
    if (slash != std::string_view::npos) {
        // The first match for the head of the path is final: if two nodes are named a and only the
        // second has a b below it, "a/b" gives null.
        Node* first = Find(path.substr(0, slash));
        return first ? first->Find(path.substr(slash + 1)) : nullptr;
    }
    // Direct children are tried before deeper nodes; one waiting for destruction is passed over
    // with its whole subtree.
    for (auto& c : _children)
        if (!c->_destroyPending && c->_name == path)
            return c.get();
    for (auto& c : _children)
        if (!c->_destroyPending)
            if (Node* n = c->Find(path))
                return n;
    return nullptr;
}

Node* Node::Root() {
    Node* n = this;
    while (n->_parent)
        n = n->_parent;
    return n;
}

Scene* Node::GetScene() {
    return Root()->_scene;
}

Scheduler* Node::GetScheduler() {
    if (Scene* scene = GetScene())
        return &scene->GetScheduler();
    return LiveScheduler();
}

Scheduler* Node::LiveScheduler() const {
    // One scheduler runs at a time, so the running one is the only one that can still be alive.
    Scheduler* running = Scheduler::Instance;
    // _scheduler may point to a scheduler that is gone, so it is compared and not followed. The
    // serial tells a new scheduler at the same address from the old one.
    return running && running == _scheduler && running->Serial() == _schedulerSerial ? running : nullptr;
}

void Node::TreeChanged() {
    if (Scene* scene = GetScene())
        scene->OnTreeChanged();
}

void Node::Remember(Scheduler& scheduler, ScheduleId id, bool routine) {
    // Ids mean something only to the scheduler that gave them out, so the lists start afresh when
    // another one takes over.
    if (_scheduler != &scheduler || _schedulerSerial != scheduler.Serial()) {
        _tweenIds.clear();
        _routineIds.clear();
        _scheduler = &scheduler;
        _schedulerSerial = scheduler.Serial();
    }
    auto& ids = routine ? _routineIds : _tweenIds;
    // Ids of entries that ended are dropped whenever the list would grow, so it stays as long as what runs.
    if (ids.size() == ids.capacity() && !ids.empty())
        std::erase_if(
            ids, [&](ScheduleId i) { return routine ? !scheduler.GetRoutine(i) : !scheduler.GetTween(i); });
    ids.push_back(id);
}

bool Node::ActiveInHierarchy() const {
    for (const Node* n = this; n; n = n->_parent)
        if (!n->_active)
            return false;
    return true;
}

void Node::SetActive(bool active) {
    if (_active == active)
        return;
    TreeChanged();
    // Under an inactive ancestor both answers are false: the flag changes and no component is
    // told.
    const bool before = ActiveInHierarchy();
    _active = active;
    const bool after = ActiveInHierarchy();
    if (before != after)
        PropagateEnable(after);
}

void Node::PropagateEnable(bool enable) {
    // Indexed, with the size read anew at each step, because OnEnable or OnDisable may add
    // components and move the vector's storage.
    for (std::size_t i = 0; i < _components.size(); ++i) {
        Component& c = *_components[i];
        // A component still waiting for its Awake is left alone; WakeComponent decides on its
        // OnEnable later.
        if (!c._awoken || !c.enabled)
            continue;
        if (enable)
            c.OnEnable();
        else
            c.OnDisable();
    }
    // A child switched off by its own flag was inactive before and stays so, hence nothing changes
    // below it.
    for (std::size_t i = 0; i < _children.size(); ++i)
        if (_children[i]->_active)
            _children[i]->PropagateEnable(enable);
}

Component& Node::AttachComponent(std::unique_ptr<Component> component) {
    Component& ref = *component;
    // The node is set and the component stored before it wakes, so its Awake can already use
    // GetNode and GetComponent.
    ref._node = this;
    TreeChanged();
    _components.push_back(std::move(component));
    if (g_awakeBatchDepth > 0) {
        g_awakePending.push_back(&ref);
    } else {
        ref._awoken = true;
        WakeComponent(ref, *this);
    }
    return ref;
}

void Node::Destroy() {
    if (_destroyPending)
        return;
    TreeChanged();
    Scene* scene = GetScene();
    if (!scene)
        scene = Scene::Instance;  // a node off the tree still waits for the end of a running frame
    // Inside a frame the node is disabled and marked now but handed to the scene's queue, so code
    // still running on it keeps a live object.
    if (scene && scene->IsInFrame()) {
        MarkDestroyed();
        scene->QueueDestroy(*this);
        return;
    }
    MarkDestroyed();
    // Frees this node, so nothing may touch its members afterwards. A node without a parent is
    // left marked for its owner to free.
    if (_parent)
        DetachFromParent().reset();
}

void Node::MarkDestroyed() {
    // OnDisable runs before the marking and before the scheduler is told, so what it starts on
    // these nodes is still covered by the walk below.
    if (ActiveInHierarchy())
        PropagateEnable(false);
    Walk([](Node& n) {
        n._destroyPending = true;
        if (Scheduler* scheduler = n.LiveScheduler())
            scheduler->OnNodeDestroyed(n);
    });
}

std::unique_ptr<Node> Node::Clone() const {
    // The inner Clone calls nest in this batch, so the copy wakes when the outermost one ends:
    // whole, but not yet under a parent unless the caller holds a batch too. Components whose
    // CloneFor gives null are left out, and so are running tweens and routines.
    AwakeBatch batch;
    auto copy = std::make_unique<Node>(_name);
    copy->rect = rect;
    copy->overrideSorting = overrideSorting;
    copy->sortOrder = sortOrder;
    copy->_active = _active;
    for (const auto& c : _components)
        if (auto cc = c->CloneFor(*copy)) {
            cc->enabled = c->enabled;
            copy->AttachComponent(std::move(cc));
        }
    for (const auto& child : _children)
        if (!child->_destroyPending)
            copy->AddChild(child->Clone());
    return copy;
}

RoutineHandle Node::StartRoutine(Routine routine) {
    return Scheduler::Of(*this).Start(*this, std::move(routine));
}

void Node::StopAllRoutines() {
    if (Scheduler* scheduler = LiveScheduler())
        scheduler->StopRoutines(*this);
}

// ---------------------------------------------------------------- geometry

Rect Node::ParentRect() const {
    if (!_parent)
        return {0, 0, 0, 0};
    return _parent->LocalRect();
}

Vec2 Node::RectSize() const {
    if (!_parent)
        return rect.sizeDelta;
    const Rect r = LocalRectIn(ParentRect());
    return {r.w, r.h};
}

Rect Node::LocalRect() const {
    return _parent ? LocalRectIn(ParentRect())
                   : Rect{-rect.pivot.x * rect.sizeDelta.x, -rect.pivot.y * rect.sizeDelta.y,
                          rect.sizeDelta.x, rect.sizeDelta.y};
}

Rect Node::LocalRectIn(const Rect& p) const {
    // With equal anchors the size is sizeDelta alone. Stretched from 0 to 1 in a parent 400 wide,
    // a sizeDelta of -20 gives 380, and a pivot of 0.5 puts the left edge at -190.
    const Vec2 size =
        Vec2{(rect.anchorMax.x - rect.anchorMin.x) * p.w, (rect.anchorMax.y - rect.anchorMin.y) * p.h} +
        rect.sizeDelta;
    return {-rect.pivot.x * size.x, -rect.pivot.y * size.y, size.x, size.y};
}

Affine Node::LocalMatrix() const {
    return _parent ? LocalMatrixIn(ParentRect())
                   : Affine::Make(rect.anchoredPosition, rect.rotation, rect.scale);
}

Affine Node::LocalMatrixIn(const Rect& p) const {
    const Vec2 aMin{p.x + rect.anchorMin.x * p.w, p.y + rect.anchorMin.y * p.h};
    const Vec2 aMax{p.x + rect.anchorMax.x * p.w, p.y + rect.anchorMax.y * p.h};
    // The pivot picks a point between the anchors. With p.x -200, p.w 400 and anchors 0.25 and
    // 0.75, they lie at -100 and 100; pivot 0.5 gives 0, pivot 0 gives -100, and anchoredPosition
    // is added to that.
    const Vec2 position = aMin + (aMax - aMin) * rect.pivot + rect.anchoredPosition;
    return Affine::Make(position, rect.rotation, rect.scale);
}

Affine Node::WorldMatrix() const {
    Affine m = LocalMatrix();
    // The parent goes on the left, as the right factor applies to the point first. LocalMatrix
    // climbs to the root again for the parent's rect, so the cost grows with the square of the
    // depth.
    for (const Node* n = _parent; n; n = n->_parent)
        m = n->LocalMatrix() * m;
    return m;
}

Vec2 Node::WorldPosition() const {
    return WorldMatrix().Apply({0, 0});
}
Vec2 Node::WorldCenter() const {
    return WorldMatrix().Apply(LocalRect().Center());
}

void Node::SetWorldPosition(Vec2 world) {
    const Vec2 current = WorldPosition();
    if (!_parent) {
        rect.anchoredPosition += world - current;
        return;
    }
    const Affine parentInverse = _parent->WorldMatrix().Inverse();
    // A move has no origin, so the inverse is applied without its translation: under a parent
    // scaled by 2, 10 canvas units become 5. A parent scaled to 0 has an all-zero inverse, and the
    // node stays put.
    const Vec2 delta = parentInverse.ApplyVector(world - current);
    rect.anchoredPosition += delta;
}

bool Node::ContainsWorldPoint(Vec2 world) const {
    const Vec2 local = WorldMatrix().Inverse().Apply(world);
    return LocalRect().Contains(local);
}

Vec2 Node::LossyScale() const {
    const Affine m = WorldMatrix();
    // These are axis lengths, so a mirrored scale of -1 comes out as 1.
    return {m.ScaleX(), m.ScaleY()};
}
