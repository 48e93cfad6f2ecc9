// The player account: start-up, progress, daily gift, unlocks and the save cascade.
#include "profile/AccountManager.h"

#include <algorithm>
#include <utility>

#include "foundation/KeyConstants.h"
#include "platform/Log.h"
#include "platform/RandomAndTime.h"
#include "platform/Services.h"
#include "profile/Breadcrumb.h"
#include "profile/GameEndEvent.h"
#include "profile/InventoryManager.h"
#include "profile/NewPlayerInventory.h"
#include "profile/PrizeBoxManager.h"
#include "profile/Saturating.h"
#include "profile/SaveCascade.h"
#include "profile/StoredRecord.h"

// Holds the player's progress and settings in members while the game runs and writes them out as
// one JSON record. Start reads and repairs that record, fills the members, then starts the
// inventory and the cascade participants before it listens for game ends. Level-ups and the daily
// gift change the members, grant goods through InventoryManager and end in Save. Save copies the
// progress members over the record, lets the inventory and the participants save too, and flushes
// the store last.
AccountManager* AccountManager::Instance = nullptr;

namespace {
// Ids are short: a longer text is damage that would be kept, logged and written again at every save.
constexpr std::size_t MAX_ACCOUNT_ID_LENGTH = 256;
constexpr std::size_t MAX_PACKAGE_ID_LENGTH = 128;
// Far more purchases than a player makes; beyond it the list keeps each id once, in order of first purchase.
constexpr std::size_t MAX_PURCHASED_PACKAGES = 10000;

// Brings the record's texts within their bounds; one line per correction.
std::vector<std::string> BoundStoredTexts(PlayerDataModel& record) {
    std::vector<std::string> corrections;
    // The pairs hold pointers, so clearing through a copied pair still empties the field in the
    // record.
    for (auto [name, id] :
         {std::pair{"facebookId", &record.facebookId}, std::pair{"appleId", &record.appleId}})
        if (id->size() > MAX_ACCOUNT_ID_LENGTH) {
            corrections.push_back(fmt::format("{} of {} characters is dropped", name, id->size()));
            id->clear();
        }
    auto& bought = record.purchasedPackages;
    const std::size_t before = bought.size();
    std::erase_if(bought, [](const std::string& id) { return id.size() > MAX_PACKAGE_ID_LENGTH; });
    if (bought.size() != before)
        corrections.push_back(fmt::format("{} purchased package id(s) longer than {} characters are dropped",
                                          before - bought.size(), MAX_PACKAGE_ID_LENGTH));
    // Up to the bound the list is left alone, repeats included. Beyond it 10001 copies of one id
    // shrink to a single entry, and distinct ids after the first 10000 are dropped.
    if (bought.size() > MAX_PURCHASED_PACKAGES) {
        std::vector<std::string> once;
        for (auto& id : bought)
            if (std::find(once.begin(), once.end(), id) == once.end() && once.size() < MAX_PURCHASED_PACKAGES)
                once.push_back(std::move(id));
        // The ids were moved out one by one but `bought` keeps its size, so the old count must be
        // read here, before the list is replaced.
        corrections.push_back(
            fmt::format("{} purchased packages are kept as {} distinct id(s)", bought.size(), once.size()));
        bought = std::move(once);
    }
    return corrections;
}
}  // namespace

AccountManager::AccountManager() {
    Instance = this;
}

// Clears the pointer only while it still names this object, so destroying an older manager does
// not unhook a newer one.
AccountManager::~AccountManager() {
    if (Instance == this)
        Instance = nullptr;
}

// Must run before play: it fills the members from the store. The order inside matters, as the
// record is repaired first, then copied to the members, and the inventory and participants start
// last.
void AccountManager::Start() {
    auto& store = Services::Get().Store();
    PlayerDataModel record;
    bool isNewPlayer = false;
    const auto status = StoredRecord::Read(store, KeyConstants::PLAYER_DATA, record);
    if (status != StoredRecord::ReadStatus::READ) {
        // Only an absent record makes a new player. One that exists but cannot be read also gets
        // the defaults below, yet the inventory and the participants are told that the player is
        // not new.
        isNewPlayer = status == StoredRecord::ReadStatus::ABSENT;
        // A new player, or a profile that could not be read (kept under its backup key): start afresh but
        // keep the inventory record, which is still the player's.
        record.level = 1;
        record.stackLevel = 1;
        record.levelRewardProgress = 0;
        record.levelRewardTotal = 1;
        record.bonusWordCount = 0;
        record.enableMusic = true;
        record.enableSound = true;
        record.lastClaimDailyGift = 0;
        record.numbDailyGiftClaimed = 0;
        record.letterSize = 0;
        record.enableNotification = true;
        record.colorBlind = false;
        record.darkTheme = false;
        record.reducedMotion = false;
        // The defaults already describe a valid first chapter, so the marker is set here to skip
        // the rebuild further down.
        store.SetInt(KeyConstants::UPGRADED_TO_WORDSTACK, 1);
    }
    // The text passed as the stored one is the record before correction: BoundStoredTexts changes
    // only `record`, not the store, so the order in which the arguments are evaluated does not
    // matter.
    if (status == StoredRecord::ReadStatus::READ)
        StoredRecord::KeepCorrectedRecord(store, KeyConstants::PLAYER_DATA,
                                          store.GetString(KeyConstants::PLAYER_DATA),
                                          BoundStoredTexts(record));
    const std::int64_t now = WordSearch::Utils::GetCurrentUtcLong();
    // A stamp far in the future would make CanClaimDailyGift refuse until the clock caught up with
    // it. Set to now, it blocks the gift only for the current date.
    if (WordSearch::Utils::NotFarAhead(record.lastClaimDailyGift, now) != record.lastClaimDailyGift) {
        Log::Warning(
            "AccountManager: the last daily gift was claimed more than a day ahead of the device clock; "
            "it counts as claimed now");
        record.lastClaimDailyGift = now;
    }
    // Copied before the lower limits below are applied; the next Save writes the limited members
    // over these values.
    _playerDataModel = record;

    _level = record.level;
    _wordStacklevel = record.stackLevel;
    _levelRewardProgress = record.levelRewardProgress;
    _levelRewardTotal = record.levelRewardTotal;
    _bonusWordCount = record.bonusWordCount;
    _facebookId = record.facebookId;
    _enableSound = record.enableSound;
    _enableMusic = record.enableMusic;
    _lastClaimDailyGift = record.lastClaimDailyGift;
    _numbDailyGiftClaimed = record.numbDailyGiftClaimed;
    _purchasedPackages = record.purchasedPackages;
    _letterSize = record.letterSize;
    _enableNotification = record.enableNotification;
    _colorBlind = record.colorBlind;
    _darkTheme = record.darkTheme;
    _reducedMotion = record.reducedMotion;
    // Levels and the chapter number count from 1, so zero or negative stored values are raised to
    // 1.
    if (_wordStacklevel <= 0)
        _wordStacklevel = 1;
    if (_level <= 0)
        _level = 1;
    if (_levelRewardTotal <= 0)
        _levelRewardTotal = 1;

    if (!store.HasKey(KeyConstants::UPGRADED_TO_WORDSTACK)) {
        // A profile from before the word-stack game: rebuild the chapter from the word-search level.
        const std::int32_t n = GetNumberOfLevelForThisChapter(true);
        // With n = 5 and level 12 the progress becomes 2 and the chapter 12 / 5 + 1 = 3.
        // GetNumberOfLevelForThisChapter returns at least 1, so neither operation divides by zero.
        _levelRewardProgress = _level % n;
        _levelRewardTotal = SaturatingAdd(_level / n, 1);
        _playerDataModel->levelRewardProgress = _levelRewardProgress;
        _playerDataModel->levelRewardTotal = _levelRewardTotal;
        // The rebuilt chapter goes with the marker: once the marker is kept the rebuild never runs again,
        // so a flush by anyone before the next save must not keep the marker without the chapter.
        store.SetString(KeyConstants::PLAYER_DATA, _playerDataModel->ToJson().dump());
        store.SetInt(KeyConstants::UPGRADED_TO_WORDSTACK, 1);
    }

    LeaveBreadcrumb("AccountManager Start Complete",
                    {{"level", std::to_string(_level)}, {"stackLevel", std::to_string(_wordStacklevel)}});

    InventoryManager::Get().Init(isNewPlayer);
    _cascade.StartParticipants(isNewPlayer);

    // The lambda captures this, so the subscription must not outlive the manager. Only the status
    // is used.
    _gameEndSubscription = _gameEvents.OnGameEnd.Subscribe(
        [this](GameStatus s, const FinishedLevel*, GameType) { OnGameEnd(s); });
    _isReady = true;
}

// A status other than WIN or LOSE leaves the streak as it was.
void AccountManager::OnGameEnd(GameStatus status) {
    if (status == GameStatus::LOSE)
        ++lostStreakCount;
    else if (status == GameStatus::WIN)
        lostStreakCount = 0;
}

// Adjusts the inventory only; saving is left to the caller, so that several grants can share one
// Save.
void AccountManager::GrantAll(const RewardList& items, std::string_view context, bool wait) const {
    for (const auto& item : items)
        InventoryManager::Get().AdjustCommodity(item.type, item.quantity, context, wait);
}

void AccountManager::GrantAndSave(const RewardList& items, std::string_view context, bool wait) {
    GrantAll(items, context, wait);
    Save();
}

// Counts one finished level towards the chapter and, when the chapter is full, opens its prize box
// and grants the contents. Gives nothing in mid-chapter and also when the box yields nothing,
// though the chapter has then advanced all the same. Does not save; both level-up methods do so
// afterwards.
std::optional<RewardList> AccountManager::IncreaseRewardProgress() {
    _levelRewardProgress = SaturatingAdd(_levelRewardProgress, 1);
    // Compared with the length of the current chapter, before its number goes up. With lengths 3
    // and 5, the third level closes chapter 1, and chapter 2 then needs five.
    if (_levelRewardProgress < GetNumberOfLevelForClaimReward(false))
        return std::nullopt;
    _levelRewardProgress = 0;
    _levelRewardTotal = SaturatingAdd(_levelRewardTotal, 1);
    std::optional<RewardList> rewards;
    rewards = PrizeBoxManager::Get().OpenPrizeBox(CurrentConfig().EPISODE_REWARD_PRIZEBOX_ID);
    if (rewards)
        GrantAll(*rewards, KeyConstants::CONTEXT_EPISODE_REWARD, false);
    return rewards;
}

// Length of the current chapter or, with the flag set, of the one before it, which is what a
// caller needs once the chapter number has moved on.
std::int32_t AccountManager::GetNumberOfLevelForClaimReward(bool shouldCheckPreviousChapter) const {
    const auto& lengths = CurrentConfig().CHAPTER_REWARD_LENGTH;
    if (lengths.empty())
        return 1;  // a configuration without lengths: one level per chapter rather than an invalid read
    const std::int32_t c = _levelRewardTotal - (shouldCheckPreviousChapter ? 1 : 0);
    const auto count = static_cast<std::int32_t>(lengths.size());
    // With lengths 3, 5, 8, chapter 2 gives 5, and chapter 3 and later give 8. Asking for the
    // chapter before the first makes c 0, which the max turns into the first length.
    if (c < count)
        return lengths[static_cast<std::size_t>(std::max(c - 1, 0))];
    return lengths.back();
}

std::int32_t AccountManager::GetNumberOfLevelForThisChapter(bool shouldMinusLevelByOne) const {
    const auto& config = CurrentConfig();
    // With a first chapter of 10 levels, level 11 with the flag set counts as 10 and still gets
    // the first chapter's length.
    const std::int32_t level = _level - (shouldMinusLevelByOne ? 1 : 0);
    const std::int32_t n = level <= config.FIRST_CHAPTER_LEVEL_LENGTH ? config.FIRST_CHAPTER_LEVEL_LENGTH
                                                                      : config.LEVEL_REWARD_CONSTANT;
    return n > 0 ? n : 1;  // never divide by a configured 0
}

// A time challenge advances the chapter and can earn its reward, but leaves the level where it is.
// The reward is granted before the single Save, so goods and progress are saved together.
std::optional<RewardList> AccountManager::LevelUp(GameMode mode) {
    auto rewards = IncreaseRewardProgress();
    if (mode != GameMode::TIME_CHALLENGE)
        _level = SaturatingAdd(_level, 1);  // the last level is played again
    Save();
    return rewards;
}

// Shares the chapter progress with LevelUp: wins in either game fill the same chapter, while each
// game keeps its own level.
std::optional<RewardList> AccountManager::WordStackLevelUp() {
    auto rewards = IncreaseRewardProgress();
    _wordStacklevel = SaturatingAdd(_wordStacklevel, 1);
    Save();
    return rewards;
}

// Adds to the bonus word count and pays when the target is reached. Saves only when it pays;
// otherwise the new count stays in memory until a later Save.
std::optional<BonusWordConfigModel> AccountManager::UpdateBonusWordCount(std::int32_t amount) {
    _bonusWordCount = SaturatingAdd(_bonusWordCount, amount);
    std::optional<BonusWordConfigModel> granted;
    const auto& bonus = CurrentConfig().BONUS_WORD_CONFIG;
    // A target of 0 or less would pay on every call; such a configuration grants nothing.
    if (bonus.WordQuantity > 0 && _bonusWordCount >= bonus.WordQuantity) {
        // Takes off one target and keeps the rest, so a call pays at most once: with a target of
        // 10, a count of 8 plus 15 becomes 23, pays once and leaves 13 for the next call.
        _bonusWordCount -= bonus.WordQuantity;
        InventoryManager::Get().AdjustCommodity(bonus.RewardType, bonus.RewardQuantity,
                                                KeyConstants::CONTEXT_BONUS_WORD, false);
        granted = bonus;
        Save();
    }
    // Listeners are told on every call, with the count after any deduction.
    OnBonusWordCountChange.Invoke(_bonusWordCount);
    return granted;
}

// Gives an empty list when the box yields nothing. Unlike ClaimDailyGift it does not call Save.
RewardList AccountManager::OpenButterflyChest() {
    std::optional<RewardList> rewards;
    rewards = PrizeBoxManager::Get().OpenPrizeBox(CurrentConfig().BUTTERFLY_REWARD_PRIZEBOX_ID);
    if (!rewards)
        return {};
    GrantAll(*rewards, KeyConstants::CONTEXT_BUTTERFLY_CHEST, true);
    return *rewards;
}

// Reaching the level in either game is enough.
bool AccountManager::IsDailyGiftUnlocked() const {
    const std::int32_t unlock = CurrentConfig().UNLOCK_DAILY_GIFT_LEVEL;
    return _level >= unlock || _wordStacklevel >= unlock;
}

bool AccountManager::CanClaimDailyGift() const {
    if (!IsDailyGiftUnlocked())
        return false;
    // Zero is the stamp of a profile that has never claimed, as Start sets it.
    if (_lastClaimDailyGift == 0)
        return true;
    const std::int64_t now = WordSearch::Utils::GetCurrentUtcLong();
    // Compares calendar dates, not elapsed hours: a claim at 23:59 allows the next one at 00:01.
    if (WordSearch::Utils::DateOf(now) == WordSearch::Utils::DateOf(_lastClaimDailyGift))
        return false;
    return now >= _lastClaimDailyGift;  // a clock set back before the last claim blocks it
}

// Does not ask CanClaimDailyGift, so the caller must do that first. The claim is stamped and
// counted even when the box yields nothing, and the result is then an empty list.
RewardList AccountManager::ClaimDailyGift() {
    std::optional<RewardList> rewards;
    rewards = PrizeBoxManager::Get().OpenPrizeBox(CurrentConfig().DAILY_GIFT_PRIZEBOX_ID);
    if (rewards)
        GrantAll(*rewards, KeyConstants::CONTEXT_BUTTERFLY_CHEST, true);
    _lastClaimDailyGift = WordSearch::Utils::GetCurrentUtcLong();
    _numbDailyGiftClaimed = SaturatingAdd(_numbDailyGiftClaimed, 1);
    Save();
    return rewards.value_or(RewardList{});
}

// Settings are written to the record as well as the member, because Save copies them only when it
// has to create the record. Without the second write a change made after Start would never be
// stored. The other setting methods follow the same rule, and none of them saves by itself.
void AccountManager::ToggleSound() {
    _enableSound = !_enableSound;
    if (_playerDataModel)
        _playerDataModel->enableSound = _enableSound;
}

void AccountManager::ToggleMusic() {
    _enableMusic = !_enableMusic;
    if (_playerDataModel)
        _playerDataModel->enableMusic = _enableMusic;
}

void AccountManager::SetLetterSize(std::int32_t letterSize) {
    _letterSize = letterSize;
    if (_playerDataModel)
        _playerDataModel->letterSize = letterSize;
}

void AccountManager::ToggleNotification() {
    _enableNotification = !_enableNotification;
    if (_playerDataModel)
        _playerDataModel->enableNotification = _enableNotification;
}

void AccountManager::SetColorBlind(bool on) {
    _colorBlind = on;
    if (_playerDataModel)
        _playerDataModel->colorBlind = on;
}

void AccountManager::SetDarkTheme(bool on) {
    _darkTheme = on;
    if (_playerDataModel)
        _playerDataModel->darkTheme = on;
}

void AccountManager::SetReducedMotion(bool on) {
    _reducedMotion = on;
    if (_playerDataModel)
        _playerDataModel->reducedMotion = on;
}

bool AccountManager::HasEnergyToPlay() const {
    return InventoryManager::Get().GetQuantity(CommodityType::ENERGY) > 0;
}

bool AccountManager::IsBoostUnlocked(CommodityType boost, GameType gameType) const {
    const auto& config = CurrentConfig();
    // Any other boost keeps the threshold 0 and so counts as unlocked, since Start raises both
    // levels to at least 1.
    std::int32_t threshold = 0;
    if (boost == CommodityType::BOOST_CLEAR)
        threshold = config.UNLOCK_BOOST_CLEAR;
    else if (boost == CommodityType::BOOST_HINT)
        threshold = config.UNLOCK_BOOST_HINT;
    // Judged by the level of the game being played, not by the higher of the two.
    const std::int32_t level = gameType == GameType::WORD_STACK ? _wordStacklevel : _level;
    return level >= threshold;
}

bool AccountManager::IsBannerAdsUnlocked() const {
    const std::int32_t unlock = CurrentConfig().BANNER_ADS_UNLOCK_LEVEL;
    return _level >= unlock || _wordStacklevel >= unlock;
}

bool AccountManager::IsThisPackagePurchased(std::string_view storeItemId) const {
    for (const auto& id : _purchasedPackages) {
        if (id == storeItemId)
            return true;
    }
    return false;
}

// Appends without looking for a repeat and without saving; the id reaches the store with the next
// Save.
void AccountManager::OnPurchaseSuccess(std::string_view storeItemId) {
    _purchasedPackages.emplace_back(storeItemId);
}

// The level is taken as given; a value below 1 is raised only at the next Start. Save has already
// flushed when the entry is deleted, hence the second flush.
void AccountManager::MoveToLevel(std::int32_t level) {
    _level = level;
    Save();
    Services::Get().Store().DeleteKey(KeyConstants::NORMAL_GAME_PLAY);
    Services::Get().Store().Flush();  // the deletion is as durable as the move
}

// Deletes only the word-stack entry; the other game's entry stays.
void AccountManager::MoveToWordStackLevel(std::int32_t level) {
    _wordStacklevel = level;
    Save();
    Services::Get().Store().DeleteKey(KeyConstants::WORD_STACK_GAME_PLAY);
    Services::Get().Store().Flush();
}

// Saves when the pause begins, not on return. The enableSave flag governs only this and the quit
// handler; direct calls to Save ignore it.
void AccountManager::OnApplicationPause(bool paused) {
    if (paused && enableSave)
        Save();
}

void AccountManager::OnApplicationQuit() {
    if (enableSave)
        Save();
}

void AccountManager::Save() {
    // Reached when Save runs before Start has loaded a record. The settings must be copied here,
    // since the assignments below cover progress only.
    if (!_playerDataModel) {
        _playerDataModel.emplace();
        _playerDataModel->enableSound = _enableSound;
        _playerDataModel->enableMusic = _enableMusic;
        _playerDataModel->letterSize = _letterSize;
        _playerDataModel->enableNotification = _enableNotification;
        _playerDataModel->colorBlind = _colorBlind;
        _playerDataModel->darkTheme = _darkTheme;
        _playerDataModel->reducedMotion = _reducedMotion;
    }
    // Fields not assigned here, such as appleId, keep the value that Start read.
    auto& record = *_playerDataModel;
    record.level = _level;
    record.stackLevel = _wordStacklevel;
    record.facebookId = _facebookId;
    record.purchasedPackages = _purchasedPackages;
    record.lastClaimDailyGift = _lastClaimDailyGift;
    record.numbDailyGiftClaimed = _numbDailyGiftClaimed;
    record.levelRewardProgress = _levelRewardProgress;
    record.levelRewardTotal = _levelRewardTotal;
    record.bonusWordCount = _bonusWordCount;
    const std::string json = record.ToJson().dump();
    Log::Info("AccountManager=Save== " + json);
    auto& store = Services::Get().Store();
    store.SetString(KeyConstants::PLAYER_DATA, json);
    InventoryManager::Get().Save();
    _cascade.SaveParticipants();
    // Comes last so that it also commits what the inventory and the participants have just
    // written.
    store.Flush();
}
