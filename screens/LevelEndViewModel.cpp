// The level-end sequence: banner, chapter bar, chest and rewards, the advertisement that pays them once more,
// and playing on.
#include "screens/LevelEndViewModel.h"

#include "engine/Button.h"
#include "engine/CanvasGroup.h"
#include "engine/GameAudio.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "engine/Tweens.h"
#include "features/analytics/AnalyticManager.h"
#include "features/rateus/RateUsManager.h"
#include "foundation/KeyConstants.h"
#include "platform/Log.h"
#include "profile/InventoryManager.h"
#include "profile/NewPlayerInventory.h"
#include "screens/ButtonChallengeLevelViewModel.h"
#include "screens/ButtonLevelViewModel.h"
#include "screens/ButtonWordStackViewModel.h"
#include "screens/LevelEndLateReward.h"
#include "shell/LayoutHelpers.h"
#include "shell/LoadingViewModel.h"
#include "shell/LocalizationManager.h"
#include "shell/MyAssetManager.h"
#include "shell/ScreenManager.h"
#include "shell/boosts/ShellRewardAds.h"
#include "shell/popups/NotificationManager.h"
#include "shell/rewards/CommodityRewardViewModel.h"
#include "shell/rewards/RewardTarget.h"

namespace {
std::string Localized(std::string_view key) {
    return LocalizationManager::Get().GetLocalizedValue(key);
}

void HideLoading() {
    // Optional: a late advertisement report can land while the scene is torn down, its overlay gone first.
    if (LoadingViewModel::Instance)
        LoadingViewModel::Get().Hide();
}

// Switches the whole node on or off, where SetAlpha below changes just its transparency. Both
// accept null, because Awake leaves a group null when the prefab lacks its node or component.
void Show(CanvasGroup* group, bool shown) {
    if (group)
        group->GetNode().SetActive(shown);
}

void SetAlpha(CanvasGroup* group, float alpha) {
    if (group)
        group->alpha = alpha;
}
}  // namespace

// ---------------------------------------------------------------- set-up and the transition in

LevelEndViewModel::LevelEndViewModel()
    : _shellAds(std::make_unique<ShellRewardAds>()), _ads(_shellAds.get()) {}

// `_handover` is null when no advertisement was chosen or there was no chapter reward to repeat,
// and settled once the payment was made, so neither case pays here. What remains is an
// advertisement whose outcome this view has not yet acted on.
LevelEndViewModel::~LevelEndViewModel() {
    // Left while an advertisement was under way (the back key or the home button): a reward already
    // reported is paid now, one still to come is paid by the late-reward listener, and the overlay goes.
    if (_handover && !_handover->settled) {
        if (rewardAdsState == LevelEndRewardAdsState::REWARD_CALLBACK_SUCCESS) {
            // The flag is shared with the late-reward listener, so it is set before paying: the
            // same report must not be paid by both.
            _handover->settled = true;
            PaySecondReward();
        } else {
            _handover->viewGone = true;
        }
    }
    // Still true means the overlay raised by OnClickWatchAds is up. After a payment, a failure or
    // a cancel it is false, and an overlay shown since then for something else is left alone.
    if (_watchChosen)
        HideLoading();
}

// Credits the chapter rewards one more time: a reward of 50 adds another 50 to what the level end
// already paid. It has no guard of its own against a repeat; the destructor checks `settled` and
// DoAddRewardAdsCommodity checks the state before calling it.
void LevelEndViewModel::PaySecondReward() {
    if (rewards)
        for (const auto& r : *rewards)
            InventoryManager::Get().AdjustCommodity(r.type, r.quantity,
                                                    KeyConstants::CONTEXT_EPISODE_REWARD_ADS);
    // A claimed reward is saved at once, so a killed app does not lose it.
    AccountManager::Get().Save();
}

// The old subscriptions must go first, because OnEnable returns at once while `_active` holds any.
// Clearing also drops the play buttons, which OnEnable subscribes again. On an inactive view the
// new source is picked up by the next OnEnable.
void LevelEndViewModel::SetRewardAds(IRewardAds& ads) {
    _active.Clear();
    _ads = &ads;
    if (GetNode().ActiveInHierarchy())
        OnEnable();
}

// Resolves the prefab's parts by node name. A missing node is logged and its pointer stays null,
// so the code below tests these pointers before use and the sequence runs on without that part.
void LevelEndViewModel::Awake() {
    Node& node = GetNode();
    auto find = [&node](const char* name) {
        Node* n = node.Find(name);
        if (!n)
            Log::Errorf("LevelEndScreenPrefab has no {}", name);
        return n;
    };
    // Null has two causes here: a missing node, which `find` has logged, or a node without a
    // CanvasGroup, which passes silently.
    auto group = [&find](const char* name) {
        Node* n = find(name);
        return n ? n->GetComponent<CanvasGroup>() : nullptr;
    };
    if (Node* n = find("Dim"))
        dimBackground = n->GetComponent<Image>();
    levelWinImage = find("LevelWinImage");
    levelFailImage = find("LevelFailImage");
    if (Node* n = find("RewardSliderFill"))
        rewardSlider = n->GetComponent<Image>();
    if (Node* n = find("RewardValueText"))
        rewardValueText = n->GetComponent<Text>();
    if (Node* n = find("ChapterText"))
        chapterText = n->GetComponent<Text>();
    themeLine = find("ThemeLine");
    if (Node* n = find("ThemeText"))
        themeText = n->GetComponent<Text>();
    rewardPanelCanvasGroup = group("RewardPanel");
    buttonLevelCanvasGroup = group("ButtonLevelGroup");
    btnChallengeLevelCanvasGroup = group("ButtonChallengeGroup");
    chestImage = find("Chest");
    rewardRow = find("RewardRow");
    buttonCollectRewardCanvasGroup = group("ButtonCollect");
    buttonWatchAdsCanvasGroup = group("ButtonWatchAds");
    if (Node* n = find("PlayButton"))
        btnLevelViewModel = n->GetComponent<ButtonLevelViewModel>();
    if (Node* n = find("WordStackButton"))
        btnWordStackLevelViewModel = n->GetComponent<ButtonWordStackViewModel>();
    if (Node* n = find("ChallengeButton"))
        btnChallengeLevelViewModel = n->GetComponent<ButtonChallengeLevelViewModel>();
    // These clicks go into `_clicks`, not `_active`, so turning the view off and on neither drops
    // nor doubles them.
    if (buttonCollectRewardCanvasGroup)
        if (auto* b = buttonCollectRewardCanvasGroup->GetNode().GetComponent<Button>())
            _clicks += b->OnClick.Subscribe([this] { OnClickCollectReward(); });
    if (buttonWatchAdsCanvasGroup)
        if (auto* b = buttonWatchAdsCanvasGroup->GetNode().GetComponent<Button>())
            _clicks += b->OnClick.Subscribe([this] { OnClickWatchAds(); });
}

// A filled bag means the view is already listening. Without this check a second call would
// subscribe each handler again, and one advertisement report would arrive twice.
void LevelEndViewModel::OnEnable() {
    if (_active.Size() > 0)
        return;
    auto play = [this] { OnClickPlay(); };
    if (btnLevelViewModel)
        _active += btnLevelViewModel->EventClickPlay.Subscribe(play);
    if (btnWordStackLevelViewModel)
        _active += btnWordStackLevelViewModel->EventClickPlay.Subscribe(play);
    if (btnChallengeLevelViewModel)
        _active += btnChallengeLevelViewModel->EventClickPlay.Subscribe(play);
    // The play buttons are subscribed before this exit, so playing on works without an
    // advertisement source.
    if (!_ads)
        return;
    RewardAdsEvents events = _ads->Events();
    _active += events.showing.Subscribe([this](AdsPlacement p) { OnRewardAdsShowing(p); });
    _active += events.userEarnedReward.Subscribe([this](AdsPlacement p) { OnUserEarnedReward(p); });
    _active += events.closed.Subscribe([this](AdsPlacement p) { OnRewardAdsClosed(p); });
    _active += events.failedToShow.Subscribe(
        [this](AdsPlacement p, const std::string& message) { OnRewardAdsFailedToShow(p, message); });
}

// Emptying the bag is also what lets the next OnEnable subscribe afresh.
void LevelEndViewModel::OnDisable() {
    _active.Clear();
}

void LevelEndViewModel::SetLevelTheme(const std::string& title, const std::string& theme) {
    if (!themeLine || !themeText)
        return;
    // An empty theme hides the line and clears its text, so LevelThemeText then gives an empty
    // string.
    themeLine->SetActive(!theme.empty());
    themeText->SetText(theme.empty()
                           ? std::string()
                           : LocalizationManager::Format(Localized("Title_LevelTheme"), title, theme));
}

std::string LevelEndViewModel::LevelThemeText() const {
    return themeLine && themeText && themeLine->ActiveSelf() ? themeText->GetText() : std::string();
}

// Runs once per view. The progress numbers must be ready before TransitionIn at the end, since the
// sequence it starts reads them along with the status, mode and rewards.
void LevelEndViewModel::Init(GameStatus status, std::optional<RewardList> chapterRewards, GameType type,
                             GameMode mode) {
    if (_initialised) {
        Log::Warning("LevelEndViewModel Init called twice; the second call is ignored");
        return;
    }
    _initialised = true;
    gameStatus = status;
    rewards = std::move(chapterRewards);
    gameType = type;
    gameMode = mode;
    if (btnChallengeLevelViewModel)
        btnChallengeLevelViewModel->SetLevelEndData(status == GameStatus::WIN);

    // A completed chapter cross-fades to its next picture when play goes on: that picture is made meanwhile.
    if (rewards && !rewards->empty())
        ScreenManager::Get().PrepareChapterImage();
    AccountManager* account = AccountManager::Instance;
    // With rewards the chapter has just been completed, so the bar is to end full, such as 5 / 5.
    // The remainder used in the other branch would give 0 for a completed chapter.
    if (rewards) {
        maxLevelOfThisChapter = account ? account->GetNumberOfLevelForClaimReward(true) : 1;
        _progress = maxLevelOfThisChapter;
    } else {
        maxLevelOfThisChapter = account ? account->GetNumberOfLevelForClaimReward(false) : 1;
        // The length is a divisor twice below, in the remainder and in the slider's fill, so it
        // must not be zero here.
        if (maxLevelOfThisChapter < 1)
            maxLevelOfThisChapter = 1;
        // Position within the chapter: a progress of 7 with 5 levels to a chapter gives 2. Without
        // an account the bar stays at 0.
        _progress = account ? account->LevelRewardProgress() % maxLevelOfThisChapter : 0;
    }
    // The bar starts one level back so that WinSequence can animate the step just gained: at 3 of
    // 5 it starts at 2 / 5, a fill of 0.4, and grows to 0.6. At progress 0 it starts at 0 rather
    // than below.
    const std::int32_t before = std::max(_progress - 1, 0);
    if (rewardSlider)
        rewardSlider->fillAmount = static_cast<float>(before) / static_cast<float>(maxLevelOfThisChapter);
    SetProgressText(before);
    if (chapterText && account) {
        // The bar shows the chapter this level counted for: the one just completed when it paid.
        const std::int32_t chapter = account->GetCurrentChapter() - (rewards ? 1 : 0);
        // With rewards, a current chapter of 4 is shown as 3. The floor of 1 keeps a zero or
        // negative number off the card.
        chapterText->SetText(LocalizationManager::Format(Localized("Text_Chapter"), std::max(chapter, 1)));
    }

    // Both choices stay hidden until ChestSequence offers them; a level end without a chest never
    // shows them.
    Show(buttonCollectRewardCanvasGroup, false);
    Show(buttonWatchAdsCanvasGroup, false);
    if (btnLevelViewModel)
        btnLevelViewModel->GetNode().SetActive(type == GameType::WORD_SEARCH);
    if (btnWordStackLevelViewModel)
        btnWordStackLevelViewModel->GetNode().SetActive(type == GameType::WORD_STACK);
    TransitionIn();
}

void LevelEndViewModel::SetProgressText(std::int32_t value) {
    if (rewardValueText)
        rewardValueText->SetText(LocalizationManager::Format("{0} / {1}", value, maxLevelOfThisChapter));
}

void LevelEndViewModel::TransitionIn() {
    if (dimBackground) {
        // The tween runs from the present alpha, so the dim starts clear and then darkens to
        // DIM_ALPHA.
        dimBackground->color.a = 0;
        Tweens::Fade(dimBackground->GetNode(), DIM_ALPHA, 0.2f);
    }
    SetAlpha(rewardPanelCanvasGroup, 0);
    SetAlpha(buttonLevelCanvasGroup, 0);
    SetAlpha(btnChallengeLevelCanvasGroup, 0);
    // The play groups are switched off as well as made clear. FadeInButton later switches on the
    // one that fits the mode and relies on the zero alpha set here for its fade.
    Show(buttonLevelCanvasGroup, false);
    Show(btnChallengeLevelCanvasGroup, false);
    SetAlpha(buttonCollectRewardCanvasGroup, 0);
    SetAlpha(buttonWatchAdsCanvasGroup, 0);
    GetNode().StartRoutine(gameStatus == GameStatus::WIN ? WinSequence() : LoseSequence());
}

// ---------------------------------------------------------------- the win, chest and lose sequences

Routine LevelEndViewModel::WinSequence() {
    // Timeline from the start: banner at 0 s, reward panel at 0.5 s, bar and counter at 0.8 s.
    // Without rewards the play button comes at 0.8 s too; with them the chest starts at 1.2 s.
    PlaySfx(AudioID::LEVEL_WIN);
    if (levelWinImage) {
        levelWinImage->SetActive(true);
        Node& banner = *levelWinImage;
        banner.rect.scale = {0.2f, 0.2f};
        if (auto* g = banner.GetComponent<CanvasGroup>())
            g->alpha = 0;
        // The banner swells from 0.2 to 1.3 and settles at 1.0. The two halves of 0.25 s end
        // together with the fade and the wait of 0.5 s below.
        Tweens::Scale(banner, 1.3f, 0.25f).OnComplete([&banner] { Tweens::Scale(banner, 1.0f, 0.25f); });
        Tweens::Fade(banner, 1, 0.5f);
    }
    if (levelFailImage)
        levelFailImage->SetActive(false);
    co_await Seconds{0.5f};

    if (rewardPanelCanvasGroup)
        Tweens::Fade(rewardPanelCanvasGroup->GetNode(), 1, 0.2f);
    co_await Seconds{0.3f};

    if (rewardSlider)
        Tweens::Fill(rewardSlider->GetNode(),
                     static_cast<float>(_progress) / static_cast<float>(maxLevelOfThisChapter), 0.5f)
            .SetEase(Ease::OUT_CUBIC);
    if (rewardValueText) {
        Node& text = rewardValueText->GetNode();
        // The number changes at the peak of the swell, 0.3 s into the bar's 0.5 s fill, so text
        // and bar appear to move together.
        Tweens::Scale(text, 1.1f, 0.3f).SetEase(Ease::IN_QUART).OnComplete([this, &text] {
            SetProgressText(_progress);
            Tweens::Scale(text, 1.0f, 0.3f);
        });
    }

    // An empty list counts as no chest. With a chest this routine ends without showing a play
    // button: that comes after Collect or a paid advertisement, so the choice cannot be skipped by
    // playing on.
    if (rewards && !rewards->empty()) {
        co_await Seconds{0.4f};
        GetNode().StartRoutine(ChestSequence());
        co_return;
    }
    ShowPlayButtons(0);
    GiveRateUsChance(1.0f);
}

Routine LevelEndViewModel::ChestSequence() {
    if (chestImage)
        Tweens::PunchScale(*chestImage, {0.4f, 0.4f}, 0.5f, 5, 1);
    // Shorter than the punch of 0.5 s, so the chest begins to fade while it still shakes.
    co_await Seconds{0.3f};

    if (chestImage)
        Tweens::Fade(*chestImage, 0, 0.2f);
    PlaySfx(AudioID::REWARD_BOX_OPEN);
    if (rewardRow && rewards) {
        // The icons burst out of the chest, or out of the row itself when the prefab has no chest.
        const Vec2 from = chestImage ? chestImage->WorldCenter() : rewardRow->WorldCenter();
        // The icons gather in one row where the chest stood (positions count from the canvas centre).
        const Vec2 canvasCentre = Scene::Get().CanvasSize() * 0.5f;
        const Vec2 centre = rewardRow->WorldCenter() - canvasCentre;
        const float count = static_cast<float>(rewards->size());
        for (std::size_t i = 0; i < rewards->size(); ++i) {
            auto* icon = MyAssetManager::Get().LoadUnder<CommodityRewardViewModel>("CommodityRewardPrefab",
                                                                                   *rewardRow);
            // A reward whose icon cannot be loaded is left out of the row but is still paid, since
            // payment reads `rewards` and not the icons. Its slot stays empty because slots count
            // by `i`.
            if (!icon)
                continue;
            icon->GetNode().SetWorldPosition(from);
            // Slots spread evenly around the row's centre, 230 apart: three rewards sit at -230, 0
            // and 230, two at -115 and 115.
            const Vec2 slot =
                centre + Vec2{(static_cast<float>(i) - (count - 1) / 2) * REWARD_ICON_SPACING, 0};
            icon->Init((*rewards)[i], {1, 1}, true, 1.0f, slot);
            // Kept so that Collect or the paid advertisement can send the icons to the top bar.
            rewardViewModels.push_back(icon);
        }
    }
    co_await Seconds{1.5f};

    // Availability is asked when the choice is about to appear, not at Init, so an advertisement
    // that became ready during the animation still counts. The daily cap comes from the current
    // configuration.
    const bool adsOffered =
        _ads && _ads->IsRewardAdsAvailable(AdsPlacement::REWARD_DOUBLE_LEVEL_END,
                                           CurrentConfig().REWARD_ADS_DOUBLE_DOUBLELEVELEND_CAP_PER_DAY);
    // "Double it" and "Collect" come together: a player who sees one choice should see both.
    FadeInButton(buttonCollectRewardCanvasGroup, 0.0f);
    if (adsOffered) {
        FadeInButton(buttonWatchAdsCanvasGroup, 0.0f);
        const auto [type, quantity] = FirstReward();
        AnalyticManager::Get().TrackShowRewardAdsOfferForEpisode(AccountManager::Get().GetCurrentChapter(),
                                                                 type, quantity);
    } else {
        Show(buttonWatchAdsCanvasGroup, false);
    }
}

Routine LevelEndViewModel::LoseSequence() {
    if (levelWinImage)
        levelWinImage->SetActive(false);
    if (levelFailImage) {
        levelFailImage->SetActive(true);
        // A timed level is lost to the clock: its banner says so.
        const bool timed = gameMode == GameMode::TIME_PER_WORD || gameMode == GameMode::TIME_PER_LEVEL ||
                           gameMode == GameMode::TIME_CHALLENGE;
        // The same key goes both to the localising component and straight into the text, so the
        // banner reads right whether or not that component has already started.
        const char* key = timed ? "Text_TimeIsUp" : "Text_LevelLose";
        if (Node* label = levelFailImage->Find("Label")) {
            // The label's own key is applied when it first starts, which may be after this.
            if (auto* localized = label->GetComponent<LocalizedTextMesh>())
                localized->key = key;
            if (auto* text = label->GetComponent<Text>())
                text->SetText(Localized(key));
        }
        levelFailImage->rect.scale = {0.2f, 0.2f};
        if (auto* g = levelFailImage->GetComponent<CanvasGroup>())
            g->alpha = 0;
        Tweens::Scale(*levelFailImage, 1.0f, 0.5f);
        Tweens::Fade(*levelFailImage, 1, 0.5f);
    }
    PlaySfx(AudioID::LEVEL_LOSE);
    co_await Seconds{0.5f};

    if (rewardPanelCanvasGroup)
        Tweens::Fade(rewardPanelCanvasGroup->GetNode(), 1, 0.2f);
    co_await Seconds{0.5f};

    // The play button is started before the offer is requested, one second after the sequence
    // began.
    ShowPlayButtons(0);
    ScreenManager::Get().ShowBoostOffer();
}

void LevelEndViewModel::ShowPlayButtons(float delay) {
    FadeInButton(IsChallenge() ? btnChallengeLevelCanvasGroup : buttonLevelCanvasGroup, delay);
}

void LevelEndViewModel::FadeInButton(CanvasGroup* group, float delay) {
    if (!group)
        return;
    // Shown at once but taken only from the start of its fade: an unseen button cannot be tapped.
    Show(group, true);
    // With a delay of 1 s the group is active at once but clear, takes taps from 1 s on and is
    // fully visible at 1.3 s.
    group->interactable = false;
    Tweens::Delay(group->GetNode(), delay, [group] {
        group->interactable = true;
        Tweens::Fade(group->GetNode(), 1, 0.3f);
    });
}

// Fades and shrinks the group but leaves it active and interactable. Taps during the fade are
// turned away by `isRewardSelected`, which the callers set first.
void LevelEndViewModel::FadeOutButton(CanvasGroup* group, float delay) {
    if (!group)
        return;
    Node& node = group->GetNode();
    Tweens::Fade(node, 0, 0.3f).SetDelay(delay);
    Tweens::Scale(node, 0.0f, 0.3f).SetDelay(delay);
}

// The delay leaves room for what is on screen: 1 s after a win without a chest, 3 s once reward
// icons are flying.
void LevelEndViewModel::GiveRateUsChance(float delay) {
    // RATE-US: the prompt opens through RateUsManager::openPrompt once its popup is in the game.
    Tweens::Delay(GetNode(), delay, [] { RateUsManager::Get().OnLevelWin(); });
}

std::pair<CommodityType, std::int32_t> LevelEndViewModel::FirstReward() const {
    if (!rewards || rewards->empty())
        return {CommodityType::TOTAL, 0};
    return {rewards->front().type, rewards->front().quantity};
}

void LevelEndViewModel::FlyHome(CommodityRewardViewModel& icon, float delay, bool doubled) {
    // Every reward flies into the energy bar, whatever its type; without a top bar it leaves upwards.
    if (Node* energyBar = RewardTargets::Find(RewardTargets::ENERGY_BAR)) {
        // OnDoubleReward gets no delay; `delay` counts for the plain flight alone.
        if (doubled)
            icon.OnDoubleReward(*energyBar);
        else
            icon.FlyToTarget(*energyBar, delay);
    } else {
        // Straight up from where the icon is: same x, y of 0. A doubled reward waits 1.5 s in
        // place of `delay`, leaving time to see it.
        icon.FlyToPosition({icon.GetNode().WorldCenter().x, 0}, doubled ? 1.5f : delay);
    }
}

// ---------------------------------------------------------------- collect and the advertisement

void LevelEndViewModel::OnClickCollectReward() {
    // One lock for both choices: whichever is tapped first wins. A cancelled or failed
    // advertisement opens it again.
    if (isRewardSelected)
        return;
    PlaySfx(AudioID::BUTTON_CLICK);
    isRewardSelected = true;
    FadeOutButton(buttonCollectRewardCanvasGroup, 0);
    FadeOutButton(buttonWatchAdsCanvasGroup, 0.1f);
    // Nothing is credited here. The chapter rewards were paid at the level end, so collecting just
    // flies the icons home and moves on.
    for (auto* icon : rewardViewModels)
        FlyHome(*icon, 0, false);
    rewardViewModels.clear();  // they destroy themselves when they land
    ShowPlayButtons(1.0f);
    GiveRateUsChance(3.0f);
    const auto [type, quantity] = FirstReward();
    AnalyticManager::Get().TrackClaimEpisodeReward(AccountManager::Get().GetCurrentChapter(), type, quantity);
}

void LevelEndViewModel::OnClickWatchAds() {
    if (isRewardSelected)
        return;
    PlaySfx(AudioID::BUTTON_CLICK);
    isRewardSelected = true;
    _watchChosen = true;
    // A new advertisement: the reports of an earlier, cancelled one no longer count.
    rewardAdsState = LevelEndRewardAdsState::NO_ADS;
    // A close timer left from an earlier advertisement would otherwise fire during the new one,
    // hide its overlay and reopen the choice.
    _closeWait.Kill();
    // The listener and the overlay are in place before the advertisement is requested, so a report
    // made from within ShowRewardAds finds both: a failure there can take the overlay down again.
    ListenBeyondThisView();
    LoadingViewModel::Get().Show();
    if (_ads)
        _ads->ShowRewardAds(AdsPlacement::REWARD_DOUBLE_LEVEL_END);
    const auto [type, quantity] = FirstReward();
    AnalyticManager::Get().TrackWatchRewardAdsOfferForEpisode(AccountManager::Get().GetCurrentChapter(), type,
                                                              quantity);
}

void LevelEndViewModel::ListenBeyondThisView() {
    if (_handover)
        _handover->settled = true;  // an earlier advertisement's listener goes
    // Dropped before the exit below, so that without rewards the destructor finds no handover and
    // pays nothing.
    _handover.reset();
    if (!rewards || rewards->empty())
        return;
    _handover = std::make_shared<LevelEndLateReward::Handover>();
    // Hung from the root and not from this view, so destroying the level end leaves the listener
    // running.
    Node& node = GetNode().Root()->CreateChild("LevelEndLateReward");
    auto& late = node.AddComponent<LevelEndLateReward>();
    // The shell's own source is owned by this view and dies with it, so null tells the listener to
    // use one of its own. A source given through SetRewardAds is kept alive by its owner and can
    // be passed on.
    late.Begin(*rewards, _ads == _shellAds.get() ? nullptr : _ads, _handover);
}

// A showing report after the payment must not overwrite REWARD_ADDED, the state that prevents a
// second payment.
void LevelEndViewModel::OnRewardAdsShowing(AdsPlacement placement) {
    if (placement == AdsPlacement::REWARD_DOUBLE_LEVEL_END &&
        rewardAdsState != LevelEndRewardAdsState::REWARD_ADDED)
        rewardAdsState = LevelEndRewardAdsState::SHOWING_ADS;
}

void LevelEndViewModel::OnUserEarnedReward(AdsPlacement placement) {
    if (placement != AdsPlacement::REWARD_DOUBLE_LEVEL_END)
        return;
    // Reward and close can come in either order. Close first: the reward is paid here at once.
    // Reward first: it is just noted below and paid by OnRewardAdsClosed, once the game is visible
    // again.
    if (rewardAdsState == LevelEndRewardAdsState::CLOSED_ADS)
        DoAddRewardAdsCommodity();
    // Tested afresh because the call above may just have set REWARD_ADDED; a repeated reward
    // report ends here too.
    if (rewardAdsState != LevelEndRewardAdsState::REWARD_ADDED)
        rewardAdsState = LevelEndRewardAdsState::REWARD_CALLBACK_SUCCESS;
}

void LevelEndViewModel::OnRewardAdsClosed(AdsPlacement placement) {
    if (placement != AdsPlacement::REWARD_DOUBLE_LEVEL_END)
        return;
    if (rewardAdsState == LevelEndRewardAdsState::REWARD_CALLBACK_SUCCESS) {
        DoAddRewardAdsCommodity();
        return;
    }
    if (rewardAdsState == LevelEndRewardAdsState::REWARD_ADDED)
        return;
    rewardAdsState = LevelEndRewardAdsState::CLOSED_ADS;
    // A second close report restarts the wait instead of leaving two timers running.
    _closeWait.Kill();
    _closeWait = Timers::After(GetNode(), ADS_CLOSE_WAIT_SECONDS, [this] {
        if (rewardAdsState == LevelEndRewardAdsState::REWARD_CALLBACK_SUCCESS) {
            DoAddRewardAdsCommodity();
            return;
        }
        // No reward came in time, so the choice opens again. The state stays CLOSED_ADS, so a late
        // report still counts: with the close at 0 s, a reward at 2 s is paid without a toast, and
        // one at 4 s is paid after the toast of 3 s.
        NotificationManager::Get().ShowToastNotification(
            NotificationToastType::SHOW_ADS_ERROR, Localized("TexAdsClosedTitle"), Localized("TexAdsCancel"));
        HideLoading();
        isRewardSelected = false;
        _watchChosen = false;
    });
}

void LevelEndViewModel::OnRewardAdsFailedToShow(AdsPlacement placement, const std::string& message) {
    // A failure ends the wait of the advertisement chosen here, whichever placement reports it; only this
    // placement's failure is this view's to tell.
    if (!_watchChosen || rewardAdsState == LevelEndRewardAdsState::REWARD_ADDED)
        return;
    // Both flags fall, so Collect and the advertisement can be tapped again; the buttons were not
    // faded out when the advertisement was chosen.
    _watchChosen = false;
    isRewardSelected = false;
    HideLoading();
    if (placement == AdsPlacement::REWARD_DOUBLE_LEVEL_END)
        NotificationManager::Get().ShowToastNotification(NotificationToastType::SHOW_ADS_ERROR,
                                                         Localized("TexAdsFail"), message);
}

void LevelEndViewModel::DoAddRewardAdsCommodity() {
    // Stopped first, so the cancel toast cannot follow a payment.
    _closeWait.Kill();
    if (rewardAdsState != LevelEndRewardAdsState::REWARD_ADDED) {
        // Set before the payment, so that a further report of the same advertisement finds the
        // reward already added.
        rewardAdsState = LevelEndRewardAdsState::REWARD_ADDED;
        isRewardSelected = true;  // a reward reported after the cancel toast closes the choice again
        FadeOutButton(buttonCollectRewardCanvasGroup, 0);
        FadeOutButton(buttonWatchAdsCanvasGroup, 0.1f);
        // Tells both the listener and this view's destructor that nothing is left to pay.
        if (_handover)
            _handover->settled = true;
        PaySecondReward();
        for (auto* icon : rewardViewModels)
            FlyHome(*icon, 0, true);
        rewardViewModels.clear();
        // Half a second later than after Collect, because the icons show their doubled quantity
        // before they fly.
        ShowPlayButtons(1.5f);
        GiveRateUsChance(3.0f);
    }
    // Outside the check, so the overlay goes even when the reward had already been added.
    _watchChosen = false;
    HideLoading();
}

// ---------------------------------------------------------------- playing on

void LevelEndViewModel::OnClickPlay() {
    if (_playing)
        return;
    Log::Info("OnClickPlay");
    PlaySfx(AudioID::BUTTON_CLICK);
    // A word-stack level costs no energy, so only the other games wait for it.
    if (gameType != GameType::WORD_STACK && !AccountManager::Get().HasEnergyToPlay()) {
        // Left before `_playing` is set, so the button works again once the player has energy.
        ScreenManager::Get().ShowEnergyOffer();
        return;
    }
    // From here on further taps are ignored, so a double tap cannot start two levels.
    _playing = true;
    // After a completed chapter the picture changes first, and the next level starts from the
    // screen's OnChapterChanged when the cross-fade has run. `startNextLevel` is therefore not
    // called here as well.
    if (rewards && !rewards->empty()) {
        ScreenManager::Get().OnChapterChange();
    } else if (startNextLevel) {
        startNextLevel();
    }
    // Comes last because `startNextLevel` is a member of this view. The destructor then deals with
    // an advertisement still under way.
    GetNode().Destroy();
}
