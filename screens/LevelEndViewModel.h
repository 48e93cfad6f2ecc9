// The level end over the game screen: the won or lost banner, the chapter bar, the chapter chest with its
// rewards and the choice between collecting them and an advertisement that pays them again, then the button
// that plays on. After a loss it asks for the lose offer, after a win it gives the rate-us prompt its chance.
//
// Sections: set-up and the transition in; the win, chest and lose sequences; collect and the advertisement;
// playing on.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/Scheduler.h"
#include "foundation/Enums.h"
#include "foundation/Event.h"
#include "profile/AccountManager.h"
#include "screens/LevelEndLateReward.h"

class ButtonChallengeLevelViewModel;
class ButtonLevelViewModel;
class ButtonWordStackViewModel;
class CanvasGroup;
class CommodityRewardViewModel;
class IRewardAds;
class Image;
class Node;
class Text;

class LevelEndViewModel final : public Component {
public:
    static constexpr float DIM_ALPHA = 0.67f;
    static constexpr float ADS_CLOSE_WAIT_SECONDS = 3.0f;  // a close waits this long for a late reward report
    static constexpr float REWARD_ICON_SPACING = 230;      // between the chapter rewards in their row

    LevelEndViewModel();
    ~LevelEndViewModel() override;

    // Fills the view and starts its sequence. `rewards`: the chapter rewards paid at this level end, none
    // when no chapter was completed.
    void Init(GameStatus status, std::optional<RewardList> rewards, GameType type, GameMode mode);
    // The level's title and theme ("Level 24 · Tools") above the chapter card; an empty theme hides it.
    void SetLevelTheme(const std::string& title, const std::string& theme);
    std::string LevelThemeText() const;
    void OnClickCollectReward();
    void OnClickWatchAds();
    void OnClickPlay();

    // Starts the next level on the game screen (set by the game screen before Init).
    std::function<void()> startNextLevel;
    // The advertisements used; the shell's own unless a test gives others (before Init). Not owned.
    void SetRewardAds(IRewardAds& ads);

    GameStatus Status() const { return gameStatus; }
    LevelEndRewardAdsState RewardAdsState() const { return rewardAdsState; }
    bool IsRewardSelected() const { return isRewardSelected; }
    std::int32_t MaxLevelOfThisChapter() const { return maxLevelOfThisChapter; }
    std::int32_t Progress() const { return _progress; }
    bool IsChallenge() const { return gameMode == GameMode::TIME_CHALLENGE; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void TransitionIn();
    Routine WinSequence();
    Routine ChestSequence();
    Routine LoseSequence();
    void SetProgressText(std::int32_t value);
    // The level button group, or the challenge group for a challenge, faded in after `delay`.
    void ShowPlayButtons(float delay);
    void FadeInButton(CanvasGroup* group, float delay);
    void FadeOutButton(CanvasGroup* group, float delay);
    void GiveRateUsChance(float delay);
    // Type and quantity of the first chapter reward (TOTAL and 0 without one), for analytics.
    std::pair<CommodityType, std::int32_t> FirstReward() const;
    // Sends a reward icon into the top bar, showing the doubled quantity first after the advertisement.
    void FlyHome(CommodityRewardViewModel& icon, float delay, bool doubled);

    void OnRewardAdsShowing(AdsPlacement placement);
    void OnUserEarnedReward(AdsPlacement placement);
    void OnRewardAdsClosed(AdsPlacement placement);
    void OnRewardAdsFailedToShow(AdsPlacement placement, const std::string& message);
    void DoAddRewardAdsCommodity();
    void PaySecondReward();
    // Starts the listener that pays the advertisement's reward should this view go before it arrives.
    void ListenBeyondThisView();

    // Nodes and elements of the prefab (non-owning).
    Image* dimBackground = nullptr;
    ButtonLevelViewModel* btnLevelViewModel = nullptr;
    ButtonWordStackViewModel* btnWordStackLevelViewModel = nullptr;
    ButtonChallengeLevelViewModel* btnChallengeLevelViewModel = nullptr;
    Node* levelWinImage = nullptr;
    Node* levelFailImage = nullptr;
    Image* rewardSlider = nullptr;
    Text* rewardValueText = nullptr;
    Text* chapterText = nullptr;
    Node* themeLine = nullptr;
    Text* themeText = nullptr;
    CanvasGroup* rewardPanelCanvasGroup = nullptr;
    CanvasGroup* buttonLevelCanvasGroup = nullptr;
    CanvasGroup* btnChallengeLevelCanvasGroup = nullptr;
    Node* chestImage = nullptr;
    Node* rewardRow = nullptr;
    CanvasGroup* buttonCollectRewardCanvasGroup = nullptr;
    CanvasGroup* buttonWatchAdsCanvasGroup = nullptr;

    GameStatus gameStatus = GameStatus::WIN;
    std::optional<RewardList> rewards;
    std::vector<CommodityRewardViewModel*> rewardViewModels;  // non-owning: icons under the reward panel
    GameType gameType = GameType::WORD_SEARCH;
    GameMode gameMode = GameMode::TOTAL;
    bool isRewardSelected = false;
    LevelEndRewardAdsState rewardAdsState = LevelEndRewardAdsState::NO_ADS;
    std::int32_t maxLevelOfThisChapter = 1;
    std::int32_t _progress = 0;
    bool _watchChosen = false;  // the choice made was the advertisement, not yet paid nor given up
    bool _playing = false;
    bool _initialised = false;

    std::shared_ptr<LevelEndLateReward::Handover> _handover;
    std::unique_ptr<IRewardAds> _shellAds;
    IRewardAds* _ads = nullptr;  // non-owning unless it is `_shellAds`
    TweenHandle _closeWait;
    SubscriptionBag _clicks;  // collect and watch-ad buttons, for the view's life
    SubscriptionBag _active;  // play buttons and advertisement reports, while active
};
