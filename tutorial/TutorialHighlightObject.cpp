// Lifting an element above the dim layer with its own sort layer, and putting it back.
#include "tutorial/TutorialHighlightObject.h"

#include <algorithm>
#include <memory>

#include "engine/Button.h"
#include "engine/Node.h"
#include "tutorial/TutorialManager.h"

namespace {
bool HasRaycastTarget(const Node& node) {
    return std::ranges::any_of(node.Components(),
                               [](const auto& c) { return c->enabled && c->IsRaycastTarget(); });
}

// The first shown, enabled button below the element (not on it), in tree order.
Button* ButtonInside(const Node& node) {
    Button* found = nullptr;
    for (const auto& child : node.Children())
        child->Walk([&](Node& n) {
            if (found || !n.ActiveInHierarchy())
                return;
            if (auto* b = n.GetComponent<Button>(); b && b->enabled)
                found = b;
        });
    return found;
}

// The engine cannot take a component off a node; a disabled one takes no part in drawing, hits or taps.
void RemoveComponent(Component* component) {
    if (component)
        component->enabled = false;
}
// A component of this type that an earlier highlight switched off, switched on again.
template <class T>
T* Reused(Node& node) {
    for (const auto& c : node.Components())
        if (auto* t = dynamic_cast<T*>(c.get()); t && !t->enabled) {
            t->enabled = true;
            return t;
        }
    return nullptr;
}
}  // namespace

void TutorialHighlightObject::Init(const TutorialHighlightData& data, int index,
                                   std::function<void()> callback) {
    Node& node = GetNode();
    tutorialHighlightData = data;
    clickCallback = std::move(callback);
    _restored = false;
    if (node.overrideSorting) {
        cacheSorting = node.sortOrder;
    } else {
        cacheSorting = NO_CACHE;
        node.overrideSorting = true;
        _addedLayer = true;
    }
    node.sortOrder = TUTORIAL_HIGHLIGHT_SORT + index;
    if (!data.clickable)
        return;
    if (!HasRaycastTarget(node)) {
        raycaster = Reused<TutorialHitArea>(node);
        if (!raycaster)
            raycaster = &node.AddComponent<TutorialHitArea>();
    }
    // A tap on the element reaches the nearest button above it; an element whose own button sits inside it
    // (a prefab's wrapper) is tapped through that one; only an element with neither gets one (the one an
    // earlier highlight left switched off, when there is one: taps find the first button).
    Button* button = node.GetComponentInParent<Button>();
    if (!button || (!button->enabled && &button->GetNode() == &node))
        if (Button* inner = ButtonInside(node))
            button = inner;
    if (button && !button->enabled && &button->GetNode() == &node) {
        button->enabled = true;
        _addedButton = button;
    } else if (!button) {
        button = &node.AddComponent<Button>();
        button->pressedScale = 1;
        _addedButton = button;
    }
    _click = button->OnClick.Subscribe([this] {
        if (clickCallback)
            clickCallback();
    });
}

void TutorialHighlightObject::AlsoContinueOnItsArea() {
    Node& node = GetNode();
    if (_restored || _addedButton || node.GetComponentInParent<Button>())
        return;  // its own button (or one above it) takes every tap on it already
    Button* area = Reused<Button>(node);
    if (!area) {
        area = &node.AddComponent<Button>();
        area->pressedScale = 1;
    }
    _addedButton = area;
    _areaClick = area->OnClick.Subscribe([this] {
        if (clickCallback)
            clickCallback();
    });
}

bool TutorialHighlightObject::HasOwnButton(const Node& node) {
    const auto* own = node.GetComponent<Button>();
    return (own && own->enabled) || ButtonInside(node);
}

void TutorialHighlightObject::PassTapsThrough() {
    if (_passGroup || _restored)
        return;
    Node& node = GetNode();
    // The first group of the node is the one the hit test reads.
    _passGroup = node.GetComponent<CanvasGroup>();
    if (!_passGroup) {
        if (!_addedGroup)
            _addedGroup = &node.AddComponent<CanvasGroup>();
        _passGroup = _addedGroup;
    }
    _cachedBlocksRaycasts = _passGroup == _addedGroup ? true : _passGroup->blocksRaycasts;
    _passGroup->blocksRaycasts = false;
}

bool TutorialHighlightObject::CanBeTapped() const {
    const Node& node = GetNode();
    if (node.IsDestroyed() || !node.ActiveInHierarchy() || !_click.Active())
        return false;
    // Found again each time: the button inside may have gone since the step began.
    Button* button = node.GetComponentInParent<Button>();
    if (!button || !button->enabled)
        button = ButtonInside(node);
    return button && button->enabled && button->IsInteractable();
}

void TutorialHighlightObject::Restore() {
    if (_restored)
        return;
    _restored = true;
    Node& node = GetNode();
    _click.Reset();
    _areaClick.Reset();
    if (raycaster)
        RemoveComponent(raycaster);
    if (_addedButton)
        RemoveComponent(_addedButton);
    raycaster = nullptr;
    _addedButton = nullptr;
    if (_passGroup)
        _passGroup->blocksRaycasts = _cachedBlocksRaycasts;
    _passGroup = nullptr;
    if (_addedLayer) {
        node.overrideSorting = false;
        node.sortOrder = 0;
    } else {
        node.sortOrder = cacheSorting;
    }
    _addedLayer = false;
    enabled = false;
}

TutorialHighlightObject::~TutorialHighlightObject() {
    _click.Reset();
    _areaClick.Reset();
    TutorialManager::Get().ForgetHighlight(this);
}
