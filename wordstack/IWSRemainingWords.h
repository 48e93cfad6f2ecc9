// What the word-stack board asks its owner: the level words not found yet, in the level's order.
#pragma once

#include <string>
#include <vector>

class IWSRemainingWords {
public:
    virtual ~IWSRemainingWords() = default;
    virtual std::vector<std::string> GetRemainWords() const = 0;
};
