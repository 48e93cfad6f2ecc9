// The row of boost buttons below the board: hint, clear (and shuffle in the word-stack game) and the coin
// advertisement. It forwards a tapped boost to the game view and lays its buttons out in one row.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "foundation/Enums.h"
#include "foundation/Event.h"
#include "foundation/Json.h"

class BoostItemViewModel;
class IBoostGameView;
class IBoostPanelHost;
class Node;

class BoostPanelViewModel final : public Component {
public:
    static constexpr float BUTTON_IN_STAGGER = 0.2f;  // between the entrances of two buttons
    // The row sits this far right of and below the anchor's bottom-right corner.
    static constexpr Vec2 ANCHOR_OFFSET{16, 16};

    // Raised once the last button has started its entrance.
    Event<> OnBoostViewTransitionInComplete;

    void Configure(const Json& data);

    // The game view the boosts act on and the shell around it; set at every level start, neither owned.
    void Init(IBoostGameView* gameViewModel, IBoostPanelHost* host);
    IBoostPanelHost* Host() const { return _host; }

    // Shows the row; with an anchor (the board) it is placed at the anchor's bottom-right corner.
    void TransitionIn(const Node* anchorRectTransform);
    void TransitionOut();
    // The first button of that boost type, or none.
    BoostItemViewModel* GetBoostViewMode(CommodityType type) const;
    const std::vector<BoostItemViewModel*>& Buttons() const { return _buttons; }

    UseBoostErrorCode UseHintBoost();
    UseBoostErrorCode UseClearBoost();
    UseBoostErrorCode UseShuffleBoost();
    UseBoostErrorCode UseBoost(CommodityType type);

    // A button tap may act only once per frame: a second finger on another button in the same frame is
    // ignored, so one touch never starts two boosts.
    bool TryBeginTap();

    void Awake() override;

private:
    void LayOut();

    std::vector<BoostItemViewModel*> _buttons;  // non-owning: components of child nodes, in display order
    IBoostGameView* _gameViewModel = nullptr;   // non-owning: the game view outlives its level
    IBoostPanelHost* _host = nullptr;           // non-owning: the game screen
    float _spacing = 24;
    std::optional<std::uint64_t> _lastTapFrame;
};
