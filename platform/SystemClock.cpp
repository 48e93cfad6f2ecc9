// The device clock.
#include <chrono>
#include <ctime>

#include "platform/IClock.h"

std::int64_t SystemClock::UtcNowMs() const {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

std::int64_t SystemClock::LocalNowMs() const {
    const std::int64_t utc = UtcNowMs();
    const std::time_t seconds = static_cast<std::time_t>(utc / 1000);
    std::tm local{};
    localtime_r(&seconds, &local);
    // tm_gmtoff is the offset east of UTC in seconds, daylight saving included: at UTC+2, 7200 *
    // 1000 = 7,200,000 ms are added.
    return utc + static_cast<std::int64_t>(local.tm_gmtoff) * 1000;
}
