// The game-view contract of both game types (word search and word stack), called by the game screen, and
// what a game view asks of the game screen that hosts it.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"
#include "engine/Scheduler.h"
#include "foundation/Enums.h"
#include "profile/PrizeBoxModel.h"

class BaseGamePlayModel;
class IBoostPanelHost;
class IWordValidator;
class Node;
class Text;

// The game screen as its game view sees it (the shell implements it; the views cannot reach the shell).
class IGameScreenHost {
public:
    virtual ~IGameScreenHost() = default;

    // Shows or hides the layer that swallows every touch above the game view.
    virtual void ToggleBlockInput(bool show) = 0;
    // The game view's opening transition has finished.
    virtual void OnGameTransitionInComplete() = 0;
    // The word-stack game pays for a boost it used through the host.
    virtual void OnUseBoostSuccess(CommodityType boost) = 0;
    // The top bar's counter of a commodity (COIN, ENERGY) as a flight target, or null.
    virtual Node* GetTopBarAnchor(CommodityType type) = 0;
    // The localised text of a key.
    virtual std::string GetLocalizedValue(std::string_view key) = 0;
    // Whether a popup is open or about to open: the game pauses its clocks and ignores touches meanwhile.
    virtual bool IsPopupOpen() = 0;
    // A reward token (the reward's icon and amount) at the canvas point `from`, at `scale`, flying after
    // `flyDelay` seconds into `target` (a boost button or a top-bar counter; null: the coin counter).
    virtual void ShowRewardToken(const RewardItemModel& reward, Vec2 from, float scale, float flyDelay,
                                 Node* target) = 0;
    // No level could be made (a missing level table): the screen says so and goes home.
    virtual void OnLevelCannotStart(const std::string& reason) = 0;
    // The shell's side of the boost panel (toasts, overlay, advertisements), owned by the screen.
    virtual IBoostPanelHost* GetBoostPanelHost() = 0;
};

class IGameViewModel {
public:
    // (WIN or LOSE, the level's model; null for a word-stack level)
    using GameEndCallback = std::function<void(GameStatus, BaseGamePlayModel*)>;
    using FoundWordCallback = std::function<void(ConnectActionStatus, const std::string&)>;

    virtual ~IGameViewModel() = default;

    // Builds a new level, or restores `oldData` (the saved level text; empty for none). `host` outlives the
    // view; `wordValidator` may be null and is not owned.
    virtual void StartLevel(const std::string& oldData, IGameScreenHost& host, GameMode forceGameMode,
                            GameEndCallback onGameEnd, const IWordValidator* wordValidator,
                            FoundWordCallback onFoundWord) = 0;
    // Starts the closing transition on the view's node; the host waits until the handle stops running.
    virtual RoutineHandle TransitionOut() = 0;
    // Stores the level in progress, if any.
    virtual void Save() = 0;
    // Debug menu only.
    virtual void CheatSolveOneWord() = 0;
    virtual void CheatWinLevel() = 0;
    virtual void CheatLooseLevel() = 0;
    virtual std::string GetGameTitle() = 0;
    // A line under the title (the word-search level's theme); none by default.
    virtual std::string GetGameSubtitle() { return {}; }
    virtual UseBoostErrorCode UseHintBoost() = 0;
    virtual UseBoostErrorCode UseClearBoost() = 0;
    virtual UseBoostErrorCode UseShuffleBoost() = 0;
    // The text of the live-selection label (the bonus-word flight starts there).
    virtual Text* GetConnectWordTextUI() = 0;
    // The bonus words of the level; none for a game without bonus words.
    virtual std::optional<std::vector<std::string>> GetBonusWordList() = 0;
    virtual GameMode GetGameMode() = 0;
};
