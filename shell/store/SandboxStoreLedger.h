// The sandbox store's own record of payments, kept in the game's key-value store under "sandbox_store": what
// a real store keeps on its servers. A charge is flushed at once (the money is taken whatever the game does
// next); finishing a transaction is written without a flush, so it is committed by the flush of the game's
// grant.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/EnumMacros.h"
#include "foundation/Json.h"
#include "platform/IKeyValueStore.h"

#define SANDBOX_TRANSACTION_STATE_LIST(X) X(PENDING, 0) X(PURCHASED, 1) X(FINISHED, 2)
GAME_ENUM(SandboxTransactionState, SANDBOX_TRANSACTION_STATE_LIST)

struct SandboxTransaction {
    std::string id;
    std::string productId;
    std::string payload;
    SandboxTransactionState state = SandboxTransactionState::PENDING;
    std::int64_t time = 0;  // UTC ms of the charge or the deferral

    Json ToJson() const;
    void FromJson(const Json& j, JsonRead::Problems* problems = nullptr);
};

class SandboxStoreLedger final {
public:
    static constexpr const char* KEY = "sandbox_store";
    // Finished transactions kept as the order history; older ones are dropped.
    static constexpr std::size_t MAX_FINISHED = 500;

    // Reads the record; an unreadable one is logged and kept aside, and the ledger starts empty.
    explicit SandboxStoreLedger(IKeyValueStore& store);

    // A paid purchase, flushed at once.
    SandboxTransaction Charge(std::string_view productId, std::string_view payload, std::int64_t nowMs);
    // A payment that waits for the payer, flushed at once.
    SandboxTransaction Defer(std::string_view productId, std::string_view payload, std::int64_t nowMs);
    // The waiting payments went through meanwhile: they become purchases (flushed when there were any).
    void SettlePending();
    // Paid and not yet finished, oldest first.
    std::vector<SandboxTransaction> Unfinished() const;
    bool HasPending(std::string_view productId) const;
    // Marks a paid transaction finished (no flush); false for an unknown or unpaid id.
    bool Finish(std::string_view transactionId);

    const std::vector<SandboxTransaction>& Transactions() const { return _transactions; }

private:
    SandboxTransaction Add(std::string_view productId, std::string_view payload, std::int64_t nowMs,
                           SandboxTransactionState state);
    void Write();

    IKeyValueStore& _store;
    std::vector<SandboxTransaction> _transactions;
    std::int64_t _nextId = 1;
};
