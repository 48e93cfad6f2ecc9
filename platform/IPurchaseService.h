// The in-app purchase service: consumable products, purchases reported to one listener, and transactions that
// stay unfinished until the game has granted them, so a purchase interrupted by a kill is reported again at
// the next start.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "foundation/EnumMacros.h"

// Why the service refused or dropped a purchase; UNKNOWN is the catch-all.
#define PURCHASE_FAILURE_REASON_LIST(X)                                                           \
    X(PURCHASING_UNAVAILABLE, 0)                                                                  \
    X(EXISTING_PURCHASE_PENDING, 1)                                                               \
    X(PRODUCT_UNAVAILABLE, 2) X(SIGNATURE_INVALID, 3) X(USER_CANCELLED, 4) X(PAYMENT_DECLINED, 5) \
        X(DUPLICATE_TRANSACTION, 6) X(UNKNOWN, 7)
GAME_ENUM(PurchaseFailureReason, PURCHASE_FAILURE_REASON_LIST)

struct PurchaseProduct {
    std::string id;
    std::string localizedPrice;  // the service's price text, such as "$0.99"
    std::string isoCurrencyCode;
    bool availableToPurchase = true;
};

struct PurchaseTransaction {
    std::string transactionId;
    std::string productId;
    std::string payload;  // what the game attached when it asked (the store item id)
    bool restored =
        false;  // from an earlier run: unfinished when the game stopped, or a payment once pending
};

class IPurchaseListener {
public:
    virtual ~IPurchaseListener() = default;

    // The service started; `products` are the registered ids it knows, with their prices.
    virtual void OnInitialized(const std::vector<PurchaseProduct>& products) = 0;
    virtual void OnInitializeFailed(std::string_view reason) = 0;
    // A paid purchase to grant. It is reported again (restored) at every start until FinishTransaction.
    virtual void ProcessPurchase(const PurchaseTransaction& transaction) = 0;
    virtual void OnPurchaseFailed(std::string_view productId, PurchaseFailureReason reason) = 0;
    // The payment waits for the payer; the purchase arrives later through ProcessPurchase.
    virtual void OnPurchaseDeferred(std::string_view productId) = 0;
};

class IPurchaseService {
public:
    virtual ~IPurchaseService() = default;

    // The listener hears every report from then on; null stops the reports (the listener is going away).
    virtual void SetListener(IPurchaseListener* listener) = 0;
    // Registers the consumable products and starts; the listener hears the result, then every unfinished
    // transaction.
    virtual void Initialize(const std::vector<std::string>& productIds) = 0;
    virtual void Purchase(std::string_view productId, std::string_view payload) = 0;
    // Consumes a granted transaction. It is written to the game's key-value store without a flush, so the
    // grant and this mark are committed by the same flush.
    virtual void FinishTransaction(std::string_view transactionId) = 0;
    // Hands the reports that are due to the listener; once per frame, so no report runs inside a request.
    virtual void Poll() = 0;
};
