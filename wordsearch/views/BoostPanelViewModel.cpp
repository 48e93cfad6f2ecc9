// The boost row: entrance and exit of its buttons, placement under the board, and the boost forwarding.
#include "wordsearch/views/BoostPanelViewModel.h"

#include "engine/Node.h"
#include "engine/Prefab.h"
#include "engine/Scene.h"
#include "engine/Tweens.h"
#include "shell/boosts/BoostPanelHost.h"
#include "wordsearch/views/BoostItemViewModel.h"

// Collects the boost buttons among its child nodes, places them as one row and staggers their
// entrances and exits. Awake must run before Init, because Init notifies the buttons that Awake
// gathered, and each button reaches the panel through the back pointer set there. A boost request
// goes through UseBoost to the game view given to Init and its result code comes back unchanged;
// without a game view the answer is LOCKED.
void BoostPanelViewModel::Configure(const Json& data) {
    _spacing = PrefabRead::Float(data, "spacing", _spacing);
}

void BoostPanelViewModel::Awake() {
    Node& node = GetNode();
    for (const auto& child : node.Children())
        if (auto* button = child->GetComponent<BoostItemViewModel>()) {
            button->boostViewModel = this;
            _buttons.push_back(button);
        }
    node.rect.scale = {0, 0};  // hidden until the board is in
}

void BoostPanelViewModel::Init(IBoostGameView* gameViewModel, IBoostPanelHost* host) {
    _gameViewModel = gameViewModel;
    _host = host;
    for (auto* b : _buttons)
        b->OnPanelInit();
}

// Widths are summed first so the row can start at minus its total and end at x = 0, the right
// edge. Two buttons 100 wide with spacing 24 give 224, so their centres land at -174 and -50.
void BoostPanelViewModel::LayOut() {
    // One row ending at the panel's right edge, in display order.
    float width = 0;
    for (auto* b : _buttons)
        width += b->GetNode().rect.sizeDelta.x;
    // The size is unsigned, so size() - 1 on an empty row would wrap to a huge gap count.
    if (_buttons.empty())
        return;
    width += _spacing * static_cast<float>(_buttons.size() - 1);
    float x = -width;
    for (auto* b : _buttons) {
        Node& n = b->GetNode();
        n.rect.anchorMin = n.rect.anchorMax = {1, 0.5f};
        n.rect.pivot = {0.5f, 0.5f};
        n.rect.anchoredPosition = {x + n.rect.sizeDelta.x / 2, 0};
        x += n.rect.sizeDelta.x + _spacing;
    }
}

void BoostPanelViewModel::TransitionIn(const Node* anchorRectTransform) {
    Node& node = GetNode();
    node.rect.scale = {1, 1};
    if (anchorRectTransform) {
        // The anchor's bottom-right corner in canvas units (y grows downwards).
        const Rect r = anchorRectTransform->LocalRect();
        const Vec2 corner = anchorRectTransform->WorldMatrix().Apply({r.x + r.w, r.y + r.h});
        // With y growing downwards this pivot is the row's top-right corner, and SetWorldPosition
        // then puts that corner at the offset point.
        node.rect.pivot = {1, 0};
        node.SetWorldPosition(corner + ANCHOR_OFFSET);
    }
    LayOut();
    for (std::size_t i = 0; i < _buttons.size(); ++i)
        _buttons[i]->TransitionIn(static_cast<float>(i) * BUTTON_IN_STAGGER);
    // Drops a completion still pending from an earlier entrance, so the event is not raised twice.
    // Three buttons start at 0, 0.2 and 0.4 s, and the event follows at 0.6 s.
    Tweens::Kill(node);
    Tweens::Delay(node, static_cast<float>(_buttons.size()) * BUTTON_IN_STAGGER,
                  [this] { OnBoostViewTransitionInComplete(); });
}

void BoostPanelViewModel::TransitionOut() {
    Tweens::Kill(GetNode());  // an entrance still running must not report itself complete
    for (std::size_t i = 0; i < _buttons.size(); ++i)
        _buttons[i]->TransitionOut(static_cast<float>(i) * BUTTON_IN_STAGGER);
}

BoostItemViewModel* BoostPanelViewModel::GetBoostViewMode(CommodityType type) const {
    for (auto* b : _buttons)
        if (b->type == type)
            return b;
    return nullptr;
}

UseBoostErrorCode BoostPanelViewModel::UseHintBoost() {
    return _gameViewModel ? _gameViewModel->UseHintBoost() : UseBoostErrorCode::LOCKED;
}
UseBoostErrorCode BoostPanelViewModel::UseClearBoost() {
    return _gameViewModel ? _gameViewModel->UseClearBoost() : UseBoostErrorCode::LOCKED;
}
UseBoostErrorCode BoostPanelViewModel::UseShuffleBoost() {
    return _gameViewModel ? _gameViewModel->UseShuffleBoost() : UseBoostErrorCode::LOCKED;
}

UseBoostErrorCode BoostPanelViewModel::UseBoost(CommodityType type) {
    switch (type) {
        case CommodityType::BOOST_HINT:
            return UseHintBoost();
        case CommodityType::BOOST_CLEAR:
            return UseClearBoost();
        case CommodityType::BOOST_SHUFFLE:
            return UseShuffleBoost();
        default:
            return UseBoostErrorCode::LOCKED;
    }
}

bool BoostPanelViewModel::TryBeginTap() {
    const std::uint64_t frame = Scene::Get().FrameCount();
    // The optional is empty until the first tap, so a tap on frame 0 is still accepted.
    if (_lastTapFrame == frame)
        return false;
    _lastTapFrame = frame;
    return true;
}
