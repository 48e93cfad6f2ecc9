// The daily quest.
#include "features/dailyquest/DailyQuestManager.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <vector>

#include "foundation/KeyConstants.h"
#include "platform/Log.h"
#include "platform/RandomAndTime.h"
#include "platform/Services.h"
#include "profile/Breadcrumb.h"
#include "profile/InventoryManager.h"
#include "profile/NewPlayerInventory.h"
#include "profile/PrizeBoxManager.h"
#include "profile/Saturating.h"
#include "profile/SaveCascade.h"
#include "profile/StoredRecord.h"

// Keeps at most one quest in hand and takes it from creation through progress to the claimed
// chest. Init reads the stored record, GenerateNewDailyQuest replaces it once its day has passed,
// and game-end and word events raise its count until it turns COMPLETED. ClaimReward then pays the
// prize box and marks it CLAIMED. Days are compared as midnights on the local clock, so each stamp
// handed in must be local milliseconds too. Progress changes only the copy in memory; it reaches
// the store when Save runs.
DailyQuestManager* DailyQuestManager::Instance = nullptr;

namespace {
constexpr std::int64_t DAY_MS = 86'400'000;

const DailyQuestConfigModel& QuestConfig() {
    return CurrentConfig().DAILY_QUEST_CONFIG;
}
std::int64_t NowLocal() {
    return WordSearch::Utils::GetCurrentLocalTimeMilliseconds();
}
// Floors a local stamp to the start of its day: 90,000,000 gives day 1, so 86,400,000. Division
// truncates towards zero, so -1 first lands on day 0 and needs the step down to day -1.
std::int64_t MidnightOf(std::int64_t ms) {
    // A corrupted stamp at the bottom of the range must not take the floor below it.
    ms = std::max(ms, std::numeric_limits<std::int64_t>::min() + DAY_MS);
    std::int64_t day = ms / DAY_MS;
    if (ms % DAY_MS < 0)
        --day;  // floor for stamps before 1970
    return day * DAY_MS;
}
}  // namespace

DailyQuestManager::DailyQuestManager() {
    Instance = this;
    // Both callbacks capture this, so their subscriptions are kept as members and end with the
    // object.
    _cascade =
        SaveCascade::Require("DailyQuestManager")
            .Join(
                SaveStep::DAILY_QUEST, [this] { Save(); }, [this](bool isNewPlayer) { Init(isNewPlayer); });
    _gameEnd = GameScreenEvents::Require("DailyQuestManager")
                   .OnGameEnd.Subscribe([this](GameStatus s, const FinishedLevel* level, GameType type) {
                       OnGameEnd(s, level, type);
                   });
}

DailyQuestManager::~DailyQuestManager() {
    // Clears the pointer only while it still names this object, so a manager constructed later
    // stays reachable when an earlier one is destroyed.
    if (Instance == this)
        Instance = nullptr;
}

// Reads two or three numbers separated by colons: "08:30" gives (8 * 60 + 30) * 60 * 1000 =
// 30,600,000, with the missing seconds left at 0. Since 0 is also midnight, a caller cannot tell a
// bad text from "00:00".
std::int64_t DailyQuestManager::ParseTimeSpan(std::string_view text) {
    std::int64_t parts[3] = {0, 0, 0};
    int count = 0;
    const char* p = text.data();
    const char* end = text.data() + text.size();
    while (p < end && count < 3) {
        std::int64_t v = 0;
        auto [next, ec] = std::from_chars(p, end, v);
        // from_chars accepts a minus sign, so negative parts have to be turned away here.
        if (ec != std::errc{} || v < 0)
            return 0;
        parts[count++] = v;
        p = next;
        if (p < end) {
            if (*p != ':')
                return 0;
            ++p;
            // A colon must be followed by another part, which rejects "08:".
            if (p == end)
                return 0;
        }
    }
    // The loop stops after three parts, so leftover text such as the 4 in "1:2:3:4" shows up as p
    // short of the end. An empty text or a lone hour fails on the count.
    if (p != end || count < 2 || parts[0] > 23 || parts[1] > 59 || parts[2] > 59)
        return 0;
    return ((parts[0] * 60 + parts[1]) * 60 + parts[2]) * 1000;
}

std::int64_t DailyQuestManager::TodayLocalMs() {
    return MidnightOf(NowLocal());
}

// The new-player flag is not used: whether a quest is in hand depends on the read alone. Any
// status but READ leaves no quest, which lets a new one be started.
void DailyQuestManager::Init(bool) {
    LeaveBreadcrumb("DailyQuestManager Init");
    const auto& config = QuestConfig();
    startTimeSpan = ParseTimeSpan(config.startTimestamp);
    endTimeSpan = ParseTimeSpan(config.endTimestamp);
    DailyQuestProgressModel stored;
    if (StoredRecord::Read(Services::Get().Store(), KeyConstants::DAILY_QUEST, stored) ==
        StoredRecord::ReadStatus::READ) {
        // The record has to be in the member first, because BringQuestToTheClock works on that.
        _dailyQuestProgressModel = stored;
        BringQuestToTheClock();
    } else
        _dailyQuestProgressModel.reset();
    LeaveBreadcrumb("DailyQuestManager Init Complete");
}

void DailyQuestManager::Save() {
    if (!_dailyQuestProgressModel)
        return;
    const std::string json = _dailyQuestProgressModel->ToJson().dump();
    Log::Info("DailyQuestManager Save== " + json);
    Services::Get().Store().SetString(KeyConstants::DAILY_QUEST, json);
}

// Either level is enough: with an unlock level of 10, Level() 4 and WordStackLevel() 10 open the
// quest. Without an account it stays locked.
bool DailyQuestManager::IsUnlocked() const {
    const auto* account = AccountManager::Instance;
    if (!account)
        return false;
    const std::int32_t unlock = QuestConfig().unlockLevel;
    return account->Level() >= unlock || account->WordStackLevel() >= unlock;
}

// A completed quest blocks a new one however old it is, because replacing it would lose its
// unclaimed chest. A claimed or unfinished quest gives way once its start day lies before today:
// one started on Monday at 08:00 can be replaced from midnight on Tuesday.
bool DailyQuestManager::CanStartDailyQuest() const {
    if (!_dailyQuestProgressModel)
        return true;
    if (_dailyQuestProgressModel->status == DailyQuestStatus::COMPLETED)
        return false;
    return MidnightOf(_dailyQuestProgressModel->startTime) < TodayLocalMs();
}

bool DailyQuestManager::IsStartTimeOfDailyQuest() const {
    return NowLocal() >= TodayLocalMs() + startTimeSpan;
}

void DailyQuestManager::BringQuestToTheClock() {
    if (!_dailyQuestProgressModel)
        return;
    // A quest made under a clock set days ahead is today's quest once the clock is back: moved by whole days
    // to today, so it neither stays in force for those days nor bars the quests of the days between.
    DailyQuestProgressModel& quest = *_dailyQuestProgressModel;
    const std::int64_t now = NowLocal();
    // A changed return value is the sign that the start lies too far ahead of the clock.
    if (WordSearch::Utils::NotFarAhead(quest.startTime, now) != quest.startTime) {
        // Both operands are midnights, so the shift is a whole number of days and the time of day
        // survives. A start on the 10th at 08:00 with the clock on the 3rd moves back 7 days, to
        // the 3rd at 08:00.
        const std::int64_t shift = MidnightOf(quest.startTime) - TodayLocalMs();
        quest.startTime -= shift;
        // The end moves by the same shift, so the quest keeps its length.
        quest.endTime = WordSearch::Utils::ElapsedMs(quest.endTime, shift);
        Log::Warningf(
            "DailyQuestManager: the quest in hand starts {} day(s) ahead of the device clock; it counts "
            "as today's",
            shift / DAY_MS);
    }
    // This stamp is checked even when the quest was not moved: left in the future, it would keep
    // ShouldAutoSurfaceDailyQuest false until the clock caught up.
    quest.lastAutoSurface = WordSearch::Utils::NotFarAhead(quest.lastAutoSurface, now);
}

bool DailyQuestManager::GenerateNewDailyQuest() {
    // Must come before the checks: CanStartDailyQuest compares the start day with today, and a
    // start left in the future would hold back new quests.
    BringQuestToTheClock();
    if (!IsUnlocked() || !CanStartDailyQuest() || !IsStartTimeOfDailyQuest())
        return false;
    return StartRandomQuest();
}

// Replaces whatever quest is in hand without asking; GenerateNewDailyQuest makes the checks
// beforehand, while CheatGenerateQuest skips them. Candidates are filtered by Level() alone, so a
// player unlocked through WordStackLevel() can still find none.
bool DailyQuestManager::StartRandomQuest() {
    const std::int32_t level = AccountManager::Get().Level();
    std::vector<DailyQuestModel> candidates;
    for (const auto& quest : QuestConfig().DAILY_QUEST_LIST) {
        if (quest.requireLevel <= level)
            candidates.push_back(quest);
    }
    if (candidates.empty())
        return false;
    const int pick = Services::Get().Random().Range(0, static_cast<int>(candidates.size()));
    DailyQuestProgressModel quest;  // nothing done yet, never surfaced
    quest.type = candidates[static_cast<std::size_t>(pick)].type;
    quest.status = DailyQuestStatus::IN_PROGRESS;
    const std::int64_t today = TodayLocalMs();
    // With a start of 08:00 and an end of 00:00 the quest runs 16 hours, from 08:00 today to the
    // coming midnight, as the end always counts from tomorrow's date.
    quest.startTime = today + startTimeSpan;
    quest.endTime = today + DAY_MS + endTimeSpan;
    // Stored before the event is raised, so listeners that read the manager see the new quest.
    _dailyQuestProgressModel = quest;
    OnDailyQuestUpdate.Invoke();
    return true;
}

bool DailyQuestManager::CheatUpdateProgress(std::int32_t amount) {
    if (!HasDailyQuestInProgress())
        return false;
    auto& quest = *_dailyQuestProgressModel;
    quest.currentQuantity += amount;
    const auto target = GetCurrentActiveDailyQuestModel();
    if (target && quest.currentQuantity >= target->requireQuantity)
        quest.status = DailyQuestStatus::COMPLETED;
    OnDailyQuestUpdate.Invoke();
    return true;
}

bool DailyQuestManager::CheatGenerateQuest() {
    return StartRandomQuest();
}

// Expiry is worked out from the clock and not written to the status: past endTime an unfinished
// quest still says IN_PROGRESS but no longer counts as such.
bool DailyQuestManager::HasDailyQuestInProgress() const {
    return _dailyQuestProgressModel && _dailyQuestProgressModel->status == DailyQuestStatus::IN_PROGRESS &&
           NowLocal() < _dailyQuestProgressModel->endTime;
}

// The end time plays no part here, so a chest earned in time can still be claimed after the quest
// has ended.
bool DailyQuestManager::HasPendingRewardToClaim() const {
    return _dailyQuestProgressModel && _dailyQuestProgressModel->status == DailyQuestStatus::COMPLETED;
}

// The first entry wins if a type is listed twice, and a stored type that is no longer configured
// gives none.
std::optional<DailyQuestModel> DailyQuestManager::GetDailyQuestByType(DailyQuestType type) const {
    for (const auto& quest : QuestConfig().DAILY_QUEST_LIST) {
        if (quest.type == type)
            return quest;
    }
    return std::nullopt;
}

std::optional<DailyQuestModel> DailyQuestManager::GetCurrentActiveDailyQuestModel() const {
    if (!_dailyQuestProgressModel)
        return std::nullopt;
    return GetDailyQuestByType(_dailyQuestProgressModel->type);
}

// Adds one step for each gameplay handler that found a match. The check for a quest in progress
// makes events after completion or expiry do nothing, so with a target of 3 the third step
// completes the quest and a fourth is ignored.
void DailyQuestManager::UpdateProgress() {
    if (!HasDailyQuestInProgress())
        return;
    auto& quest = *_dailyQuestProgressModel;
    // A quest without a list entry keeps counting with no target to stop it, so the sum must stay
    // at the limit rather than overflow.
    quest.currentQuantity = SaturatingAdd(quest.currentQuantity, 1);
    // Without a list entry the quest cannot complete; it waits to be replaced on a later day.
    const auto target = GetCurrentActiveDailyQuestModel();
    if (target && quest.currentQuantity >= target->requireQuantity)
        quest.status = DailyQuestStatus::COMPLETED;
    OnDailyQuestUpdate.Invoke();
}

void DailyQuestManager::OnGameEnd(GameStatus status, const FinishedLevel* level, GameType gameType) {
    if (status != GameStatus::WIN || !HasDailyQuestInProgress())
        return;
    // Includes the null check, so the cases below may read level only after testing this flag.
    const bool wordSearch = gameType == GameType::WORD_SEARCH && level != nullptr;
    bool counts = false;
    switch (_dailyQuestProgressModel->type) {
        case DailyQuestType::WIN_ALL_LEVEL:
            counts = wordSearch;
            break;
        case DailyQuestType::WIN_TIME_LEVEL:
            counts = wordSearch && level->isTimeBased;
            break;
        case DailyQuestType::WIN_HIDDEN_LEVEL:
            counts = wordSearch && level->mode == GameMode::HIDDEN_LETTER;
            break;
        case DailyQuestType::WIN_CHALLENGE_MODE:
            counts = wordSearch && level->mode == GameMode::TIME_CHALLENGE;
            break;
        case DailyQuestType::WIN_STACK_LEVELS:
            counts = gameType == GameType::WORD_STACK;
            break;
        // FIND_WORD ends up here on purpose of the counting: its words are counted one by one in
        // OnFingerReleased and OnFoundWordStackWord, not by wins.
        default:
            break;
    }
    if (counts)
        UpdateProgress();
}

void DailyQuestManager::OnFingerReleased(std::string_view, ConnectActionStatus actionStatus) {
    if (actionStatus == ConnectActionStatus::CORRECT_WORD && _dailyQuestProgressModel &&
        _dailyQuestProgressModel->type == DailyQuestType::FIND_WORD)
        UpdateProgress();
}

void DailyQuestManager::OnFoundWordStackWord() {
    if (_dailyQuestProgressModel && _dailyQuestProgressModel->type == DailyQuestType::FIND_WORD)
        UpdateProgress();
}

// No value means there was nothing to claim; an empty list means the quest was claimed but the box
// gave nothing. The status is set before the account is saved, so the saved record already says
// CLAIMED.
std::optional<RewardList> DailyQuestManager::ClaimReward() {
    if (!HasPendingRewardToClaim())
        return std::nullopt;
    std::optional<RewardList> rewards;
    rewards = PrizeBoxManager::Get().OpenPrizeBox(QuestConfig().prizeBoxId);
    if (rewards) {
        for (const auto& item : *rewards)
            InventoryManager::Get().AdjustCommodity(item.type, item.quantity,
                                                    KeyConstants::CONTEXT_DAILY_QUEST_CHEST, true);
    }
    _dailyQuestProgressModel->status = DailyQuestStatus::CLAIMED;
    // The chest and the claimed state are kept together at once: a kill after the claim must neither lose the
    // payment nor leave the quest completed for a second draw.
    AccountManager::Get().Save();
    OnDailyQuestUpdate.Invoke();
    return rewards.value_or(RewardList{});
}

// True until the quest has been surfaced since today's start time. With a start of 08:00, a stamp
// from 21:00 yesterday still allows it, and one from 08:05 today does not.
bool DailyQuestManager::ShouldAutoSurfaceDailyQuest() const {
    return HasDailyQuestInProgress() &&
           _dailyQuestProgressModel->lastAutoSurface < TodayLocalMs() + startTimeSpan;
}

void DailyQuestManager::UpdateAutoSurfaceTime() {
    if (_dailyQuestProgressModel)
        _dailyQuestProgressModel->lastAutoSurface = NowLocal();
}
