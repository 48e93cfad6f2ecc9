// The sandbox store: the in-app purchase service of the desktop build, behaving like a real store without
// one. It starts after a moment, knows the products of the game's price points, shows a purchase sheet with
// the product, its price, Buy and Cancel above everything, charges into its own ledger (kept in the game's
// key-value store), and ends purchases the way the settings say: cancelled, no network, already owned,
// pending. Payments left unfinished by a run, and pending ones (they go through by the next start), are
// reported again when the store starts. Settings come from WORDGAME_STORE_* variables.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Scheduler.h"
#include "foundation/Event.h"
#include "platform/IClock.h"
#include "platform/IPurchaseService.h"
#include "shell/SandboxFailurePlan.h"
#include "shell/store/SandboxStoreLedger.h"

class Node;
class SandboxPurchaseSheetViewModel;

class SandboxStore final : public IPurchaseService {
public:
    // Which purchases end a given way, counted from 1 by the Buy taps of the run: "all", or a list such as
    // "1,3".
    using FailurePlan = SandboxFailurePlan;
    struct Settings {
        FailurePlan cancel;   // the payment is cancelled after Buy
        FailurePlan network;  // the store cannot be reached
        FailurePlan owned;    // the product is already owned
        FailurePlan pending;  // the payment waits for the payer
        bool noInit = false;  // the store fails to start
        float initSeconds = 0.3f;
        float paySeconds = 0.6f;     // from Buy to the answer
        float reportSeconds = 0.0f;  // from the charge to the game hearing of it (a store's round trip)
        static Settings FromEnvironment();
    };
    struct Product {
        std::string id;
        std::string localizedPrice;
    };

    static constexpr int SORT_ORDER = 1100;  // above the game's popups, toasts, overlay and advertisements
    static constexpr const char* SHEET_PREFAB = "SandboxPurchaseSheetPrefab";
    static constexpr float RESULT_SECONDS = 0.5f;  // the sheet shows the answer this long

    // `parent` holds the sandbox's layer; the store and the clock are not owned.
    SandboxStore(Node& parent, IKeyValueStore& store, const IClock& clock, std::vector<Product> products,
                 Settings settings);
    ~SandboxStore() override;
    SandboxStore(const SandboxStore&) = delete;
    SandboxStore& operator=(const SandboxStore&) = delete;

    void SetListener(IPurchaseListener* listener) override { _listener = listener; }
    void Initialize(const std::vector<std::string>& productIds) override;
    void Purchase(std::string_view productId, std::string_view payload) override;
    void FinishTransaction(std::string_view transactionId) override;
    void Poll() override;

    bool IsSheetShown() const { return _open.has_value(); }
    // The back key while the sheet shows: like Cancel (ignored while a payment runs).
    void CancelSheet();
    const SandboxStoreLedger& Ledger() const { return _ledger; }
    const Settings& GetSettings() const { return _settings; }

private:
    struct Open {
        std::string productId;
        std::string payload;
        bool paying = false;
    };
    const Product* Find(std::string_view productId) const;
    void Later(std::function<void()> report);
    void OnBuy();
    // Shows the answer on the sheet, closes it, then reports.
    void End(const std::string& status, bool good, std::function<void()> report);

    const IClock& _clock;
    std::vector<Product> _products;
    Settings _settings;
    SandboxStoreLedger _ledger;
    IPurchaseListener* _listener = nullptr;  // not owned
    Node* _layer = nullptr;                  // non-owning: a child of `parent`, destroyed with the store
    SandboxPurchaseSheetViewModel* _sheet = nullptr;  // non-owning: on the layer while a sheet shows
    std::optional<Open> _open;
    bool _initialized = false;
    int _buyTaps = 0;
    std::deque<std::function<void()>> _due;
    TweenHandle _timer;
    SubscriptionBag _sheetSubs;
};
