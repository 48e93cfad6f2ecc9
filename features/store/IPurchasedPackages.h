// The player's bought list as the store needs it: whether an item id was bought (the account provides it).
#pragma once

#include <string>

class IPurchasedPackages {
public:
    virtual ~IPurchasedPackages() = default;
    virtual bool IsThisPackagePurchased(const std::string& id) const = 0;
};
