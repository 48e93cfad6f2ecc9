// The top bar: the buttons that follow the screen, the title and the bonus-word flight.
#include "shell/topbar/TopBarViewModel.h"

#include <algorithm>
#include <cctype>

#include "engine/Button.h"
#include "engine/GameAudio.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "engine/Tweens.h"
#include "platform/Log.h"
#include "profile/AccountManager.h"
#include "shell/LayoutHelpers.h"
#include "shell/PopupManager.h"
#include "shell/ScreenManager.h"
#include "shell/topbar/BonusWordButtonViewModel.h"
#include "shell/topbar/EnergyBarViewModel.h"
#include "shell/topbar/GoldBarViewModel.h"
#include "shell/topbar/TopBarButtonStoreViewModel.h"
#include "shell/topbar/TopBarTitleViewModel.h"

// Awake looks up the prefab's nodes and components and wires the three button clicks, then Start
// follows the screen manager's change event to switch the settings and home buttons. Clicks go out
// to the popup and screen managers, while title and bonus-word calls from outside are passed on to
// child view models. A child missing from the prefab leaves a null pointer, so the code that uses
// one checks it first and does nothing without it.
TopBarViewModel* TopBarViewModel::Instance = nullptr;

namespace {
// A missing node and a node without the component give the same log line and the same null, which
// callers have to check.
template <class T>
T* ComponentOf(Node& root, const char* name) {
    Node* n = root.Find(name);
    T* c = n ? n->GetComponent<T>() : nullptr;
    if (!c)
        Log::Errorf("TopBarViewModel: the prefab lacks {}", name);
    return c;
}
}  // namespace

// Clears the pointer only if it still names this bar, so destroying an old bar after a newer one
// has awoken keeps the newer one reachable.
TopBarViewModel::~TopBarViewModel() {
    if (Instance == this)
        Instance = nullptr;
}

// A missing button gives an empty subscription, so Awake can add the result to _clicks without a
// check.
Subscription TopBarViewModel::Click(const char* name, void (TopBarViewModel::*handler)()) {
    auto* button = ComponentOf<Button>(GetNode(), name);
    if (!button)
        return {};
    return button->OnClick.Subscribe([this, handler] { (this->*handler)(); });
}

void TopBarViewModel::Awake() {
    Instance = this;
    Node& node = GetNode();
    _bar = node.Find("Bar");
    settingButton = node.Find("SettingsButton");
    homeButton = node.Find("HomeButton");
    titleViewModel = ComponentOf<TopBarTitleViewModel>(node, "Title");
    storeButtonViewModel = ComponentOf<TopBarButtonStoreViewModel>(node, "StoreButton");
    bonusWordButtonViewModel = ComponentOf<BonusWordButtonViewModel>(node, "BonusWordButton");
    energyBarViewModel = ComponentOf<EnergyBarViewModel>(node, "EnergyBar");
    GoldViewModel = ComponentOf<GoldBarViewModel>(node, "GoldBar");
    _clicks += Click("SettingsButton", &TopBarViewModel::OpenSettingPopup);
    _clicks += Click("StoreButton", &TopBarViewModel::OpenStore);
    _clicks += Click("HomeButton", &TopBarViewModel::BackToHome);
}

void TopBarViewModel::Start() {
    // The bar and the title keep inside the safe area by their prefab's FitSafeArea.
    if (storeButtonViewModel)
        storeButtonViewModel->UpdateSaleTag();
    _screenChanged =
        ScreenManager::Get().OnScreenChanged.Subscribe([this](ScreenType type) { ApplyScreenType(type); });
    // The event alone would leave the buttons as they are until the next change, so the current
    // screen is applied once here.
    ApplyScreenType(ScreenManager::Get().CurrentScreenType());
}

void TopBarViewModel::ApplyScreenType(ScreenType type) {
    if (settingButton)
        settingButton->SetActive(type == ScreenType::SCREEN_HOME);
    if (homeButton)
        homeButton->SetActive(type == ScreenType::SCREEN_GAME);
}

void TopBarViewModel::SetTitle(const std::string& text, bool isAnimate, const std::string& subtitle) {
    if (titleViewModel)
        titleViewModel->SetTitle(text, isAnimate, subtitle);
}

void TopBarViewModel::OpenSettingPopup() {
    PlaySfx(AudioID::BUTTON_CLICK);
    PopupManager::Get().OpenPopup(PopupType::POPUP_SETTING);
}

void TopBarViewModel::OpenStore() {
    PlaySfx(AudioID::BUTTON_CLICK);
    PopupManager::Get().OpenPopup(PopupType::POPUP_STORE);
}

void TopBarViewModel::BackToHome() {
    PlaySfx(AudioID::BUTTON_CLICK);
    ScreenManager::Get().LeaveGameForHome();
}

void TopBarViewModel::ShowBonusWordAnim(const std::string& word, const Text& element) {
    if (!bonusWordButtonViewModel)
        return;
    Node* fly = TransformExtension::InstantiateElement(&GetNode(), &element.GetNode());
    if (!fly)
        return;
    fly->SetWorldPosition(element.GetNode().WorldPosition());
    Text* text = fly->GetComponent<Text>();
    if (text) {
        std::string upper = word;
        // toupper is undefined for negative values other than EOF, so each byte goes through
        // unsigned char first.
        std::transform(upper.begin(), upper.end(), upper.begin(),
                       [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
        text->SetText(upper);
        // Shrinks to two thirds of the source's size, 60 to 40 for example, over the same 0.5
        // seconds as the flight, so both end together.
        Tweens::FontSize(*fly, element.fontSize / 1.5f, BONUS_WORD_FLY_DURATION);
    }
    BonusWordButtonViewModel* jar = bonusWordButtonViewModel;
    // The target is read once, at take-off. The copy is destroyed on arrival, and only then does
    // the jar bounce.
    Tweens::MoveWorld(*fly, jar->GetNode().WorldCenter(), BONUS_WORD_FLY_DURATION)
        .SetEase(Ease::OUT_CUBIC)
        .OnComplete([fly, jar] {
            fly->Destroy();
            jar->PlayBounce();
        });
}

void TopBarViewModel::ShowBonusWordDuplicateAnim() {
    if (bonusWordButtonViewModel)
        bonusWordButtonViewModel->PlayShake();
}
