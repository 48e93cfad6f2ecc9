// The account's bought list as the store reads it (the account lives a layer below the store).
#pragma once

#include "features/store/IPurchasedPackages.h"
#include "profile/AccountManager.h"

class AccountPurchasedPackages final : public IPurchasedPackages {
public:
    // Reads the account in force at each call; nothing is bought while there is none.
    bool IsThisPackagePurchased(const std::string& id) const override {
        return AccountManager::Get().IsThisPackagePurchased(id);
    }
};
