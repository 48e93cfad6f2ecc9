// The device clock.
#include <chrono>
#include <ctime>

#include "platform/IClock.h"

// Derives local time by adding the zone offset in force at that same UTC instant, in milliseconds.
std::int64_t SystemClock::UtcNowMs() const {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

std::int64_t SystemZoneOffsetMs(std::int64_t utcMs) {
    const std::time_t seconds = static_cast<std::time_t>(utcMs / 1000);
    std::tm local{};
    if (!localtime_r(&seconds, &local))
        return 0;
    // tm_gmtoff is in seconds east of UTC: two hours ahead gives 7200, hence 7200000.
    return static_cast<std::int64_t>(local.tm_gmtoff) * 1000;
}

std::int64_t SystemClock::LocalNowMs() const {
    const std::int64_t utc = UtcNowMs();
    return utc + SystemZoneOffsetMs(utc);
}
