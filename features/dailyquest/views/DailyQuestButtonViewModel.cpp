// Drawing the daily-quest button from the quest in hand.
#include "features/dailyquest/views/DailyQuestButtonViewModel.h"

#include <algorithm>

#include "engine/Animator.h"
#include "engine/Button.h"
#include "engine/GameAudio.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Prefab.h"
#include "engine/Tweens.h"
#include "features/dailyquest/DailyQuestManager.h"
#include "platform/Log.h"
#include "shell/PopupManager.h"

// Draws the daily-quest button from the manager's current quest at each refresh, keeping no
// progress of its own. Awake looks up the nodes, Start subscribes to quest updates and draws once
// without motion, and each later update runs Refresh with animation. The fill drives the whole
// picture: 3 of 4 gives 0.75 and a star, while 1 switches to the chest, and counts past the target
// are held at 1.
float DailyQuestButtonViewModel::ProgressOf() {
    const DailyQuestManager* quests = DailyQuestManager::Instance;
    if (!quests || !quests->CurrentDailyQuest())
        return 0;
    const auto target = quests->GetCurrentActiveDailyQuestModel();
    // A target of 0 would divide by zero: such a quest reads as done once it is completed.
    if (!target || target->requireQuantity <= 0)
        return quests->HasPendingRewardToClaim() ? 1.0f : 0.0f;
    const float p = static_cast<float>(quests->CurrentDailyQuest()->currentQuantity) /
                    static_cast<float>(target->requireQuantity);
    return std::clamp(p, 0.0f, 1.0f);
}

void DailyQuestButtonViewModel::Configure(const Json& data) {
    fillColor = PrefabRead::ReadColor(data.value("fillColor", Json()), fillColor);
}

void DailyQuestButtonViewModel::Awake() {
    Node& node = GetNode();
    _body = node.Find("Body");
    _ready = node.Find("Ready");
    if (Node* n = node.Find("Progress"))
        progressImage = n->GetComponent<Image>();
    if (Node* n = node.Find("Star")) {
        starImage = n->GetComponent<Image>();
        starAnimator = n->GetComponent<Animator>();
    }
    if (!_body || !progressImage || !starImage)
        Log::Error("DailyQuestButtonPrefab lacks Body, Progress or Star");
    if (Button* b = _body ? _body->GetComponent<Button>() : nullptr)
        _click = b->OnClick.Subscribe([this] { OnClick(); });
}

void DailyQuestButtonViewModel::Start() {
    _update = DailyQuestManager::Get().OnDailyQuestUpdate.Subscribe([this] { Refresh(true); });
    Refresh(false);
}

// Nothing here watches the clock, so a quest that runs out while the button is on screen is hidden
// at the next refresh. A claimed quest is hidden by the update that ClaimReward raises.
void DailyQuestButtonViewModel::Refresh(bool animate) {
    const DailyQuestManager* quests = DailyQuestManager::Instance;
    const bool shown = quests && (quests->HasPendingRewardToClaim() || quests->HasDailyQuestInProgress());
    if (_body)
        _body->SetActive(shown);
    if (!shown || !progressImage || !_body)
        return;
    const float fill = ProgressOf();
    if (animate) {
        // The old fill is dropped so that two tweens do not write the same image. The old pulse is
        // completed instead, which puts the scale back to 1 before the next one begins.
        _fill.Kill();
        _fill = Tweens::Fill(progressImage->GetNode(), fill, FILL_SECONDS).SetEase(Ease::IN_QUAD);
        _pulse.Kill(true);
        Node& body = *_body;
        // Up to 1.1 in 0.1 s, hold 0.1 s, back to 1 in 0.1 s: one tween, so a new pulse can complete it.
        _pulse = Tweens::Value(body, 0, 3 * PULSE_STEP_SECONDS, 3 * PULSE_STEP_SECONDS, [&body](float t) {
            // At 0.05 s up is 0.5 and the scale 1.05; at 0.15 s up is 1 and down 0, giving 1.1; at
            // 0.25 s down is 0.5, giving 1.05 again.
            const float up = std::min(t / PULSE_STEP_SECONDS, 1.0f);
            const float down = std::clamp((t - 2 * PULSE_STEP_SECONDS) / PULSE_STEP_SECONDS, 0.0f, 1.0f);
            const float s = 1 + (PULSE_SCALE - 1) * (up - down);
            body.rect.scale = {s, s};
        });
    } else {
        progressImage->fillAmount = fill;
    }
    if (!starImage)
        return;
    // Taken from the goal value, not from the moving ring, so the chest appears at once while the
    // ring is still filling.
    const bool full = fill >= 1;
    if (_ready)
        _ready->SetActive(full);
    // The game's one chest picture, as every chest of the game is drawn.
    starImage->sprite = full ? "chest" : "Star-Icon";
    starImage->preserveAspect = full;
    starImage->color = full ? fillColor : Colors::WHITE;
    if (starAnimator)
        starAnimator->SetTrigger(full ? "Active" : "Deactive");
}

void DailyQuestButtonViewModel::OnClick() {
    PlaySfx(AudioID::BUTTON_CLICK);
    PopupManager::Get().OpenPopup(PopupType::POPUP_DAILY_QUEST);
}
