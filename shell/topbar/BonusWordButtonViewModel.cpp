// The bonus-word jar: its fill and badge follow the account's bonus-word count.
#include "shell/topbar/BonusWordButtonViewModel.h"

#include <fmt/format.h>

#include "engine/Animator.h"
#include "engine/Button.h"
#include "engine/GameAudio.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Text.h"
#include "engine/Tweens.h"
#include "profile/AccountManager.h"
#include "profile/NewPlayerInventory.h"
#include "shell/PopupManager.h"

namespace {
// Keeps the jar's fill and its count badge in step with the account's bonus words. Awake looks up
// the child elements, and a missing one just drops its part of the display. Start subscribes to
// count changes and then draws the current count without animation, so both paths end in
// ShowCount. The target is read from the current config at each draw, not stored.
std::int32_t WordQuantity() {
    return CurrentConfig().BONUS_WORD_CONFIG.WordQuantity;
}
}  // namespace

void BonusWordButtonViewModel::Awake() {
    Node& node = GetNode();
    if (Node* fill = node.Find("Fill"))
        progressImage = fill->GetComponent<Image>();
    if (Node* icon = node.Find("Icon"))
        iconAnimator = icon->GetComponent<Animator>();
    if (Node* badge = node.Find("CountText"))
        countText = badge->GetComponent<Text>();
    if (auto* button = node.GetComponent<Button>())
        _click = button->OnClick.Subscribe([this] { OnClick(); });
}

void BonusWordButtonViewModel::Start() {
    _countChange = AccountManager::Get().OnBonusWordCountChange.Subscribe(
        [this](std::int32_t count) { ShowCount(count, true); });
    ShowCount(AccountManager::Get().BonusWordCount(), false);
}

void BonusWordButtonViewModel::ShowCount(std::int32_t count, bool animate) {
    const std::int32_t target = WordQuantity();
    // A target of zero or less gives an empty jar instead of a division by zero. The casts keep
    // the fraction: 3 words of 12 give 0.25.
    const float fill = target > 0 ? static_cast<float>(count) / static_cast<float>(target) : 0.0f;
    if (countText)
        countText->SetText(fmt::format("{}/{}", count, target));
    if (!progressImage)
        return;
    // Ends a fill still running from an earlier count, which would otherwise go on writing over
    // the new value.
    _fill.Kill();
    if (animate)
        _fill = Tweens::Fill(progressImage->GetNode(), fill, FILL_SECONDS).SetEase(Ease::IN_QUAD);
    else
        progressImage->fillAmount = fill;
}

void BonusWordButtonViewModel::PlayBounce() {
    if (iconAnimator)
        iconAnimator->SetTrigger("Scale");
}

void BonusWordButtonViewModel::PlayShake() {
    if (iconAnimator)
        iconAnimator->SetTrigger("Rotate");
}

void BonusWordButtonViewModel::OnClick() {
    PlaySfx(AudioID::BUTTON_CLICK);
    // The count and, in a level, its bonus words; no reward was just granted.
    PopupManager::Get().OpenPopup(PopupType::POPUP_BONUS_WORD, {CurrentConfig().BONUS_WORD_CONFIG, false});
}
