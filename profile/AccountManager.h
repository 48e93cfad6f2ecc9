// The player's progress and settings, and the one save cascade that writes every persisted record.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/Enums.h"
#include "foundation/Event.h"
#include "platform/Required.h"
#include "profile/ConfigDataModel.h"
#include "profile/GameEndEvent.h"
#include "profile/PlayerDataModel.h"
#include "profile/PrizeBoxModel.h"
#include "profile/SaveCascade.h"

using RewardList = std::vector<RewardItemModel>;

class AccountManager final {
public:
    AccountManager();
    ~AccountManager();
    AccountManager(const AccountManager&) = delete;
    AccountManager& operator=(const AccountManager&) = delete;

    static AccountManager* Instance;

    static AccountManager& Get() { return RequireInstance(Instance, "AccountManager"); }
    // When false, pausing or quitting does not save.
    static inline bool enableSave = true;

    // Start-up, run once after every manager exists: loads "pd", upgrades an old profile, starts the
    // inventory and the joined daily quests, subscribes to the game-end event, then IsReady.
    void Start();
    bool IsReady() const { return _isReady; }

    std::int32_t Level() const { return _level; }
    std::int32_t WordStackLevel() const { return _wordStacklevel; }
    std::int32_t LevelRewardProgress() const { return _levelRewardProgress; }
    std::int32_t LevelRewardTotal() const { return _levelRewardTotal; }
    std::int32_t BonusWordCount() const { return _bonusWordCount; }
    bool EnableSound() const { return _enableSound; }
    bool EnableMusic() const { return _enableMusic; }
    std::int32_t LetterSize() const { return _letterSize; }
    bool EnableNotification() const { return _enableNotification; }
    bool ColorBlind() const { return _colorBlind; }
    bool DarkTheme() const { return _darkTheme; }
    bool ReducedMotion() const { return _reducedMotion; }
    std::int32_t LostStreakCount() const { return lostStreakCount; }
    std::int64_t LastClaimDailyGift() const { return _lastClaimDailyGift; }
    std::int32_t NumbDailyGiftClaimed() const { return _numbDailyGiftClaimed; }
    const std::vector<std::string>& PurchasedPackages() const { return _purchasedPackages; }

    // A finished word-search level, won or lost: chapter step, level + 1 (not for a time challenge), save.
    std::optional<RewardList> LevelUp(GameMode mode);
    // A won word-stack level: chapter step, word-stack level + 1, save.
    std::optional<RewardList> WordStackLevelUp();
    // One finished level towards the chapter; the chapter rewards (already granted) when it completes.
    std::optional<RewardList> IncreaseRewardProgress();
    std::int32_t GetNumberOfLevelForClaimReward(bool shouldCheckPreviousChapter) const;
    // Chapter length by the level-based rule of old profiles.
    std::int32_t GetNumberOfLevelForThisChapter(bool shouldMinusLevelByOne) const;
    std::int32_t GetCurrentChapter(bool = false) const { return _levelRewardTotal; }

    // Adds bonus words; the bonus-word configuration when this call granted its reward.
    std::optional<BonusWordConfigModel> UpdateBonusWordCount(std::int32_t amount);
    RewardList OpenButterflyChest();

    bool IsDailyGiftUnlocked() const;
    bool CanClaimDailyGift() const;
    RewardList ClaimDailyGift();

    void ToggleSound();
    void ToggleMusic();
    void SetLetterSize(std::int32_t letterSize);
    // Reminders on or off, like the other switches kept in the record until the next save.
    void ToggleNotification();
    // The colour-blind-safe colours, the dark theme and reduced motion, kept in the record like the others.
    void SetColorBlind(bool on);
    void SetDarkTheme(bool on);
    void SetReducedMotion(bool on);

    bool HasEnergyToPlay() const;
    bool IsBoostUnlocked(CommodityType boost, GameType gameType) const;
    bool IsBannerAdsUnlocked() const;
    bool IsThisPackagePurchased(std::string_view storeItemId) const;
    // Appends a bought store item's id (saved with the next save).
    void OnPurchaseSuccess(std::string_view storeItemId);

    void OnMoveFromGameToHomeScreen() { Save(); }
    void MoveToLevel(std::int32_t level);
    void MoveToWordStackLevel(std::int32_t level);
    // Debug menu: the daily gift can be claimed again (saved with the next save).
    void CheatResetDailyGift() { _lastClaimDailyGift = 0; }
    // The app went to the background (paused true) or came back; saves only on the pause itself.
    void OnApplicationPause(bool paused);
    void OnApplicationQuit();

    // Writes "pd", "in", the level in progress, "dq", "offer", "rate", "stats", "dpz", then flushes the
    // store.
    void Save();
    // Pays every item and saves at once (a payment that must survive a kill right after it).
    void GrantAndSave(const RewardList& items, std::string_view context, bool wait);

    Event<std::int32_t> OnBonusWordCountChange;

    SaveCascade& Cascade() { return _cascade; }
    GameScreenEvents& GameEvents() { return _gameEvents; }

private:
    // The cascade and the game-end event of the run; the managers that join them are made after the account.
    SaveCascade _cascade;
    GameScreenEvents _gameEvents;

    void OnGameEnd(GameStatus status);
    void GrantAll(const RewardList& items, std::string_view context, bool wait) const;

    std::int32_t _level = 1;
    std::int32_t _wordStacklevel = 1;
    std::int32_t _levelRewardProgress = 0;
    std::int32_t _levelRewardTotal = 1;
    std::int32_t _bonusWordCount = 0;
    std::string _facebookId;
    bool _enableSound = true;
    bool _enableMusic = true;
    std::int64_t _lastClaimDailyGift = 0;
    std::int32_t _numbDailyGiftClaimed = 0;
    std::vector<std::string> _purchasedPackages;
    std::int32_t lostStreakCount = 0;  // not stored: 0 at every start of the app
    std::int32_t _letterSize = 0;
    bool _enableNotification = true;
    bool _colorBlind = false;
    bool _darkTheme = false;
    bool _reducedMotion = false;
    std::optional<PlayerDataModel> _playerDataModel;
    bool _isReady = false;
    Subscription _gameEndSubscription;
};
