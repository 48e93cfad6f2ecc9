// The top bar over both screens for the whole run: energy with its refill countdown, coins, the bonus-word
// jar, the store with its sale tag, the settings button at home or the home button in a game, and the
// level title.
#pragma once

#include <string>

#include "engine/Component.h"
#include "foundation/Enums.h"
#include "foundation/Event.h"
#include "platform/Required.h"

class BonusWordButtonViewModel;
class Button;
class EnergyBarViewModel;
class GoldBarViewModel;
class Text;
class TopBarButtonStoreViewModel;
class TopBarTitleViewModel;

class TopBarViewModel final : public Component {
public:
    static constexpr float BONUS_WORD_FLY_DURATION = 0.5f;

    static TopBarViewModel* Instance;

    static TopBarViewModel& Get() { return RequireInstance(Instance, "TopBarViewModel"); }

    void SetTitle(const std::string& text, bool isAnimate, const std::string& subtitle = {});
    // Flies a copy of `element` showing `word` in capitals into the bonus-word jar, which bounces on arrival.
    void ShowBonusWordAnim(const std::string& word, const Text& element);
    // A bonus word found again: the jar shakes.
    void ShowBonusWordDuplicateAnim();
    void OpenSettingPopup();
    void OpenStore();
    void BackToHome();

    TopBarTitleViewModel* titleViewModel = nullptr;  // non-owning: components of this prefab
    TopBarButtonStoreViewModel* storeButtonViewModel = nullptr;
    BonusWordButtonViewModel* bonusWordButtonViewModel = nullptr;
    EnergyBarViewModel* energyBarViewModel = nullptr;
    GoldBarViewModel* GoldViewModel = nullptr;

    void Awake() override;
    void Start() override;
    ~TopBarViewModel() override;

private:
    void ApplyScreenType(ScreenType type);
    Subscription Click(const char* name, void (TopBarViewModel::*handler)());

    Node* settingButton = nullptr;  // non-owning: nodes of this prefab
    Node* homeButton = nullptr;
    Node* _bar = nullptr;
    Subscription _screenChanged;
    SubscriptionBag _clicks;
};
