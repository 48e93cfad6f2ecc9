// The sandbox store's ledger on a store that loses what was not flushed: charges survive at once, finishing
// waits for the game's flush, pending payments go through at the next start, the history stays bounded.
#include <gtest/gtest.h>

#include <map>

#include "platform/MemoryKeyValueStore.h"
#include "shell/store/SandboxStoreLedger.h"

namespace {

// A store whose writes since the last flush are lost by a crash.
class CrashingStore final : public IKeyValueStore {
public:
    bool HasKey(std::string_view key) const override { return _open.HasKey(key); }
    std::optional<std::string> FindString(std::string_view key) const override {
        return _open.FindString(key);
    }
    std::optional<std::int64_t> FindInt(std::string_view key) const override { return _open.FindInt(key); }
    void SetString(std::string_view key, std::string_view value) override {
        _open.SetString(key, value);
        _written[std::string(key)] = std::string(value);
    }
    void SetInt(std::string_view, std::int64_t) override {}
    void DeleteKey(std::string_view key) override { _open.DeleteKey(key); }
    bool Flush() override {
        for (const auto& [k, v] : _written)
            _committed.SetString(k, v);
        _written.clear();
        return true;
    }
    void Crash() {
        _written.clear();
        _open = MemoryKeyValueStore();
        if (auto text = _committed.FindString(SandboxStoreLedger::KEY))
            _open.SetString(SandboxStoreLedger::KEY, *text);
    }

private:
    MemoryKeyValueStore _open, _committed;
    std::map<std::string, std::string> _written;
};

TEST(SandboxStoreLedger, ChargesSurviveACrashAndFinishingWaitsForTheGamesFlush) {
    CrashingStore store;
    std::string first;
    {
        SandboxStoreLedger ledger(store);
        first = ledger.Charge("coins", "CoinPack_1", 1000).id;
        ledger.Defer("energy", "EnergyPack_1", 2000);
        EXPECT_TRUE(ledger.HasPending("energy"));
        EXPECT_TRUE(ledger.Finish(first));
        EXPECT_FALSE(ledger.Finish(first)) << "finished once";
        EXPECT_FALSE(ledger.Finish("unknown"));
    }
    store.Crash();  // before the game flushed its grant: the finish is lost with it
    {
        SandboxStoreLedger ledger(store);
        ASSERT_EQ(ledger.Unfinished().size(), 1u);
        EXPECT_EQ(ledger.Unfinished()[0].id, first);
        EXPECT_EQ(ledger.Unfinished()[0].payload, "CoinPack_1");
        ledger.SettlePending();  // the next start: the waiting payment went through
        EXPECT_FALSE(ledger.HasPending("energy"));
        EXPECT_EQ(ledger.Unfinished().size(), 2u);
        EXPECT_TRUE(ledger.Finish(first));
        store.Flush();  // the game's flush commits the finish
        const auto next = ledger.Charge("coins", "CoinPack_1", 1000);
        EXPECT_NE(next.id, first) << "ids stay unique";
    }
    store.Crash();
    SandboxStoreLedger ledger(store);
    ASSERT_EQ(ledger.Unfinished().size(), 2u);
    EXPECT_EQ(ledger.Unfinished()[0].productId, "energy");
}

TEST(SandboxStoreLedger, FinishedHistoryIsBounded) {
    MemoryKeyValueStore store;
    SandboxStoreLedger ledger(store);
    for (std::size_t i = 0; i < SandboxStoreLedger::MAX_FINISHED + 3; ++i)
        ledger.Finish(ledger.Charge("coins", "", static_cast<std::int64_t>(i)).id);
    const auto kept = ledger.Charge("coins", "", 0);  // an unfinished payment is never dropped
    for (int i = 0; i < 5; ++i)
        ledger.Finish(ledger.Charge("coins", "", 0).id);
    EXPECT_EQ(ledger.Transactions().size(), SandboxStoreLedger::MAX_FINISHED + 1);
    ASSERT_EQ(ledger.Unfinished().size(), 1u);
    EXPECT_EQ(ledger.Unfinished()[0].id, kept.id);
}

}  // namespace
