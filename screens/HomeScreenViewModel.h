// The home screen: the word-search, word-stack and time-challenge play buttons over the chapter background.
#pragma once

#include "engine/Scheduler.h"
#include "foundation/Event.h"
#include "platform/Required.h"
#include "shell/BaseScreenViewModel.h"

class Animator;
class ButtonChallengeLevelViewModel;
class ButtonLevelViewModel;
class ButtonWordStackViewModel;

class HomeScreenViewModel final : public BaseScreenViewModel {
public:
    static constexpr float HOME_ENTRY_DELAY = 0.2f;

    static HomeScreenViewModel* Instance;

    static HomeScreenViewModel& Get() { return RequireInstance(Instance, "HomeScreenViewModel"); }

    ScreenType Type() const override { return ScreenType::SCREEN_HOME; }

    void OnClickPlay();
    void OnClickPlayWordStack();
    void OnClickPlayChallenge();

    // Raised by the home-entry step, 0.2 s after the screen was last shown if it is still shown.
    Event<> OnHomeEntered;

    ButtonLevelViewModel* btnLevelViewModel = nullptr;  // non-owning: components of this screen's buttons
    ButtonChallengeLevelViewModel* btnChallengeLevelViewModel = nullptr;
    ButtonWordStackViewModel* btnWordStackViewModel = nullptr;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    ~HomeScreenViewModel() override;

private:
    // Plays a game with energy, else offers energy; the tap sound either way.
    void Play(ViewData data);
    void HomeEntryStep();
    // The daily gift, if it can be claimed and home is still shown with no move away under way; after the
    // popups already open.
    void OpenDailyGiftIfDue();

    Animator* _entrance = nullptr;  // non-owning: the logo and buttons rise in each time home shows
    TweenHandle _homeEntry;
    SubscriptionBag _clicks;
    Subscription _heldDailyGift;  // the daily gift waiting for a running tutorial or an open popup
};
