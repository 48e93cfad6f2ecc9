// The root of the interface: start-up (waits for the bundle and the account, then the top bar, the home
// screen and the music), the moves between the home and game screens, the chapter background and its
// cross-fade, the energy and lose offers, and the app going to the background.
//
// Moves are requests: `MoveToScreen` queues, and the move is applied at the start of the next update of the
// screen manager, so a move asked for inside a button, an event or a routine never destroys its caller.
#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>

#include "engine/Component.h"
#include "engine/Scheduler.h"
#include "foundation/Enums.h"
#include "foundation/Event.h"
#include "platform/Required.h"
#include "shell/ViewData.h"

class BaseScreenViewModel;
class Image;
class Node;

class ScreenManager final : public Component {
public:
    using EventOfferCloseDelegate = std::function<void()>;
    static constexpr int CHAPTER_PICTURE_COUNT = 14;
    static constexpr float CHAPTER_FADE_SECONDS = 1.0f;
    static constexpr float CHAPTER_NEXT_LEVEL_DELAY = 2.0f;

    static ScreenManager* Instance;

    static ScreenManager& Get() { return RequireInstance(Instance, "ScreenManager"); }

    // Raised after every screen change with the new screen type (the top bar listens).
    Event<ScreenType> OnScreenChanged;

    ScreenType CurrentScreenType() const { return currentScreenType; }
    // The screen shown now, or null before the first move.
    BaseScreenViewModel* CurrentScreen() {
        return currentScreenType == ScreenType::SCREEN_HOME ? _home : _game;
    }
    BaseScreenViewModel* CurrentScreen() const { return currentScreen; }
    // A move waits to be applied.
    bool IsSwitching() const { return !_pending.empty(); }
    // The start-game routine has shown the home screen once.
    bool IsStarted() const { return _started; }

    void MoveToScreen(ScreenType type, ViewData data = {});
    // Home from the game screen, as the home button and the back key do: the level in progress is saved
    // first, so the next Play resumes it without charging again.
    void LeaveGameForHome();
    // "chapter_1" to "chapter_14": chapters past 14 use the pictures again from 1.
    static std::string GetChapterImage(int chapter);
    void OnChapterChange();
    void ChangeChapterImage();
    // The picture of the account's chapter, when it is not the one shown, is made ahead of its cross-fade.
    void PrepareChapterImage();
    void ShowEnergyOffer();
    void ShowBoostOffer();

    void Awake() override;
    void Start() override;
    void Update(float dt) override;
    ~ScreenManager() override;

private:
    struct Request {
        ScreenType type;
        ViewData data;
    };
    Routine StartGame();
    Routine ChapterChange(BaseScreenViewModel& game);
    void Apply(Request request);
    BaseScreenViewModel* ScreenOf(ScreenType type);

    ScreenType currentScreenType = ScreenType::SCREEN_HOME;
    BaseScreenViewModel* currentScreen = nullptr;  // non-owning: screens are nodes under `_screens`
    BaseScreenViewModel* prevScreen = nullptr;
    BaseScreenViewModel* _home = nullptr;
    BaseScreenViewModel* _game = nullptr;
    Image* background = nullptr;
    Image* fadeBackground = nullptr;
    Node* _screens = nullptr;
    std::deque<Request> _pending;
    bool _started = false;
    SubscriptionBag _subs;
};
