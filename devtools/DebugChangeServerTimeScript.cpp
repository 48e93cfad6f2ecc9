// The server-time offset and the device clocks of the debug menu.
#include "devtools/DebugChangeServerTimeScript.h"

#include <fmt/format.h>

#include <chrono>

#include "devtools/DebugBind.h"
#include "devtools/DebugInputField.h"
#include "devtools/DebugMenuManager.h"
#include "engine/Text.h"
#include "platform/Log.h"
#include "platform/Services.h"

// Shows the device's local and UTC times and stores a typed offset in minutes on the debug menu.
// The times are read from the clock service when the panel is enabled, on each update and after
// the offset is applied, and they go through one formatter. The offset is only stored and reported
// here; it is not added to the times shown.
std::string DebugChangeServerTimeScript::DateTimeText(std::int64_t ms) {
    using namespace std::chrono;
    const sys_time<milliseconds> at{milliseconds(ms)};
    // Rounding down, not towards zero, keeps the time of day positive for stamps before 1970. For
    // -1 ms the day is 31/12/1969 and the remainder is 86399999 ms, which gives 23:59:59.
    const auto day = floor<days>(at);
    const year_month_day date{day};
    const hh_mm_ss<seconds> time{floor<seconds>(at - day)};
    return fmt::format("{:02}/{:02}/{:04} {:02}:{:02}:{:02}", static_cast<unsigned>(date.day()),
                       static_cast<unsigned>(date.month()), static_cast<int>(date.year()),
                       time.hours().count(), time.minutes().count(), time.seconds().count());
}

void DebugChangeServerTimeScript::Awake() {
    Node& panel = GetNode();
    dayInput = DebugBind::Part<DebugInputField>(panel, "DayInput");
    localTimeText = DebugBind::Part<Text>(panel, "LocalTimeText");
    utcTimeText = DebugBind::Part<Text>(panel, "UtcTimeText");
    _subs += DebugBind::OnClick(panel, "ApplyButton", [this] { OnClickChange(); });
}

void DebugChangeServerTimeScript::OnEnable() {
    RefreshTimes();
}

void DebugChangeServerTimeScript::Update(float) {
    RefreshTimes();  // the texts change once a second
}

void DebugChangeServerTimeScript::OnClickChange() {
    if (!dayInput || dayInput->GetText().empty())
        return;
    const auto minutes = dayInput->Value();
    if (!minutes) {
        DebugMenuManager::Say("Not a whole number");
        return;
    }
    // The new offset replaces the old one and does not add to it: 30 followed by -10 leaves -10.
    // The menu must exist here, because Get requires its instance.
    DebugMenuManager::Get().cheatServerTimeMinutes = *minutes;
    Log::Info("DebugChangeServerTimeScript Moved to level " + dayInput->GetText());
    RefreshTimes();
    DebugMenuManager::Say("Server time offset: " + std::to_string(*minutes) + " min");
}

void DebugChangeServerTimeScript::RefreshTimes() {
    const IClock& clock = Services::Get().Clock();
    if (localTimeText) {
        std::string text = "Local " + DateTimeText(clock.LocalNowMs());
        // Update comes here far more often than the seconds change, so the label is written only
        // when its text differs.
        if (text != localTimeText->GetText())
            localTimeText->SetText(std::move(text));
    }
    if (utcTimeText) {
        std::string text = "UTC " + DateTimeText(clock.UtcNowMs());
        if (text != utcTimeText->GetText())
            utcTimeText->SetText(std::move(text));
    }
}
