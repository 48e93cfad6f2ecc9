// Reading a sandbox failure plan.
#include "shell/SandboxFailurePlan.h"

#include <charconv>

#include "platform/Log.h"

// Turns the setting into a plan: exactly "all" fails every attempt, otherwise each comma-separated
// piece must be a whole positive number. "1,,3" gives attempts 1 and 3, the empty piece being
// passed over silently, while "0", "2x" and " 3" are each warned about and skipped. Empty text
// plans no failures.
SandboxFailurePlan SandboxFailurePlan::Parse(std::string_view text, std::string_view service,
                                             std::string_view what) {
    SandboxFailurePlan plan;
    if (text == "all") {
        plan.all = true;
        return plan;
    }
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t comma = text.find(',', at);
        if (comma == std::string_view::npos)
            comma = text.size();
        const std::string_view item = text.substr(at, comma - at);
        int n = 0;
        auto [p, ec] = std::from_chars(item.data(), item.data() + item.size(), n);
        if (ec == std::errc() && p == item.data() + item.size() && n > 0)
            plan.attempts.insert(n);
        else if (!item.empty())
            Log::Warningf("{}: '{}' is not {} number (use \"all\" or a list like 1,3)", service, item, what);
        at = comma + 1;
    }
    return plan;
}
