// Rate-us timing and answers.
#include "features/rateus/RateUsManager.h"

#include "features/analytics/AnalyticManager.h"
#include "foundation/KeyConstants.h"
#include "platform/Log.h"
#include "platform/RandomAndTime.h"
#include "platform/Services.h"
#include "profile/AccountManager.h"
#include "profile/NewPlayerInventory.h"
#include "profile/Saturating.h"
#include "profile/SaveCascade.h"
#include "profile/StoredRecord.h"

// Decides after a won level whether to ask for a rating, and keeps the state that decision rests
// on. OnLevelWin only asks for the prompt to be opened; the prompt then reports its opening
// through OnRateUsShowed and the answer through OnRespondedRateUsPopup. CLICK_RATE and CLICK_NO
// end the asking, while CLICK_LATER makes it wait for another interval. Changes stay in memory
// until the save cascade calls Save.
RateUsManager* RateUsManager::Instance = nullptr;

namespace {
std::int32_t PlayerLevel() {
    return AccountManager::Get().Level();
}
}  // namespace

RateUsManager::RateUsManager() {
    if (StoredRecord::Read(Services::Get().Store(), KeyConstants::RATE_US, rateUsDataModel) !=
        StoredRecord::ReadStatus::READ) {
        // Any result other than READ starts from a clean record, so no partly read field survives.
        // Its StartDate of now begins the first waiting time.
        rateUsDataModel = RateUsDataModel{};
        rateUsDataModel.StartDate = WordSearch::Utils::GetCurrentUtcLong();
    }
    Instance = this;
    _cascade = SaveCascade::Require("RateUsManager").Join(SaveStep::RATE_US, [this] { Save(); });
}

RateUsManager::~RateUsManager() {
    if (Instance == this)
        Instance = nullptr;
}

bool RateUsManager::ShouldShowRateUs() const {
    const auto& config = CurrentConfig();
    if (!config.RATE_US_ENABLE)
        return false;
    const auto status = rateUsDataModel.Status;
    if (status == RateUsStatus::CLICK_RATE || status == RateUsStatus::CLICK_NO)
        return false;
    const std::int64_t now = WordSearch::Utils::GetCurrentUtcLong();
    // The factor is widened before the product, so the arithmetic is 64-bit. A setting of 5 gives
    // 7,200,000 ms, two hours after StartDate, and the prompt is allowed from exactly that age.
    if (WordSearch::Utils::ElapsedMs(now, rateUsDataModel.StartDate) <
        std::int64_t{config.RATE_US_DAY_TO_SHOW} * INTERVAL_UNIT_MS)
        return false;
    // Only a "later" answer brings in the reappear interval. It runs from LastShowedTime, the
    // moment the prompt opened, not from the moment of the answer.
    if (status != RateUsStatus::CLICK_LATER)
        return true;
    return WordSearch::Utils::ElapsedMs(now, rateUsDataModel.LastShowedTime) >=
           std::int64_t{config.RATE_US_REAPPEAR_INTERVAL} * INTERVAL_UNIT_MS;
}

bool RateUsManager::OnLevelWin() {
    if (!ShouldShowRateUs())
        return false;
    if (openPrompt)
        openPrompt();
    return true;
}

void RateUsManager::OnRateUsShowed() {
    rateUsDataModel.Status = RateUsStatus::SHOWED;
    // Counted before the tracking call, so the number sent includes this showing.
    rateUsDataModel.ShowedCount = SaturatingAdd(rateUsDataModel.ShowedCount, 1);
    rateUsDataModel.LastShowedTime = WordSearch::Utils::GetCurrentUtcLong();
    AnalyticManager::Get().TrackRateUsShow(PlayerLevel(), rateUsDataModel.ShowedCount);
}

void RateUsManager::OnRespondedRateUsPopup(RateUsStatus status) {
    // Stored before the analytics check, so the answer counts even when there is no analytics
    // manager.
    rateUsDataModel.Status = status;
    auto* analytics = AnalyticManager::Instance;
    if (!analytics)
        return;
    const std::int32_t level = PlayerLevel();
    const std::int32_t count = rateUsDataModel.ShowedCount;
    switch (status) {
        case RateUsStatus::CLICK_RATE:
            analytics->TrackRateUsClickRate(level, count);
            break;
        case RateUsStatus::CLICK_LATER:
            analytics->TrackRateUsClickLater(level, count);
            break;
        case RateUsStatus::CLICK_NO:
            analytics->TrackRateUsClickNo(level, count);
            break;
        default:
            break;
    }
}

void RateUsManager::Save() {
    const std::string json = rateUsDataModel.ToJson().dump();
    Log::Info("RateUsManager=Save== " + json);
    Services::Get().Store().SetString(KeyConstants::RATE_US, json);
}
