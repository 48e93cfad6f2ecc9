// Helpers of the tests that play a demo script on the game binary.
#pragma once

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "foundation/Json.h"

// How often each resource context was paid, from the game's analytics lines.
inline std::map<std::string, int> PaidContexts(const std::filesystem::path& file) {
    std::map<std::string, int> paid;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        const Json event = Json::parse(line, nullptr, false);
        if (event.is_object() && event.value("event", "") == "resource" &&
            event.value("flow", "") == "source")
            ++paid[event.value("itemId", "")];
    }
    return paid;
}
