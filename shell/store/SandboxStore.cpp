// The sandbox store's start, purchase sheet, answers and reports.
#include "shell/store/SandboxStore.h"

#include <charconv>
#include <cstdlib>

#include "engine/Node.h"
#include "engine/Prefab.h"
#include "platform/Log.h"
#include "shell/store/SandboxPurchaseSheetViewModel.h"

namespace {
// Plays the part of a payment service: it sells from a fixed product list, records charges in a
// ledger and tells a listener how each purchase went. Purchase opens the sheet, OnBuy waits and
// picks the answer, and End shows the result and closes the sheet. Answers are queued with Later
// and reach the listener only from Poll, so something must keep calling Poll. One purchase runs at
// a time, held in `_open` from the sheet's opening until its close. A charge stays in the ledger
// until FinishTransaction, and Initialize reports the unfinished ones again.
std::string Env(const char* name) {
    const char* v = std::getenv(name);
    return v ? std::string(v) : std::string();
}
}  // namespace

SandboxStore::Settings SandboxStore::Settings::FromEnvironment() {
    Settings s;
    s.cancel = FailurePlan::Parse(Env("WORDGAME_STORE_CANCEL"), "Sandbox store", "a purchase");
    s.network = FailurePlan::Parse(Env("WORDGAME_STORE_NETWORK_FAIL"), "Sandbox store", "a purchase");
    s.owned = FailurePlan::Parse(Env("WORDGAME_STORE_OWNED"), "Sandbox store", "a purchase");
    s.pending = FailurePlan::Parse(Env("WORDGAME_STORE_PENDING"), "Sandbox store", "a purchase");
    const std::string noInit = Env("WORDGAME_STORE_NO_INIT");
    // Unset, empty and "0" leave the store starting normally; any other text, even "false", stops
    // it.
    s.noInit = !noInit.empty() && noInit != "0";
    const std::string report = Env("WORDGAME_STORE_REPORT_SECONDS");
    float seconds = 0;
    // The number must use up the whole text: "2.5" is accepted, while "2s" stops at the s and only
    // logs the warning. An unset variable fails to parse too, but the empty check keeps it from
    // warning.
    if (auto [p, ec] = std::from_chars(report.data(), report.data() + report.size(), seconds);
        !report.empty() &&
        (ec != std::errc() || p != report.data() + report.size() || seconds < 0 || seconds > 60))
        Log::Warningf("WORDGAME_STORE_REPORT_SECONDS={} is not a number of seconds from 0 to 60; using 0",
                      report);
    else if (!report.empty())
        s.reportSeconds = seconds;
    return s;
}

SandboxStore::SandboxStore(Node& parent, IKeyValueStore& store, const IClock& clock,
                           std::vector<Product> products, Settings settings)
    : _clock(clock), _products(std::move(products)), _settings(std::move(settings)), _ledger(store) {
    _layer = &parent.CreateChild("SandboxStore");
    _layer->rect.Stretch();
    _layer->overrideSorting = true;
    _layer->sortOrder = SORT_ORDER;
}

SandboxStore::~SandboxStore() {
    _sheetSubs.Clear();
    _timer.Kill();
    if (_layer)
        _layer->DetachFromParent();
}

const SandboxStore::Product* SandboxStore::Find(std::string_view productId) const {
    for (const auto& p : _products)
        if (p.id == productId)
            return &p;
    return nullptr;
}

void SandboxStore::Later(std::function<void()> report) {
    _due.push_back(std::move(report));
}

// Takes the whole queue before running it, so a report that causes another one adds to a fresh
// list, which waits for the next Poll. The listener is checked before each report because the
// reports use it unchecked and one of them may remove it. Reports due while there is no listener
// are dropped.
void SandboxStore::Poll() {
    auto due = std::move(_due);
    _due.clear();
    for (auto& report : due)
        if (_listener)
            report();
}

void SandboxStore::Initialize(const std::vector<std::string>& productIds) {
    // Until this timer fires, and for good when `noInit` is set, `_initialized` stays false and
    // Purchase answers PURCHASING_UNAVAILABLE.
    _timer = Timers::After(*_layer, _settings.initSeconds, [this, productIds] {
        if (_settings.noInit) {
            Log::Info("Sandbox store: not starting (WORDGAME_STORE_NO_INIT)");
            Later([this] { _listener->OnInitializeFailed("PurchasingUnavailable"); });
            return;
        }
        _initialized = true;
        std::vector<PurchaseProduct> known;
        for (const auto& id : productIds) {
            // An unknown id is left out of the list and does not fail the start.
            if (const Product* p = Find(id))
                known.push_back({p->id, p->localizedPrice, "USD", true});
            else
                Log::Warningf("Sandbox store: no product {}", id);
        }
        // Queued ahead of the repeated purchases below, so the listener knows the products before
        // it is handed a payment for one.
        Later([this, known] { _listener->OnInitialized(known); });
        // Waiting payments went through while the game was away; everything paid and unfinished comes again.
        _ledger.SettlePending();
        for (const auto& t : _ledger.Unfinished()) {
            Log::Infof("Sandbox store: {} for {} is paid and not finished; reporting it again", t.id,
                       t.productId);
            Later([this, t] { _listener->ProcessPurchase({t.id, t.productId, t.payload, true}); });
        }
    });
}

// Each refusal comes before the sheet is built and goes through Later, so the caller never hears
// an answer while still inside this call.
void SandboxStore::Purchase(std::string_view productId, std::string_view payload) {
    const std::string product(productId);
    auto fail = [this, product](PurchaseFailureReason reason) {
        Later([this, product, reason] { _listener->OnPurchaseFailed(product, reason); });
    };
    if (!_initialized)
        return fail(PurchaseFailureReason::PURCHASING_UNAVAILABLE);
    // Still set while a result is on show, so a new purchase is refused until the sheet has
    // closed, even if the last one was already reported.
    if (_open)
        return fail(PurchaseFailureReason::EXISTING_PURCHASE_PENDING);
    const Product* p = Find(productId);
    if (!p)
        return fail(PurchaseFailureReason::PRODUCT_UNAVAILABLE);
    if (_ledger.HasPending(productId))
        return fail(PurchaseFailureReason::EXISTING_PURCHASE_PENDING);

    auto tree = Prefabs::Instantiate(SHEET_PREFAB);
    auto* sheet = tree ? tree->GetComponent<SandboxPurchaseSheetViewModel>() : nullptr;
    if (!sheet) {
        Log::Errorf("Sandbox store: the purchase sheet {} cannot be built", SHEET_PREFAB);
        return fail(PurchaseFailureReason::UNKNOWN);
    }
    tree->rect.Stretch();
    _layer->AddChild(std::move(tree));
    _sheet = sheet;
    _open = Open{product, std::string(payload), false};
    std::string note = "Test card: always approved";
    if (_settings.cancel.all || _settings.network.all || _settings.owned.all || _settings.pending.all ||
        !_settings.cancel.attempts.empty() || !_settings.network.attempts.empty() ||
        !_settings.owned.attempts.empty() || !_settings.pending.attempts.empty())
        note = "Test card: answers as set up for testing";
    _sheet->Show(product, p->localizedPrice, note);
    _sheetSubs.Clear();
    _sheetSubs += _sheet->OnBuy.Subscribe([this] { OnBuy(); });
    _sheetSubs += _sheet->OnCancel.Subscribe([this] { CancelSheet(); });
}

void SandboxStore::CancelSheet() {
    // Once Buy is tapped or a result is showing, the answer is settled and Cancel no longer
    // counts.
    if (!_open || _open->paying)
        return;
    const std::string product = _open->productId;
    End("", true,
        [this, product] { _listener->OnPurchaseFailed(product, PurchaseFailureReason::USER_CANCELLED); });
}

void SandboxStore::OnBuy() {
    if (!_open || _open->paying)
        return;
    _open->paying = true;
    // Counts taps over the life of the store, not per sheet: if the first two sheets each had one
    // Buy tap, a tap on the third is attempt 3 for the failure plans.
    const int attempt = ++_buyTaps;
    _sheet->SetBusy(true);
    _sheet->SetStatus("Processing payment...", true);
    _timer = Timers::After(*_layer, _settings.paySeconds, [this, attempt] {
        // Copied because the reports run from a later Poll, when End may already have reset
        // `_open`.
        const Open open = *_open;
        auto fail = [this, open](PurchaseFailureReason reason) {
            return [this, open, reason] { _listener->OnPurchaseFailed(open.productId, reason); };
        };
        // The first plan that matches wins. If attempt 2 is in both the network and the pending
        // plan, the network failure is reported and nothing is deferred in the ledger.
        if (_settings.network.Fails(attempt))
            return End("No connection to the store", false,
                       fail(PurchaseFailureReason::PURCHASING_UNAVAILABLE));
        if (_settings.owned.Fails(attempt))
            return End("You already own this item", false,
                       fail(PurchaseFailureReason::DUPLICATE_TRANSACTION));
        if (_settings.cancel.Fails(attempt))
            return End("Payment cancelled", false, fail(PurchaseFailureReason::USER_CANCELLED));
        if (_settings.pending.Fails(attempt)) {
            const auto t = _ledger.Defer(open.productId, open.payload, _clock.UtcNowMs());
            Log::Infof("Sandbox store: {} for {} is pending", t.id, t.productId);
            return End("Payment pending: it completes later", true,
                       [this, open] { _listener->OnPurchaseDeferred(open.productId); });
        }
        // Charged and on record before anyone hears of it: a kill from here on is made good at the next
        // start.
        const auto t = _ledger.Charge(open.productId, open.payload, _clock.UtcNowMs());
        Log::Infof("Sandbox store: charged {} for {}", t.id, t.productId);
        auto report = [this, t] { _listener->ProcessPurchase({t.id, t.productId, t.payload, false}); };
        // This timer is not kept in `_timer`, which End takes over below to close the sheet. The
        // report therefore runs on its own schedule: with no delay it can arrive while the result
        // is still showing, with a long one after the sheet has gone.
        if (_settings.reportSeconds > 0)
            Timers::After(*_layer, _settings.reportSeconds, [this, report] { Later(report); });
        else
            Later(report);
        End("Payment complete", true, nullptr);
    });
}

// Closes the open purchase, at once when there is no status to show, otherwise after
// RESULT_SECONDS. `report` is queued at the close, not at the call; a null one means the outcome
// is reported elsewhere, as OnBuy does for a charge. `_open` must be set.
void SandboxStore::End(const std::string& status, bool good, std::function<void()> report) {
    _open->paying = true;  // no second answer
    auto close = [this, report = std::move(report)] {
        // Only queued here, so by the time the listener hears it `_open` is empty and it can start
        // another purchase from its answer.
        if (report)
            Later(report);
        _sheetSubs.Clear();
        if (_sheet)
            _sheet->Hide(nullptr);
        _sheet = nullptr;
        _open.reset();
    };
    if (status.empty())
        return close();
    _sheet->SetBusy(true);
    _sheet->SetStatus(status, good);
    _timer = Timers::After(*_layer, RESULT_SECONDS, std::move(close));
}

// The listener's receipt for a ProcessPurchase call. Without it the charge stays unfinished and is
// reported again at the next successful Initialize. An id the ledger cannot finish only logs a
// warning.
void SandboxStore::FinishTransaction(std::string_view transactionId) {
    if (!_ledger.Finish(transactionId))
        Log::Warningf("Sandbox store: nothing to finish for {}", transactionId);
}
