// The daily quest: created once a day from the configured start time, counted from gameplay, claimed as a
// chest. All quest times are on the local clock.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "features/dailyquest/DailyQuestProgressModel.h"
#include "foundation/Event.h"
#include "platform/Required.h"
#include "profile/AccountManager.h"
#include "profile/ConfigDataModel.h"
#include "profile/GameEndEvent.h"

class DailyQuestManager final {
public:
    // Joins the account's start-up and save cascade and subscribes to the game-end event while it lives.
    DailyQuestManager();
    ~DailyQuestManager();
    DailyQuestManager(const DailyQuestManager&) = delete;
    DailyQuestManager& operator=(const DailyQuestManager&) = delete;

    static DailyQuestManager* Instance;

    static DailyQuestManager& Get() { return RequireInstance(Instance, "DailyQuestManager"); }
    // Raised when a quest is created, progresses or is claimed.
    Event<> OnDailyQuestUpdate;

    // Parses the configured times of day and reads "dq"; run by the account's start-up.
    void Init(bool isNewPlayer);
    // Stores "dq" when a quest exists; run by the account's save cascade.
    void Save();

    const std::optional<DailyQuestProgressModel>& CurrentDailyQuest() const {
        return _dailyQuestProgressModel;
    }
    std::int64_t StartTimeSpanMs() const { return startTimeSpan; }
    std::int64_t EndTimeSpanMs() const { return endTimeSpan; }

    bool IsUnlocked() const;
    bool CanStartDailyQuest() const;
    bool IsStartTimeOfDailyQuest() const;
    // Creates today's quest when unlocked, allowed and past the start time; true if it did.
    bool GenerateNewDailyQuest();
    bool HasDailyQuestInProgress() const;
    bool HasPendingRewardToClaim() const;
    std::optional<DailyQuestModel> GetDailyQuestByType(DailyQuestType type) const;
    std::optional<DailyQuestModel> GetCurrentActiveDailyQuestModel() const;
    void UpdateProgress();

    // (status, the finished word-search level or null, game type)
    void OnGameEnd(GameStatus status, const FinishedLevel* level, GameType gameType);
    // A finished selection on the word-search board.
    void OnFingerReleased(std::string_view word, ConnectActionStatus actionStatus);
    void OnFoundWordStackWord();

    // The chest of a completed quest, granted now; none unless the quest is completed. A configured box that
    // does not exist grants nothing (logged), and the quest is still claimed.
    std::optional<RewardList> ClaimReward();
    bool ShouldAutoSurfaceDailyQuest() const;
    void UpdateAutoSurfaceTime();

    // ---- debug menu
    // Adds `amount` to a quest in progress, completing it at its required quantity; false without one.
    bool CheatUpdateProgress(std::int32_t amount);
    // A new quest drawn from the configured ones the player's level has reached, starting today whatever
    // the time and the quest in hand; false when no configured quest is open to the player.
    bool CheatGenerateQuest();

    // "hh:mm:ss" (or "hh:mm") as milliseconds; 0 for a text that does not parse.
    static std::int64_t ParseTimeSpan(std::string_view text);

private:
    // Stamps of the quest in hand more than a day ahead of the clock count as today (see the .cpp).
    void BringQuestToTheClock();
    static std::int64_t TodayLocalMs();
    // A quest picked at random among those the player's level allows, starting today; false when none is.
    bool StartRandomQuest();

    std::optional<DailyQuestProgressModel> _dailyQuestProgressModel;
    std::int64_t startTimeSpan = 0;
    std::int64_t endTimeSpan = 0;
    Subscription _cascade;
    Subscription _gameEnd;
};
