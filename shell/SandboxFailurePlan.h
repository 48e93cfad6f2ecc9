// Which attempts a sandbox service (the store, the advertising network) makes fail, read from a setting:
// "all", or a list of attempt numbers counted from 1, such as "1,3".
#pragma once

#include <set>
#include <string_view>

struct SandboxFailurePlan {
    bool all = false;
    std::set<int> attempts;

    bool Fails(int attempt) const { return all || attempts.contains(attempt); }
    // `what` names an attempt in the warning for an item that is not one ("purchase", "attempt").
    static SandboxFailurePlan Parse(std::string_view text, std::string_view service, std::string_view what);
};
