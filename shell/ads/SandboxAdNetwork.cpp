// The sandbox network's settings, loads, shows and its banner.
#include "shell/ads/SandboxAdNetwork.h"

#include <charconv>
#include <cstdlib>

#include "engine/Node.h"
#include "engine/Prefab.h"
#include "engine/Tweens.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "shell/ads/SandboxAdViewModel.h"

namespace {
// Imitates an advertising network with timers on one layer node, a random fill, scripted failures
// and a sample view. The Create methods hand out advertisement objects that keep a reference to
// the network, take their fill and attempt numbers from it, and so must be destroyed before it. A
// full-screen advertisement goes through a successful Load and then one Show; the view model built
// there calls back when the countdown ends and when the viewer closes. The network counts the
// advertisements on show, which is how IsShowingFullScreen gets its answer.
const char* NO_FILL = "No fill: the sandbox has no advertisement for this request";
const char* SHOW_FAILED = "The sandbox could not show the advertisement";

// An unset variable and an empty one both come back as an empty string, so callers treat them
// alike.
std::string Env(const char* name) {
    const char* v = std::getenv(name);
    return v ? std::string(v) : std::string();
}

float EnvFloat(const char* name, float fallback, float low, float high) {
    const std::string text = Env(name);
    if (text.empty())
        return fallback;
    char* end = nullptr;
    const float v = std::strtof(text.c_str(), &end);
    // Three rejections: no digits were read, text is left after the number (strtof stops at the
    // "s" of "1.5s"), or the value is out of range. The range test is written as a negation so
    // that "nan", which strtof accepts and which fails every comparison, is rejected too.
    if (end == text.c_str() || *end != '\0' || !(v >= low && v <= high)) {
        Log::Warningf("{}={} is not a number from {} to {}; using {}", name, text, low, high, fallback);
        return fallback;
    }
    return v;
}

// Builds a sandbox screen on the layer; null (logged by the loader) when the bundle lacks it.
Node* BuildOn(Node& layer, const char* prefab) {
    auto tree = Prefabs::Instantiate(prefab);
    // The layer takes ownership of the tree; the caller gets a plain pointer and must forget it
    // once the node is destroyed.
    return tree ? &layer.AddChild(std::move(tree)) : nullptr;
}
}  // namespace

// ---------------------------------------------------------------- settings

SandboxAdNetwork::Settings SandboxAdNetwork::Settings::FromEnvironment() {
    // initSeconds and interstitialSeconds have no variable, so they keep their defaults of 0.5 and
    // 3 seconds.
    Settings s;
    s.fill = EnvFloat("WORDGAME_ADS_FILL", s.fill, 0, 1);
    s.loadFail = FailurePlan::Parse(Env("WORDGAME_ADS_LOAD_FAIL"), "Sandbox ads", "an attempt");
    s.showFail = FailurePlan::Parse(Env("WORDGAME_ADS_SHOW_FAIL"), "Sandbox ads", "an attempt");
    const std::string noInit = Env("WORDGAME_ADS_NO_INIT");
    // Anything but an empty value or exactly "0" switches this on, so "false" does as well.
    s.noInit = !noInit.empty() && noInit != "0";
    s.loadSeconds = EnvFloat("WORDGAME_ADS_LOAD_SECONDS", s.loadSeconds, 0, 120);
    // The lower bound is above zero because Init runs one Update(0) at once: a countdown of 0
    // would end there and pay the reward before Show has reported OnAdOpening.
    s.watchSeconds = EnvFloat("WORDGAME_ADS_WATCH_SECONDS", s.watchSeconds, 0.5f, 120);
    return s;
}

// ---------------------------------------------------------------- banner

class SandboxAdNetwork::Banner final : public IBannerAd {
public:
    Banner(SandboxAdNetwork& network, std::string adUnitId) : _network(network), _id(std::move(adUnitId)) {}
    ~Banner() override {
        // The pending load callback captures this object, so it has to be cancelled before the
        // object goes.
        _timer.Kill();
        if (_view)
            _view->Destroy();
    }
    void Load() override {
        // The counter lives in the network, so attempt numbers run on across banner objects and
        // reloads.
        const int attempt = ++_network._bannerLoads;
        _timer = Timers::After(_network.Layer(), _network._settings.loadSeconds, [this, attempt] {
            if (!_network.Fills() || _network._settings.loadFail.Fails(attempt)) {
                OnAdFailedToLoad(NO_FILL);
                return;
            }
            // A reload keeps the view of an earlier load instead of stacking a second banner on
            // the layer.
            if (!_view)
                _view = BuildOn(_network.Layer(), BANNER_PREFAB);
            OnAdLoaded();
        });
    }

private:
    SandboxAdNetwork& _network;
    std::string _id;
    Node* _view = nullptr;  // non-owning: on the sandbox layer, destroyed with the banner
    TweenHandle _timer;
};

// ---------------------------------------------------------------- full-screen advertisements

template <class Base>
class SandboxAdNetwork::FullScreen : public Base {
public:
    FullScreen(SandboxAdNetwork& network, std::string adUnitId, bool rewarded)
        : _network(network), _id(std::move(adUnitId)), _rewarded(rewarded) {}
    ~FullScreen() override {
        _timer.Kill();
        // Destroying an advertisement while it shows removes its view and lowers the network's
        // count, but reports no OnAdClosed.
        EndShowing();
    }
    void Load() override {
        // Only a new advertisement loads; calls while it is loading, loaded or used are ignored
        // and take no attempt number.
        if (_state != State::NEW)
            return;
        _state = State::LOADING;
        // The number is taken when the load starts and captured by value. With a plan of "2", the
        // second rewarded load fails even if it comes from another object, while interstitials
        // count separately.
        const int attempt = _rewarded ? ++_network._rewardedLoads : ++_network._interstitialLoads;
        _timer = Timers::After(_network.Layer(), _network._settings.loadSeconds, [this, attempt] {
            if (!_network.Fills() || _network._settings.loadFail.Fails(attempt)) {
                // Back to NEW so that the same object may call Load again, which counts as a
                // further attempt.
                _state = State::NEW;
                this->OnAdFailedToLoad(NO_FILL);
                return;
            }
            _state = State::LOADED;
            this->OnAdLoaded();
        });
    }
    bool IsLoaded() const override { return _state == State::LOADED; }
    void Show() override {
        if (_state != State::LOADED) {
            Later([this] { this->OnAdFailedToShow("The advertisement is not loaded"); });
            return;
        }
        // Set before the outcome is known: a show that fails below uses the advertisement up too,
        // and another try needs a new object.
        _state = State::USED;
        const int attempt = _rewarded ? ++_network._rewardedShows : ++_network._interstitialShows;
        _view = _network._settings.showFail.Fails(attempt) ? nullptr : BuildOn(_network.Layer(), AD_PREFAB);
        auto* ad = _view ? _view->GetComponent<SandboxAdViewModel>() : nullptr;
        // Reached with no view (scripted failure or missing prefab) or with a view that lacks its
        // component. _view must be null afterwards, or EndShowing would lower a count that was
        // never raised.
        if (!ad) {
            if (_view)
                _view->Destroy();
            _view = nullptr;
            Later([this] { this->OnAdFailedToShow(SHOW_FAILED); });
            return;
        }
        // Raised only once a usable view exists; EndShowing lowers it again, at most once per
        // view, because it clears _view.
        ++_network._showing;
        const float seconds =
            _rewarded ? _network._settings.watchSeconds : _network._settings.interstitialSeconds;
        ad->Init(
            seconds, _rewarded, [this] { OnWatched(); }, [this] { OnClosedByViewer(); });
        this->OnAdOpening();
    }

protected:
    virtual void OnWatched() {}
    SandboxAdNetwork& _network;

private:
    enum class State { NEW, LOADING, LOADED, USED };

    // Networks report on a later frame, never inside the caller's own call.
    void Later(std::function<void()> report) {
        _timer = Timers::After(_network.Layer(), 0, std::move(report));
    }
    void EndShowing() {
        if (!_view)
            return;
        _view->Destroy();
        _view = nullptr;
        --_network._showing;
    }
    void OnClosedByViewer() {
        // The view and the count go first, so a listener of OnAdClosed finds this advertisement no
        // longer counted as showing.
        EndShowing();
        this->OnAdClosed();
    }

    std::string _id;
    bool _rewarded;
    State _state = State::NEW;
    Node* _view = nullptr;  // non-owning: the sample advertisement on the sandbox layer while it shows
    TweenHandle _timer;
};

class SandboxAdNetwork::Rewarded final : public SandboxAdNetwork::FullScreen<IRewardedAd> {
public:
    Rewarded(SandboxAdNetwork& network, std::string adUnitId)
        : FullScreen(network, std::move(adUnitId), true) {}

private:
    // Runs from the view model's Finish when the countdown ends, so the reward is reported before
    // OnAdClosed; skipping early never gets here.
    void OnWatched() override { OnUserEarnedReward(AdReward{"Reward", 1}); }
};

class SandboxAdNetwork::Interstitial final : public SandboxAdNetwork::FullScreen<IInterstitialAd> {
public:
    Interstitial(SandboxAdNetwork& network, std::string adUnitId)
        : FullScreen(network, std::move(adUnitId), false) {}
};

// ---------------------------------------------------------------- the network

SandboxAdNetwork::SandboxAdNetwork(Node& parent, IRandom& random, Settings settings)
    : _random(random), _settings(std::move(settings)) {
    _layer = &parent.CreateChild("SandboxAds");
    _layer->rect.Stretch();
    _layer->overrideSorting = true;
    _layer->sortOrder = SORT_ORDER;
}

SandboxAdNetwork::~SandboxAdNetwork() {
    // The start callback may still be waiting when the network goes.
    _init.Kill();
    if (_layer)
        _layer->DetachFromParent();
}

void SandboxAdNetwork::Initialize(InitComplete done) {
    // The callback is dropped without being called, so a caller waiting for it sees a network that
    // never starts.
    if (_settings.noInit) {
        Log::Warning("Sandbox ads: WORDGAME_ADS_NO_INIT is set, the network never finishes starting");
        return;
    }
    _init = Timers::After(*_layer, _settings.initSeconds, [done = std::move(done)] {
        done("Sandbox network ready (sample advertisements)");
    });
}

bool SandboxAdNetwork::Fills() {
    // A fill of 1 returns without drawing from the random source. Below that each load spends one
    // draw: with 0.3, a draw of 0.2 fills and 0.5 does not, and with 0 nothing fills.
    return _settings.fill >= 1 || _random.Range(0.f, 1.f) < _settings.fill;
}

std::unique_ptr<IBannerAd> SandboxAdNetwork::CreateBanner(const std::string& adUnitId) {
    return std::make_unique<Banner>(*this, adUnitId);
}

std::unique_ptr<IInterstitialAd> SandboxAdNetwork::CreateInterstitial(const std::string& adUnitId) {
    return std::make_unique<Interstitial>(*this, adUnitId);
}

std::unique_ptr<IRewardedAd> SandboxAdNetwork::CreateRewarded(const std::string& adUnitId) {
    return std::make_unique<Rewarded>(*this, adUnitId);
}
