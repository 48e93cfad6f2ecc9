// The sandbox store's payments and their states.
#include "shell/store/SandboxStoreLedger.h"

#include <fmt/format.h>

#include <algorithm>

#include "profile/StoredRecord.h"

// Keeps the payments in memory in the order they were added and stores them, with the id counter,
// as one JSON record. The constructor loads that record; Charge and Defer append through Add,
// SettlePending turns waiting payments into paid ones, and Finish closes a paid one. After a
// change Write replaces the whole record, and the method that called it decides whether to flush.
Json SandboxTransaction::ToJson() const {
    // The state is stored as its number, so renumbering SANDBOX_TRANSACTION_STATE_LIST would
    // change the meaning of saved records.
    return Json{
        {"id", id}, {"productId", productId}, {"payload", payload}, {"state", ToInt(state)}, {"time", time}};
}

void SandboxTransaction::FromJson(const Json& j, JsonRead::Problems* problems) {
    JsonRead::Value(j, "id", id, problems);
    JsonRead::Value(j, "productId", productId, problems);
    JsonRead::Value(j, "payload", payload, problems);
    JsonRead::Value(j, "state", state, problems);
    JsonRead::Value(j, "time", time, problems);
}

namespace {
struct LedgerRecord {
    std::int64_t nextId = 1;
    std::vector<SandboxTransaction> transactions;

    Json ToJson() const { return Json{{"nextId", nextId}, {"transactions", ToJsonArray(transactions)}}; }
    void FromJson(const Json& j, JsonRead::Problems* problems = nullptr) {
        JsonRead::Value(j, "nextId", nextId, problems);
        JsonRead::Value(j, "transactions", transactions, problems);
    }
};
}  // namespace

SandboxStoreLedger::SandboxStoreLedger(IKeyValueStore& store) : _store(store) {
    LedgerRecord record;
    StoredRecord::Read(_store, KEY, record);
    _transactions = std::move(record.transactions);
    _nextId = std::max<std::int64_t>(record.nextId, 1);
}

// With nowMs 1000 and the counter at 7 the id is "SBX-1000-7", and the counter is already 8 when
// Write saves it, so the next run does not reuse 7.
SandboxTransaction SandboxStoreLedger::Add(std::string_view productId, std::string_view payload,
                                           std::int64_t nowMs, SandboxTransactionState state) {
    // The time keeps ids unique even when a lost record starts the count again.
    SandboxTransaction t{fmt::format("SBX-{}-{}", nowMs, _nextId++), std::string(productId),
                         std::string(payload), state, nowMs};
    _transactions.push_back(t);
    Write();
    _store.Flush();
    return t;
}

SandboxTransaction SandboxStoreLedger::Charge(std::string_view productId, std::string_view payload,
                                              std::int64_t nowMs) {
    return Add(productId, payload, nowMs, SandboxTransactionState::PURCHASED);
}

SandboxTransaction SandboxStoreLedger::Defer(std::string_view productId, std::string_view payload,
                                             std::int64_t nowMs) {
    return Add(productId, payload, nowMs, SandboxTransactionState::PENDING);
}

void SandboxStoreLedger::SettlePending() {
    bool any = false;
    for (auto& t : _transactions) {
        if (t.state == SandboxTransactionState::PENDING) {
            t.state = SandboxTransactionState::PURCHASED;
            any = true;
        }
    }
    if (any) {
        Write();
        _store.Flush();
    }
}

// Add appends and erasing keeps the order, so list order is age order. The result holds copies, so
// a caller may call Finish while walking it.
std::vector<SandboxTransaction> SandboxStoreLedger::Unfinished() const {
    std::vector<SandboxTransaction> out;
    for (const auto& t : _transactions)
        if (t.state == SandboxTransactionState::PURCHASED)
            out.push_back(t);
    return out;
}

bool SandboxStoreLedger::HasPending(std::string_view productId) const {
    for (const auto& t : _transactions)
        if (t.state == SandboxTransactionState::PENDING && t.productId == productId)
            return true;
    return false;
}

bool SandboxStoreLedger::Finish(std::string_view transactionId) {
    for (auto& t : _transactions) {
        if (t.id != transactionId)
            continue;
        // A pending payment, or one finished before, stops here and nothing is written.
        if (t.state != SandboxTransactionState::PURCHASED)
            return false;
        t.state = SandboxTransactionState::FINISHED;
        std::size_t finished = 0;
        for (const auto& x : _transactions)
            finished += x.state == SandboxTransactionState::FINISHED;
        // Drops finished entries from the front until MAX_FINISHED remain: with 500 finished, the
        // one just marked makes 501 and the first finished entry goes. Pending and paid entries
        // are stepped over, however old. Erasing can invalidate `t` and the outer loop's
        // iterators, so the method must return without touching them again.
        for (auto it = _transactions.begin(); finished > MAX_FINISHED && it != _transactions.end();) {
            if (it->state == SandboxTransactionState::FINISHED) {
                it = _transactions.erase(it);
                --finished;
            } else {
                ++it;
            }
        }
        Write();
        return true;
    }
    return false;
}

void SandboxStoreLedger::Write() {
    _store.SetString(KEY, LedgerRecord{_nextId, _transactions}.ToJson().dump());
}
