// Readable stamps by calendar arithmetic: fmt's chrono formatting of a system time goes through the local
// zone, which shifts a stamp that is already local a second time.
#include "platform/StampText.h"

#include <fmt/format.h>

#include <chrono>

std::string StampDateTimeText(std::int64_t ms) {
    using namespace std::chrono;
    const sys_time<milliseconds> at{milliseconds(ms)};
    const auto day = floor<days>(at);
    const year_month_day date{day};
    const hh_mm_ss<seconds> time{floor<seconds>(at - day)};
    return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", static_cast<int>(date.year()),
                       static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                       time.hours().count(), time.minutes().count(), time.seconds().count());
}
