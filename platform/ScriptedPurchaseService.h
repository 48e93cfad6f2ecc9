// The purchase service of tests: the test decides how each purchase ends, and every report waits for Poll
// like the real service's.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/IPurchaseService.h"

class ScriptedPurchaseService final : public IPurchaseService {
public:
    struct Request {
        std::string productId;
        std::string payload;
    };

    // ---- the script
    // Products the service knows; when empty every registered id is known at "$0.99".
    std::map<std::string, PurchaseProduct> catalogue;
    bool failInitialize = false;
    // Purchases end at once with a charge (true) instead of waiting for Approve, Fail or Defer.
    bool autoApprove = false;
    // Paid and not yet finished: replayed, restored, after Initialize; Approve adds to it, Finish removes.
    std::vector<PurchaseTransaction> unfinished;

    // Ends the last purchase asked for: charged (its transaction is returned), failed, or waiting.
    PurchaseTransaction Approve() {
        const Request& r = requests.back();
        PurchaseTransaction t{"T" + std::to_string(++_ids), r.productId, r.payload, false};
        unfinished.push_back(t);
        Report(t);
        return t;
    }
    void Fail(PurchaseFailureReason reason) {
        const std::string product = requests.back().productId;
        _due.push_back([this, product, reason] { _listener->OnPurchaseFailed(product, reason); });
    }
    void Defer() {
        const std::string product = requests.back().productId;
        _due.push_back([this, product] { _listener->OnPurchaseDeferred(product); });
    }
    // Reports a purchase to process (a second report of one transaction, a late payment...).
    void Report(const PurchaseTransaction& t) {
        _due.push_back([this, t] { _listener->ProcessPurchase(t); });
    }

    // ---- what the game did
    std::vector<std::string> registered;
    std::vector<Request> requests;
    std::vector<std::string> finished;

    // ---- the service
    void SetListener(IPurchaseListener* listener) override { _listener = listener; }
    void Initialize(const std::vector<std::string>& productIds) override {
        registered = productIds;
        if (failInitialize) {
            _due.push_back([this] { _listener->OnInitializeFailed("PurchasingUnavailable"); });
            return;
        }
        std::vector<PurchaseProduct> products;
        for (const auto& id : productIds) {
            if (catalogue.empty())
                products.push_back({id, "$0.99", "USD", true});
            else if (auto it = catalogue.find(id); it != catalogue.end())
                products.push_back(it->second);
        }
        _due.push_back([this, products] { _listener->OnInitialized(products); });
        for (auto t : unfinished) {
            t.restored = true;
            Report(t);
        }
    }
    void Purchase(std::string_view productId, std::string_view payload) override {
        requests.push_back({std::string(productId), std::string(payload)});
        if (autoApprove)
            Approve();
    }
    void FinishTransaction(std::string_view transactionId) override {
        finished.emplace_back(transactionId);
        std::erase_if(unfinished,
                      [&](const PurchaseTransaction& t) { return t.transactionId == transactionId; });
    }
    void Poll() override {
        auto due = std::move(_due);
        _due.clear();
        for (auto& report : due)
            if (_listener)
                report();
    }

private:
    IPurchaseListener* _listener = nullptr;  // not owned
    std::deque<std::function<void()>> _due;
    int _ids = 0;
};
