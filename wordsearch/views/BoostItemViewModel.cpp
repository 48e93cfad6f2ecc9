// A boost button: lock and price display, entrance and exit, and the checks of a tap.
#include "wordsearch/views/BoostItemViewModel.h"

#include <fmt/format.h>

#include "engine/Button.h"
#include "engine/CanvasGroup.h"
#include "engine/GameAudio.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Prefab.h"
#include "engine/Text.h"
#include "engine/Tweens.h"
#include "foundation/Utils.h"
#include "platform/Log.h"
#include "profile/AccountManager.h"
#include "profile/InventoryManager.h"
#include "profile/NewPlayerInventory.h"
#include "shell/boosts/BoostPanelHost.h"
#include "wordsearch/views/BoostPanelViewModel.h"

namespace {
// Runs one boost button, from reading its type out of the prefab data to handling a tap. Awake
// looks up the child nodes and hooks the click, and Start runs Setup once, which subscribes to
// inventory changes. Every redraw goes through Refresh or UpdateCostUI, which choose between a
// lock, a held count and a coin price. A tap first asks the owning panel for permission, then
// checks the lock and the resources, and only then has the panel use the boost; most refusals end
// in a toast shown by the panel's host. ParseEnum compares names over the values 0 to N - 1 and
// returns the fallback when none matches.
template <class E, int N>
E ParseEnum(const std::string& name, E fallback) {
    for (int v = 0; v < N; ++v)
        if (EnumName(static_cast<E>(v)) == name)
            return static_cast<E>(v);
    return fallback;
}

// A localised format with one argument; a text that does not fit is shown as it is.
std::string FormatOne(const std::string& format, std::int32_t value) {
    try {
        // The format is known only at run time, so a mismatch throws here instead of failing to
        // compile. "Level {}" with 5 gives "Level 5"; a text without a placeholder passes through
        // unchanged, since fmt ignores surplus arguments.
        return fmt::format(fmt::runtime(format), value);
    } catch (const fmt::format_error&) {
        Log::Warningf("Boost text \"{}\" does not take one argument", format);
        return format;
    }
}
}  // namespace

void BoostItemViewModel::Configure(const Json& data) {
    // The current value is the fallback, so an unknown name leaves the field as it was.
    type = ParseEnum<CommodityType, static_cast<int>(CommodityType::TOTAL)>(
        PrefabRead::String(data, "boostType"), type);
    gameType = ParseEnum<GameType, 2>(PrefabRead::String(data, "gameType"), gameType);
}

void BoostItemViewModel::Awake() {
    Node& node = GetNode();
    // Gives null both when the child is missing and when it has no Image.
    auto image = [&node](const char* name) {
        Node* n = node.Find(name);
        return n ? n->GetComponent<Image>() : nullptr;
    };
    backgroundImage = image("Background");
    boostIcon = image("BoostIcon");
    lockIcon = node.Find("LockIcon");
    boostQuantityGo = node.Find("Quantity");
    quantityBackgroundImage = image("QuantityFill");
    if (Node* t = node.Find("QuantityText"))
        boostQuantityText = t->GetComponent<Text>();
    goldCostView = node.Find("GoldCost");
    if (Node* t = node.Find("GoldText"))
        goldText = t->GetComponent<Text>();
    canvasGroup = node.GetComponent<CanvasGroup>();
    // A missing part is logged but does not stop the button: later code tests each pointer before
    // use. QuantityFill is left out of the check, so a button may lack it without a message.
    if (!backgroundImage || !boostIcon || !lockIcon || !boostQuantityGo || !boostQuantityText ||
        !goldCostView || !goldText || !canvasGroup)
        Log::Errorf(
            "Boost button {} lacks one of Background, BoostIcon, LockIcon, Quantity, QuantityText, "
            "GoldCost, GoldText or its canvas group",
            node.Name());
    if (auto* button = node.GetComponent<Button>())
        _click = button->OnClick.Subscribe([this] { OnClick(); });
    else
        Log::Errorf("Boost button {} has no Button", node.Name());
}

void BoostItemViewModel::Start() {
    // The flag also tells OnEnable whether Setup has begun; an enable before that draws nothing.
    if (!_setUp) {
        _setUp = true;
        Setup();
    }
}

void BoostItemViewModel::Setup() {
    _commodityChange = InventoryManager::Get().OnCommodityChange.Subscribe(
        [this](const CommodityModel&, std::int32_t, bool waitForCollisionAnim) {
            // A gain shown by a flying token is drawn when the token lands.
            if (!waitForCollisionAnim && GetNode().ActiveInHierarchy())
                Refresh();
        });
    if (boostIcon)
        boostIcon->sprite = WordSearch::Utils::GetCommoditySpriteName(type);
    // The button stays invisible until TransitionIn fades it in.
    if (canvasGroup)
        canvasGroup->alpha = 0;
    Refresh();
}

void BoostItemViewModel::OnEnable() {
    if (_setUp)
        Refresh();
}

void BoostItemViewModel::OnDisable() {}

void BoostItemViewModel::Refresh() {
    UpdateUI(IsUnlocked());
}

bool BoostItemViewModel::IsUnlocked() const {
    return AccountManager::Get().IsBoostUnlocked(type, gameType);
}

bool BoostItemViewModel::HasResourceToUseBoost() const {
    // One held boost is enough whatever the coins. Otherwise the coins must reach the price, and
    // an exact match counts: at a price of 100, 100 coins will do. A boost with no price listed
    // cannot be bought this way.
    if (InventoryManager::Get().GetQuantity(type) >= 1)
        return true;
    const auto& prices = CurrentConfig().BOOST_COST_GOLD;
    auto price = prices.find(type);
    return price != prices.end() && InventoryManager::Get().GetQuantity(CommodityType::COIN) >= price->second;
}

void BoostItemViewModel::UpdateUI(bool isUnlocked) {
    // UpdateCostUI reads this flag, so it is stored before the call at the end.
    _locked = !isUnlocked;
    if (lockIcon)
        lockIcon->SetActive(!isUnlocked);
    if (backgroundImage)
        backgroundImage->color = isUnlocked ? BACKGROUND_UNLOCK_COLOR : BACKGROUND_LOCK_COLOR;
    if (quantityBackgroundImage)
        quantityBackgroundImage->color = isUnlocked ? QUANTITY_UNLOCK_COLOR : BACKGROUND_LOCK_COLOR;
    UpdateCostUI();
}

void BoostItemViewModel::UpdateCostUI() {
    if (_locked) {
        // The lock alone: no count and no price on a button that cannot be used.
        if (boostQuantityGo)
            boostQuantityGo->SetActive(false);
        if (goldCostView)
            goldCostView->SetActive(false);
        return;
    }
    // A held boost hides the price, so the count and the price are never shown together. With none
    // held, the price appears only if the config lists one for this type.
    const std::int32_t held = InventoryManager::Get().GetQuantity(type);
    if (held >= 1) {
        if (boostQuantityGo)
            boostQuantityGo->SetActive(true);
        if (boostQuantityText)
            boostQuantityText->SetText(std::to_string(held));
        if (goldCostView)
            goldCostView->SetActive(false);
        return;
    }
    if (boostQuantityGo)
        boostQuantityGo->SetActive(false);
    const auto& prices = CurrentConfig().BOOST_COST_GOLD;
    auto price = prices.find(type);
    if (goldCostView)
        goldCostView->SetActive(price != prices.end());
    if (goldText && price != prices.end())
        goldText->SetText(std::to_string(price->second));
}

void BoostItemViewModel::TransitionIn(float delay) {
    Node& node = GetNode();
    // Tweens still pending on the node are dropped first; otherwise the delayed switch-off of an
    // earlier exit could hide the button after it has come in.
    Tweens::Kill(node);
    Tweens::Delay(node, delay, [this] {
        Node& n = GetNode();
        // The starting scale and alpha are set when the delay ends, not when the method is called,
        // so until then the button keeps its present look.
        n.SetActive(true);
        n.rect.scale = TRANSITION_IN_SCALE;
        if (canvasGroup)
            canvasGroup->alpha = 0;
        Tweens::Scale(n, Vec2{1, 1}, BACKGROUND_IN_DURATION);
        Tweens::Fade(n, 1, BACKGROUND_IN_DURATION);
        Refresh();
    });
}

void BoostItemViewModel::TransitionOut(float delay) {
    Node& node = GetNode();
    Tweens::Kill(node);
    Tweens::Delay(node, delay, [this] {
        Node& n = GetNode();
        Tweens::Scale(n, TRANSITION_IN_SCALE, BACKGROUND_IN_DURATION);
        Tweens::Fade(n, 0, BACKGROUND_IN_DURATION);
        // The button is switched off only after the shrink and fade have had their full time, so
        // the whole exit lasts delay plus BACKGROUND_IN_DURATION. A TransitionIn before then
        // cancels it.
        Tweens::Delay(n, BACKGROUND_IN_DURATION, [this] { GetNode().SetActive(false); });
    });
}

void BoostItemViewModel::ShowToast(const char* titleKey, const char* textKey) {
    IBoostPanelHost* host = boostViewModel ? boostViewModel->Host() : nullptr;
    if (!host)
        return;
    // The hint boost has its own toast type; every other type uses the clear one.
    const auto toastType = type == CommodityType::BOOST_HINT ? NotificationToastType::HINT_NOTIF
                                                             : NotificationToastType::CLEAR_NOTIF;
    host->ShowToast(toastType, host->GetLocalizedValue(titleKey), host->GetLocalizedValue(textKey));
}

void BoostItemViewModel::ShowLockedToast() {
    IBoostPanelHost* host = boostViewModel ? boostViewModel->Host() : nullptr;
    if (!host)
        return;
    // The unlock level is put into the localised description, with the clear boost's level
    // standing for every type but the hint.
    const auto& config = CurrentConfig();
    const std::int32_t level =
        type == CommodityType::BOOST_HINT ? config.UNLOCK_BOOST_HINT : config.UNLOCK_BOOST_CLEAR;
    const auto toastType = type == CommodityType::BOOST_HINT ? NotificationToastType::HINT_NOTIF
                                                             : NotificationToastType::CLEAR_NOTIF;
    host->ShowToast(toastType, host->GetLocalizedValue("BoostLockedTitle"),
                    FormatOne(host->GetLocalizedValue("BoostLockedDescription"), level));
}

void BoostItemViewModel::OnClick() {
    // The panel may refuse the tap, and this comes before the click sound, so a refused tap makes
    // no sound and changes nothing.
    if (!boostViewModel || !boostViewModel->TryBeginTap())
        return;
    PlaySfx(AudioID::BUTTON_CLICK);
    // The lock is read afresh from the account instead of from _locked, which only reflects the
    // last redraw.
    if (!IsUnlocked()) {
        ShowLockedToast();
        return;
    }
    if (!HasResourceToUseBoost()) {
        ShowToast("NotEnoughBoostTitle", "NotEnoughBoostDescription");
        return;
    }
    // The panel makes the final decision and can still answer LOCKED after the check above, so
    // that case has its toast here as well.
    switch (boostViewModel->UseBoost(type)) {
        case UseBoostErrorCode::SUCCESS:
            if (type == CommodityType::BOOST_CLEAR)
                PlaySfx(AudioID::TILE_FADEOUT);
            // Using a boost can change the held count, so the count or price is drawn again; the
            // lock colours are left as they are.
            UpdateCostUI();
            break;
        case UseBoostErrorCode::ALREADY_USED:
            ShowToast("MaxBoostCapTitle", "MaxBoostCapDescription");
            break;
        case UseBoostErrorCode::LOCKED:
            ShowLockedToast();
            break;
        case UseBoostErrorCode::CANT_FIND_WORD:
            ShowToast("CantFindWordBoostTitle", "CantFindWordBoostDescription");
            break;
        // These two results end the tap without a toast.
        case UseBoostErrorCode::NOT_ENOUGH:
        case UseBoostErrorCode::CANT_SHUFFLE:
            break;
    }
}
