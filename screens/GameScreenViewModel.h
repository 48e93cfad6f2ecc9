// The game screen: hosts one game view (word search or word stack), starts or restores its level from the
// account, wires the view's callbacks to the account, the daily quests, the bonus words and the top bar,
// advances the progress when a level ends and brings up the level end. Built afresh on every visit.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Scheduler.h"
#include "foundation/Event.h"
#include "platform/Required.h"
#include "profile/AccountManager.h"
#include "shell/BaseScreenViewModel.h"
#include "shell/boosts/BoostPanelShellHost.h"
#include "shell/rewards/RewardHold.h"
#include "wordsearch/views/IGameViewModel.h"

class BaseGamePlayModel;

class GameScreenViewModel final : public BaseScreenViewModel, public IGameScreenHost {
public:
    static constexpr float WORD_STACK_END_DELAY = 1.f;
    static constexpr float DAILY_PUZZLE_END_DELAY = 1.f;
    static constexpr int REWARD_TOKEN_SORT_ORDER = 80;
    // The longest the level end waits for reward tokens still flying (a token's flight is at most 3.5 s).
    static constexpr float MAX_TOKEN_WAIT = 4.f;

    static GameScreenViewModel* Instance;

    static GameScreenViewModel& Get() { return RequireInstance(Instance, "GameScreenViewModel"); }

    ScreenType Type() const override { return ScreenType::SCREEN_GAME; }
    // Leaving the game screen destroys it; the next visit builds a new one.
    void Hide() override;

    void Awake() override;
    void Start() override;
    ~GameScreenViewModel() override;

    // Starts a level of the screen's game type; with `checkOldData` a saved game of that type is resumed.
    void StartGame(bool checkOldData);
    void OnWordSearchGameEndEvent(GameStatus status, BaseGamePlayModel* model);
    void OnWordStackGameEndEvent(GameStatus status, BaseGamePlayModel* model);
    void OnDailyPuzzleEnd(GameStatus status);
    void OnFoundWord(ConnectActionStatus status, const std::string& word);
    void OnAddBonusWord();
    std::optional<std::vector<std::string>> GetBonusWordList() override;
    void OnChapterChanged() override { StartGame(false); }
    // Stores the game in progress (the account's save cascade calls it).
    void Save();

    // ---- what the game view asks of its screen
    void ToggleBlockInput(bool show) override;
    void OnGameTransitionInComplete() override;
    void OnUseBoostSuccess(CommodityType boost) override;
    Node* GetTopBarAnchor(CommodityType type) override;
    std::string GetLocalizedValue(std::string_view key) override;
    bool IsPopupOpen() override;
    void ShowRewardToken(const RewardItemModel& reward, Vec2 from, float scale, float flyDelay, Node* target,
                         HeldReward hold) override;
    void OnLevelCannotStart(const std::string& reason) override;
    IBoostPanelHost* GetBoostPanelHost() override;

    IGameViewModel* GameView() const { return gameViewModel; }
    GameType CurrentGameType() const { return gameType; }
    // From a level's end until the next level starts (the level-end view shows meanwhile).
    bool IsLevelEnding() const { return _levelEnding; }
    bool IsBlockingInput() const;

private:
    // A reward token made by ShowRewardToken has not landed yet.
    bool RewardTokensInFlight() const;
    Routine WaitForAccountThenStart();
    Routine ShowLevelEndScreen(GameStatus status, std::optional<RewardList> rewards, GameType type,
                               GameMode mode);
    IGameViewModel* CreateGameView(const char* prefab);
    // Today's daily puzzle on the word-search view; home with the daily popup when it cannot be played.
    void StartDailyPuzzle();
    Routine BackHomeAfterDailyPuzzle(std::vector<RewardItemModel> rewards);
    // The daily quest's own popup, once a day, while this level is still in play.
    void SurfaceDailyQuestIfDue();

    Node* blockInputBackground = nullptr;
    GameType gameType = GameType::WORD_SEARCH;
    IGameViewModel* gameViewModel = nullptr;  // non-owning: a component of a child node of this screen
    bool _levelEnding = false;
    std::vector<HeldReward> _endHolds;  // a level's chapter rewards, kept off the top bar until the level end
    RoutineHandle _levelEnd;
    std::unique_ptr<BoostPanelShellHost> _boostHost;
    Subscription _saveStep;
    Subscription _boardReleased;
    SubscriptionBag _tutorialOperations;  // the game view's tutorial hooks
    Subscription _heldDailyQuest;         // the quest popup waiting for a running tutorial to end
    // Title and theme of the word-search level that just ended, for its level end.
    std::string _endedTitle;
    std::string _endedTheme;
};
