// The daily-quest popup's texts, the chest's reward sequence, collect and the doubling.
#include "features/dailyquest/views/PopupDailyQuestViewModel.h"

#include <algorithm>

#include "engine/Button.h"
#include "engine/GameAudio.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Text.h"
#include "engine/Tweens.h"
#include "features/analytics/AnalyticManager.h"
#include "features/dailyquest/DailyQuestManager.h"
#include "features/dailyquest/views/RewardPopupParts.h"
#include "foundation/KeyConstants.h"
#include "foundation/Utils.h"
#include "platform/Log.h"
#include "platform/RandomAndTime.h"
#include "profile/AccountManager.h"
#include "profile/InventoryManager.h"

using namespace RewardPopupParts;

namespace {
// Shows the quest's goal, progress and time left, and pays a completed quest's chest as soon as
// Init runs. RewardSequence then reveals the icons and the buttons, after which either collecting
// or a watched advertisement sends the icons off and closes the popup after a delay. Two flags
// steer this: _claimed says a chest was opened here, and _collected says the player's choice is
// made, so that only one of the two endings runs. Awake has to run before OnEnable, which uses the
// doubling object created there.
template <class T>
T* PartOf(Node& root, const char* name) {
    Node* n = root.Find(name);
    T* part = n ? n->GetComponent<T>() : nullptr;
    if (!part)
        Log::Errorf("PopupDailyQuestPrefab lacks {}", name);
    return part;
}
}  // namespace

// Progress of 2 out of 50 is 0.04 and is drawn as 0.1, so a started quest shows a visible bar,
// while 0 stays empty. A required quantity of 0 or less cannot be divided by and reads as full
// after any progress.
float PopupDailyQuestViewModel::BarFill(std::int32_t current, std::int32_t required) {
    if (required <= 0)
        return current > 0 ? 1.0f : 0.0f;
    const float fill = std::clamp(static_cast<float>(current) / static_cast<float>(required), 0.0f, 1.0f);
    return fill > 0 && fill < 0.1f ? 0.1f : fill;
}

void PopupDailyQuestViewModel::Awake() {
    BasePopupViewModel::Awake();
    Node& root = GetNode();
    descriptionText = PartOf<Text>(root, "Description");
    progressText = PartOf<Text>(root, "ProgressText");
    progressBar = PartOf<Image>(root, "ProgressFill");
    timeText = PartOf<Text>(root, "TimeText");
    _progress = root.Find("Progress");
    _hint = root.Find("Hint");
    chestImage = root.Find("Chest");
    inputBlocker = root.Find("InputBlocker");
    collectButton = root.Find("CollectButton");
    watchAdsButton = root.Find("WatchAdsButton");
    _paidLine = root.Find("PaidText");
    if (!chestImage || !inputBlocker || !collectButton || !watchAdsButton || !_progress)
        Log::Error("PopupDailyQuestPrefab lacks Progress, Chest, InputBlocker or its buttons");
    // Accepts a null node or one without a Button and then binds nothing, so an incomplete prefab
    // leaves that button dead instead of crashing here.
    auto bind = [&](Node* button, void (PopupDailyQuestViewModel::*handler)()) {
        if (Button* b = button ? button->GetComponent<Button>() : nullptr)
            _clicks += b->OnClick.Subscribe([this, handler] { (this->*handler)(); });
    };
    bind(collectButton, &PopupDailyQuestViewModel::OnCollectClick);
    bind(watchAdsButton, &PopupDailyQuestViewModel::OnWatchAdsClick);
    if (Node* close = root.Find("CloseButton"))
        bind(close, &PopupDailyQuestViewModel::OnBackButtonPressed);
    _doubling = std::make_unique<RewardAdsDoubling>(root, PLACEMENT, [this] { AddDoubledReward(); });
}

void PopupDailyQuestViewModel::OnEnable() {
    BasePopupViewModel::OnEnable();
    _doubling->Listen();
}

void PopupDailyQuestViewModel::OnDisable() {
    _doubling->StopListening();
}

void PopupDailyQuestViewModel::Init(const ViewData&) {
    Hide(collectButton);
    Hide(watchAdsButton);
    if (inputBlocker)
        inputBlocker->SetActive(false);
    DailyQuestManager* quests = DailyQuestManager::Instance;
    // Points at the manager's own record, not a copy, so a change of status made by ClaimReward
    // below is seen through it.
    const auto* quest = quests && quests->CurrentDailyQuest() ? &*quests->CurrentDailyQuest() : nullptr;
    const auto entry = quests ? quests->GetCurrentActiveDailyQuestModel() : std::nullopt;
    // A quest whose type has no configured entry is treated like no quest, so the code below may
    // use both.
    if (!quest || !entry) {
        // Nothing to show: say so rather than leave a blank card.
        if (descriptionText)
            descriptionText->SetText(Localized("DailyQuest_None"));
        for (Node* n : {_progress, chestImage, _hint, timeText ? &timeText->GetNode() : nullptr})
            if (n)
                n->SetActive(false);
        // Showing the empty card also counts as surfacing the quest, when there is one.
        if (quests)
            quests->UpdateAutoSurfaceTime();
        return;
    }
    // A goal of one reads in the singular ("Win 1 time challenge").
    const std::string key =
        "Quest_" + std::string(EnumName(quest->type)) + (entry->requireQuantity == 1 ? "_One" : "");
    if (descriptionText)
        descriptionText->SetText(LocalizedFormat(key, entry->requireQuantity));
    // The count is capped at the goal for display: 7 of 5 reads "5 / 5".
    const std::int32_t shown = std::min(quest->currentQuantity, std::max(entry->requireQuantity, 0));
    if (progressText)
        progressText->SetText(fmt::format("{} / {}", shown, entry->requireQuantity));
    SetBar(progressBar, BarFill(quest->currentQuantity, entry->requireQuantity));
    if (timeText) {
        const std::int64_t left = WordSearch::Utils::ElapsedMs(
            quest->endTime, WordSearch::Utils::GetCurrentLocalTimeMilliseconds());
        timeText->SetText(left <= 0 ? Localized("TextEnded")
                                    : LocalizedFormat("TextEndIn", WordSearch::Utils::ToReadableString(
                                                                       std::chrono::milliseconds(left))));
    }
    // Has to be set before the claim below: ClaimReward turns the status to CLAIMED, and the hint
    // would then pick the text for an unfinished quest.
    if (Text* hint = _hint ? _hint->GetComponent<Text>() : nullptr)
        hint->SetText(
            Localized(quest->status == DailyQuestStatus::COMPLETED ? "DailyQuest_Done" : "DailyQuest_Hint"));
    if (quest->status == DailyQuestStatus::COMPLETED) {
        // The reward is credited and saved inside this call, before anything moves on screen, so
        // the later steps only show a payment already made.
        if (auto rewards = quests->ClaimReward()) {
            _rewards = *rewards;
            // Paid and saved now; the top bar shows them when their icons land after Collect.
            _holds = RewardHolds::HoldAll(_rewards);
        }
        // Set even when the box gave nothing, so back still goes through OnCollectClick and the
        // sequence still brings the buttons.
        _claimed = true;
        if (inputBlocker) {
            inputBlocker->SetActive(true);
            if (auto* image = inputBlocker->GetComponent<Image>())
                image->color = Color{0, 0, 0, 0.01f};
        }
        GetNode().StartRoutine(RewardSequence());
    }
    quests->UpdateAutoSurfaceTime();
}

// The icons appear after 1 s and the buttons 0.5 s later. The steps run across frames, so the
// popup's state can change at each wait and has to be checked again afterwards.
Routine PopupDailyQuestViewModel::RewardSequence() {
    co_await Seconds(REVEAL_DELAY);
    // The blocker only takes the taps: the claimed reward's popup stays bright, not greyed as if disabled.
    if (chestImage) {
        // The holds are handed over with the rewards, so each icon can take over the hold on its
        // own amount.
        rewardViewModels = SpawnRewardViews(GetNode(), _rewards, chestImage->WorldCenter(), false, &_holds);
        Tweens::Fade(*chestImage, 0, CHEST_FADE_SECONDS);
    }
    // The buttons come where these lines were, and the reward brings its own glow.
    for (Node* part : {_hint, timeText ? &timeText->GetNode() : nullptr, GetNode().Find("Glow")})
        if (part)
            Tweens::Fade(*part, 0, CHEST_FADE_SECONDS);
    co_await Seconds(BUTTONS_DELAY);
    // Back can collect during the waits above; without this check the buttons would fade in again
    // after ButtonsOut removed them.
    if (_collected)
        co_return;
    const bool offerAds = RewardAdsDoubling::IsAvailable(PLACEMENT);
    // When the advertisement is on offer, the collect button comes later than the offer.
    FadeIn(collectButton, offerAds ? COLLECT_AFTER_AD_OFFER_DELAY : 0);
    if (offerAds) {
        FadeIn(watchAdsButton);
        TrackAds(false);
    }
}

// Reports only the first reward of the list; an empty list is reported as TOTAL with quantity 0.
void PopupDailyQuestViewModel::TrackAds(bool watch) const {
    AnalyticManager* analytics = AnalyticManager::Instance;
    if (!analytics)
        return;
    const std::int32_t level = AccountManager::Get().Level() - 1;
    const CommodityType type = _rewards.empty() ? CommodityType::TOTAL : _rewards.front().type;
    const std::int32_t quantity = _rewards.empty() ? 0 : _rewards.front().quantity;
    if (watch)
        analytics->TrackShowRewardAdsWatchedForDailyQuest(level, type, quantity);
    else
        analytics->TrackShowRewardAdsOfferForDailyQuest(level, type, quantity);
}

void PopupDailyQuestViewModel::OnBackButtonPressed() {
    if (!_claimed) {
        BasePopupViewModel::OnBackButtonPressed();
        return;
    }
    OnCollectClick();  // ignored once a choice was made
}

// Pays nothing, since ClaimReward has already done so; it only plays the ending. It stays out of
// the way while an advertisement is showing or its reward has been added, because AddDoubledReward
// then finishes the popup.
void PopupDailyQuestViewModel::OnCollectClick() {
    if (!_claimed || _collected || IsClosing() ||
        _doubling->State() == LevelEndRewardAdsState::REWARD_ADDED ||
        _doubling->State() == LevelEndRewardAdsState::SHOWING_ADS)
        return;
    PlaySfx(AudioID::BUTTON_CLICK);
    // Set before the icons fly, so a second tap or a back press during the closing delay is
    // ignored.
    _collected = true;
    FlyToEnergyBar(rewardViewModels, false);
    ButtonsOut(collectButton, watchAdsButton);
    ShowPaid(_paidLine, _rewards, 1);
    CloseAfter(CLOSE_AFTER_COLLECT);
}

void PopupDailyQuestViewModel::OnWatchAdsClick() {
    if (_collected || IsClosing())
        return;
    // If no advertisement could be started there is no sound and no watched event, and the player
    // can still collect.
    if (!_doubling->Watch())
        return;
    PlaySfx(AudioID::BUTTON_CLICK);
    TrackAds(true);
}

// Called by the doubling object to pay the same list a second time. A chest of 50 was credited
// with 50 at the claim and gets 50 more here, so the paid line is given the factor 2, against 1
// for a plain collect.
void PopupDailyQuestViewModel::AddDoubledReward() {
    // Set first, so that OnCollectClick and a RewardSequence still waiting both stop at their
    // checks.
    _collected = true;
    ButtonsOut(collectButton, watchAdsButton);
    AccountManager::Get().GrantAndSave(_rewards, KeyConstants::CONTEXT_DAILYQUEST_REWARD_ADS, false);
    FlyToEnergyBar(rewardViewModels, true);
    ShowPaid(_paidLine, _rewards, 2);
    CloseAfter(CLOSE_AFTER_DOUBLE);
}

// The blocker stays up for the whole delay, so taps do not reach the popup while the icons fly,
// and is lifted just before closing.
void PopupDailyQuestViewModel::CloseAfter(float seconds) {
    Timers::After(GetNode(), seconds, [this] {
        if (inputBlocker)
            inputBlocker->SetActive(false);
        Close(false);
    });
}
