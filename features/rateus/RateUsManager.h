// When to ask the player to rate the game, and what was answered.
#pragma once

#include <cstdint>
#include <functional>

#include "features/rateus/RateUsDataModel.h"
#include "foundation/Event.h"
#include "platform/Required.h"

class RateUsManager final {
public:
    // The configured intervals count in units of 24 minutes.
    static constexpr std::int64_t INTERVAL_UNIT_MS = 1'440'000;

    // Reads "rate", or starts a record dated now. Joins the account's save cascade.
    RateUsManager();
    ~RateUsManager();
    RateUsManager(const RateUsManager&) = delete;
    RateUsManager& operator=(const RateUsManager&) = delete;

    static RateUsManager* Instance;

    static RateUsManager& Get() { return RequireInstance(Instance, "RateUsManager"); }

    bool ShouldShowRateUs() const;
    // After a won level: asks the shell to open the prompt when it may be shown; true if it asked.
    bool OnLevelWin();
    // The prompt opened.
    void OnRateUsShowed();
    // The player's answer: CLICK_RATE, CLICK_LATER or CLICK_NO.
    void OnRespondedRateUsPopup(RateUsStatus status);
    void Save();

    const RateUsDataModel& RateUsData() const { return rateUsDataModel; }
    // Opens the prompt (the popup layer sets it).
    std::function<void()> openPrompt;

private:
    RateUsDataModel rateUsDataModel;
    Subscription _cascade;
};
