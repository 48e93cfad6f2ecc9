// One boost button of the boost panel: its lock, the count held or the coin price, and the tap that checks
// the lock and the player's means before asking the game view to apply the boost.
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Scheduler.h"
#include "foundation/Enums.h"
#include "foundation/Event.h"
#include "foundation/Json.h"

class BoostPanelViewModel;
class CanvasGroup;
class Image;
class Node;
class Text;

class BoostItemViewModel : public Component {
public:
    static constexpr Vec2 TRANSITION_IN_SCALE{0.4f, 0.4f};
    static constexpr Color BACKGROUND_UNLOCK_COLOR{0.9882353f, 0.32156864f, 0.57254905f, 1};
    static constexpr Color BACKGROUND_LOCK_COLOR{0.5f, 0.5f, 0.5f, 1};
    static constexpr Color QUANTITY_UNLOCK_COLOR{0.35686275f, 0.48235294f, 0.9137255f, 1};
    static constexpr float BACKGROUND_IN_DURATION = 0.2f;

    // Prefab fields: "boostType" (a CommodityType name) and "gameType" (a GameType name).
    void Configure(const Json& data);

    CommodityType type = CommodityType::BOOST_HINT;
    GameType gameType = GameType::WORD_SEARCH;
    BoostPanelViewModel* boostViewModel = nullptr;  // non-owning: the row above this button

    // The lock rule (the player's level of this button's game type) and the means rule (one held, or the
    // price in coins).
    bool IsUnlocked() const;
    bool HasResourceToUseBoost() const;

    virtual void UpdateUI(bool isUnlocked);
    virtual void UpdateCostUI();
    virtual void OnClick();
    // The panel got its game view and host (a new level).
    virtual void OnPanelInit() {}
    // A reward token landed on this button.
    void OnCollisionEvent() { UpdateCostUI(); }

    void TransitionIn(float delay);
    void TransitionOut(float delay);

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

protected:
    // Set-up when first shown, and the refresh when enabled.
    virtual void Setup();
    virtual void Refresh();
    void ShowToast(const char* titleKey, const char* textKey);
    void ShowLockedToast();

    Image* boostIcon = nullptr;  // non-owning: components of this button's nodes
    Node* lockIcon = nullptr;
    Image* backgroundImage = nullptr;
    Image* quantityBackgroundImage = nullptr;
    Text* boostQuantityText = nullptr;
    Node* boostQuantityGo = nullptr;
    Node* goldCostView = nullptr;
    Text* goldText = nullptr;
    CanvasGroup* canvasGroup = nullptr;
    bool _locked = false;

private:
    Subscription _click;
    Subscription _commodityChange;
    bool _setUp = false;
};
