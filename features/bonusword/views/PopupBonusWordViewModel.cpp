// The bonus-word popup's count, word grid, reward sequence, collect and doubling.
#include "features/bonusword/views/PopupBonusWordViewModel.h"

#include <fmt/format.h>

#include <memory>
#include <utility>

#include "engine/Button.h"
#include "engine/GameAudio.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Text.h"
#include "engine/Tweens.h"
#include "features/analytics/AnalyticManager.h"
#include "features/bonusword/views/BonusWordItemViewModel.h"
#include "features/dailyquest/views/RewardPopupParts.h"
#include "foundation/KeyConstants.h"
#include "platform/Log.h"
#include "profile/InventoryManager.h"
#include "profile/NewPlayerInventory.h"
#include "shell/BaseScreenViewModel.h"
#include "shell/MyAssetManager.h"
#include "shell/ScreenManager.h"
#include "wordsearch/views/FlexibleGrid.h"

using namespace RewardPopupParts;

namespace {
// Runs the bonus-word popup in two modes. Opened plainly, it shows the account's count and the
// level's words; opened with the rewarded flag, it also plays the reward sequence and then takes
// one choice, collecting or doubling by an ad. Awake finds the parts, Init picks the mode, and a
// set bonusWordReward tells the later handlers that there is a reward. Either choice sets
// _collected and ends in CloseAfter.
constexpr std::string_view GOLD_BAR = "GoldBar";

// Logs the same error whether the node or its component is missing, and returns null, so callers
// test the result before use.
template <class T>
T* PartOf(Node& root, const char* name) {
    Node* n = root.Find(name);
    T* part = n ? n->GetComponent<T>() : nullptr;
    if (!part)
        Log::Errorf("PopupBonusWordPrefab lacks {}", name);
    return part;
}

std::int32_t CurrentCount() {
    return AccountManager::Get().BonusWordCount();
}
}  // namespace

void PopupBonusWordViewModel::Awake() {
    BasePopupViewModel::Awake();
    Node& root = GetNode();
    descriptionText = PartOf<Text>(root, "Description");
    progressText = PartOf<Text>(root, "ProgressText");
    progressBar = PartOf<Image>(root, "ProgressFill");
    wordGrid = PartOf<FlexibleGrid>(root, "WordGrid");
    chestImage = root.Find("Chest");
    inputBlocker = root.Find("InputBlocker");
    collectButton = root.Find("CollectButton");
    watchAdsButton = root.Find("WatchAdsButton");
    _paidLine = root.Find("PaidText");
    _words = root.Find("Words");
    _noWords = root.Find("NoWords");
    _hint = root.Find("Hint");
    // The hint and the paid line are not part of this check, so a prefab may lack them without an
    // error.
    if (!chestImage || !inputBlocker || !collectButton || !watchAdsButton || !_words || !_noWords)
        Log::Error("PopupBonusWordPrefab lacks Chest, InputBlocker, Words, NoWords or its buttons");
    // A missing button is skipped, and the subscriptions gather in _clicks.
    auto bind = [&](Node* button, void (PopupBonusWordViewModel::*handler)()) {
        if (Button* b = button ? button->GetComponent<Button>() : nullptr)
            _clicks += b->OnClick.Subscribe([this, handler] { (this->*handler)(); });
    };
    bind(collectButton, &PopupBonusWordViewModel::OnCollectClick);
    bind(watchAdsButton, &PopupBonusWordViewModel::OnWatchAdsClick);
    // Shares the back button's handler, so closing with a reward pending collects it.
    if (Node* close = root.Find("CloseButton"))
        bind(close, &PopupBonusWordViewModel::OnBackButtonPressed);
    // Must exist before the first OnEnable, which uses it without a null check.
    _doubling = std::make_unique<RewardAdsDoubling>(root, PLACEMENT, [this] { AddDoubledReward(); });
}

void PopupBonusWordViewModel::OnEnable() {
    BasePopupViewModel::OnEnable();
    _doubling->Listen();
}

void PopupBonusWordViewModel::OnDisable() {
    _doubling->StopListening();
}

// `data` is read by position: the config, the rewarded flag and the payment's hold. Without the
// first two, the current config and the plain mode apply.
void PopupBonusWordViewModel::Init(const ViewData& data) {
    bonusWordRewardConfig = DataAt<BonusWordConfigModel>(data, 0).value_or(CurrentConfig().BONUS_WORD_CONFIG);
    const bool rewarded = DataAt<bool>(data, 1).value_or(false);
    const std::int32_t target = bonusWordRewardConfig.WordQuantity;
    if (descriptionText)
        descriptionText->SetText(LocalizedFormat("BonusWordDesc", target));
    // Hidden in both modes; only RewardSequence brings the buttons back.
    Hide(collectButton);
    Hide(watchAdsButton);
    if (inputBlocker)
        inputBlocker->SetActive(false);
    if (rewarded) {
        // Set before the routine starts, since the routine and the click handlers read it.
        bonusWordReward =
            RewardItemModel{bonusWordRewardConfig.RewardType, bonusWordRewardConfig.RewardQuantity, nullptr};
        // The payment's hold, kept until the reward's icon takes it.
        if (auto hold = DataAt<std::shared_ptr<HeldReward>>(data, 2); hold && *hold)
            _holds.push_back(std::move(**hold));
        if (inputBlocker) {
            inputBlocker->SetActive(true);
            // Black at 1 percent opacity, so the blocker hardly darkens the popup.
            if (auto* image = inputBlocker->GetComponent<Image>())
                image->color = Color{0, 0, 0, 0.01f};
        }
        ShowCount(target - 1);  // the word that paid is the last of the full jar
        GetNode().StartRoutine(RewardSequence());
    } else {
        ShowCount(CurrentCount());
    }
    FillWords();
}

void PopupBonusWordViewModel::ShowCount(std::int32_t count) {
    const std::int32_t target = bonusWordRewardConfig.WordQuantity;
    if (progressText)
        progressText->SetText(fmt::format("{} / {}", count, target));
    // A count of 9 with a target of 10 fills the bar to 0.9; a target of 0 or less gives an empty
    // bar instead of a division by zero.
    SetBar(progressBar, target > 0 ? static_cast<float>(count) / static_cast<float>(target) : 0.0f);
}

void PopupBonusWordViewModel::FillWords() {
    // Only a level on screen has bonus words to list.
    BaseScreenViewModel* screen = ScreenManager::Get().CurrentScreen();
    const bool inLevel = screen && ScreenManager::Get().CurrentScreenType() == ScreenType::SCREEN_GAME;
    // Empty away from a level, and also when the screen itself has no list to give.
    const auto words = inLevel ? screen->GetBonusWordList() : std::nullopt;
    if (_words)
        _words->SetActive(inLevel);
    // Shown only inside a level, for a missing list as well as an empty one.
    if (_noWords)
        _noWords->SetActive(inLevel && (!words || words->empty()));
    // Away from a level the card says where bonus words come from instead of listing none.
    if (_hint)
        _hint->SetActive(!inLevel);
    if (words)
        ShowWords(*words);
}

void PopupBonusWordViewModel::ShowWords(const std::vector<std::string>& words) {
    if (!wordGrid)
        return;
    Node& grid = wordGrid->GetNode();
    // Clears the tags of an earlier call, which would otherwise stay in front of the new ones.
    // Taking the last child each time avoids iterating over a list that shrinks.
    while (!grid.Children().empty())
        grid.Children().back()->DetachFromParent();
    for (const std::string& word : words)
        if (auto* item = MyAssetManager::Get().LoadUnder<BonusWordItemViewModel>("BonusWordItemPrefab", grid))
            item->Init(word);
    if (_noWords)
        _noWords->SetActive(words.empty());
    if (_words)
        _words->SetActive(true);
    // The tags must be in place and sized before the grid is set up, and its total height is read
    // only after that.
    wordGrid->Init();
    grid.rect.sizeDelta = {GRID_WIDTH, words.empty() ? 0.0f : wordGrid->GetTotalHeight()};
}

// Waits one step, fills the bar, waits again, brings the reward out of the chest, and after a
// third wait offers the buttons.
Routine PopupBonusWordViewModel::RewardSequence() {
    const std::int32_t target = bonusWordRewardConfig.WordQuantity;
    co_await Seconds(STEP_SECONDS);
    TweenBar(progressBar, 1, FILL_SECONDS);
    co_await Seconds(STEP_SECONDS);
    // The blocker only takes the taps: the claimed reward's popup stays bright, not greyed as if disabled.
    if (progressText)
        progressText->SetText(fmt::format("{} / {}", target, target));
    if (chestImage && bonusWordReward) {
        // Passes _holds along so that the new icon can take over the payment's hold, and keeps the
        // views for FlyInto.
        rewardViewModels =
            SpawnRewardViews(GetNode(), {*bonusWordReward}, chestImage->WorldCenter(), false, &_holds);
        Tweens::Fade(*chestImage, 0, CHEST_FADE_SECONDS);
    }
    // The buttons come where the level's words were, and the reward brings its own glow.
    for (Node* part : {_words, GetNode().Find("Glow")})
        if (part)
            Tweens::Fade(*part, 0, CHEST_FADE_SECONDS);
    co_await Seconds(STEP_SECONDS);
    // The back button can collect while this routine is still waiting; without this check the
    // buttons would fade in after the choice was made.
    if (_collected)
        co_return;
    const bool offerAds = RewardAdsDoubling::IsAvailable(PLACEMENT);
    // With an ad on offer the collect button comes later than the ad button; otherwise it comes at
    // once.
    FadeIn(collectButton, offerAds ? COLLECT_AFTER_AD_OFFER_DELAY : 0);
    if (offerAds) {
        FadeIn(watchAdsButton);
        TrackAds(false);
    }
}

void PopupBonusWordViewModel::TrackAds(bool watch) const {
    AnalyticManager* analytics = AnalyticManager::Instance;
    if (!analytics || !bonusWordReward)
        return;
    const std::int32_t level = AccountManager::Get().Level() - 1;
    if (watch)
        analytics->TrackShowRewardAdsWatchedForDailyQuest(level, bonusWordReward->type,
                                                          bonusWordReward->quantity);
    else
        analytics->TrackShowRewardAdsOfferForDailyQuest(level, bonusWordReward->type,
                                                        bonusWordReward->quantity);
}

void PopupBonusWordViewModel::OnBackButtonPressed() {
    // Without a reward there is nothing to settle, so the popup closes the usual way.
    if (!bonusWordReward) {
        BasePopupViewModel::OnBackButtonPressed();
        return;
    }
    OnCollectClick();  // ignored once a choice was made
}

void PopupBonusWordViewModel::OnCollectClick() {
    // Refuses a second choice, and also a collect while an ad is showing or after the doubled
    // reward was added.
    if (!bonusWordReward || _collected || IsClosing() ||
        _doubling->State() == LevelEndRewardAdsState::REWARD_ADDED ||
        _doubling->State() == LevelEndRewardAdsState::SHOWING_ADS)
        return;
    PlaySfx(AudioID::BUTTON_CLICK);
    _collected = true;
    // Collecting adds nothing to the inventory here; it only flies the icons and shows the paid
    // line.
    FlyInto(rewardViewModels, GOLD_BAR, false);
    ButtonsOut(collectButton, watchAdsButton);
    if (bonusWordReward)
        ShowPaid(_paidLine, {*bonusWordReward}, 1);
    CloseAfter(CLOSE_AFTER_COLLECT);
}

void PopupBonusWordViewModel::OnWatchAdsClick() {
    // Watch() stands last so that it is called only when the other tests pass; if it refuses, no
    // sound plays and no event is sent.
    if (!bonusWordReward || _collected || IsClosing() || !_doubling->Watch())
        return;
    PlaySfx(AudioID::BUTTON_CLICK);
    TrackAds(true);
}

// Called back by _doubling. It adds the quantity once more on top of the payment: for a reward of
// 20 it adds 20, and the paid line gets the factor 2.
void PopupBonusWordViewModel::AddDoubledReward() {
    _collected = true;
    ButtonsOut(collectButton, watchAdsButton);
    if (bonusWordReward)
        InventoryManager::Get().AdjustCommodity(bonusWordReward->type, bonusWordReward->quantity,
                                                KeyConstants::CONTEXT_DAILYQUEST_REWARD_ADS, false);
    // Coins fly into the coin bar, as on collect.
    FlyInto(rewardViewModels, GOLD_BAR, true);
    if (bonusWordReward)
        ShowPaid(_paidLine, {*bonusWordReward}, 2);
    CloseAfter(CLOSE_AFTER_DOUBLE);
}

void PopupBonusWordViewModel::CloseAfter(float seconds) {
    Timers::After(GetNode(), seconds, [this] {
        // Read when the timer fires, so the full jar gives way to the account's count at that
        // moment.
        ShowCount(CurrentCount());
        if (inputBlocker)
            inputBlocker->SetActive(false);
        Close(false);
    });
}
