// The scripted advertising network of the tests.
#include "platform/ScriptedAdNetwork.h"

#include <algorithm>
#include <utility>

// Plays an advertising network in which time moves only by Poll. The advertisements share a state
// field: Load just marks it LOADING, and Poll walks the live list, settles each load from the
// script and calls the handlers. Shows open at once unless scripted to fail, and the test then
// drives the reward and the closing. Each advertisement keeps a reference to the network and takes
// itself off the list when destroyed, so the network must outlive them all.
class ScriptedAdNetwork::Banner final : public IBannerAd, public ScriptedAdNetwork::Ad {
public:
    explicit Banner(ScriptedAdNetwork& network) : _network(network) {}
    ~Banner() override { _network.Forget(*this); }
    void Load() override {
        ++_network._bannerLoads;
        state = State::LOADING;
    }

private:
    void Resolve(bool filled, const std::string& message) override {
        // The state is set before the handler runs, so the handler sees the outcome and can call
        // Load again; a failed load returns to CREATED.
        state = filled ? State::LOADED : State::CREATED;
        if (filled)
            OnAdLoaded();
        else
            OnAdFailedToLoad(message);
    }
    ScriptedAdNetwork& _network;
};

// The part that rewarded and interstitial advertisements share; they add only Load, which records
// its time in separate lists. Base depends on the template argument, so its handlers are reached
// through this->.
template <class Base>
class ScriptedAdNetwork::FullScreen : public Base, public ScriptedAdNetwork::Ad {
public:
    explicit FullScreen(ScriptedAdNetwork& network) : _network(network) {}
    ~FullScreen() override { _network.Forget(*this); }
    bool IsLoaded() const override { return state == State::LOADED; }
    void Show() override {
        if (state != State::LOADED) {
            this->OnAdFailedToShow("The advertisement is not loaded");
            return;
        }
        if (_network.failShows) {
            state = State::SHOW_FAILING;  // reported on the next Poll, as a network would
            return;
        }
        state = State::SHOWING;
        // Recorded before the opening handler, so a reward earned inside that handler finds this
        // advertisement.
        _network.OnShown(*this);
        this->OnAdOpening();
    }

protected:
    ScriptedAdNetwork& _network;

private:
    void Resolve(bool filled, const std::string& message) override {
        state = filled ? State::LOADED : State::CREATED;
        if (filled)
            this->OnAdLoaded();
        else
            this->OnAdFailedToLoad(message);
    }
    void FailShow() override {
        // A failed show uses the advertisement up: it must be loaded again before another Show can
        // succeed.
        state = State::DONE;
        this->OnAdFailedToShow(_network.showFailMessage);
    }
};

class ScriptedAdNetwork::Rewarded final : public ScriptedAdNetwork::FullScreen<IRewardedAd> {
public:
    using FullScreen::FullScreen;
    void Load() override {
        _network._rewardedLoads.push_back(_network._clock.UtcNowMs());
        state = State::LOADING;
    }
};

class ScriptedAdNetwork::Interstitial final : public ScriptedAdNetwork::FullScreen<IInterstitialAd> {
public:
    using FullScreen::FullScreen;
    void Load() override {
        _network._interstitialLoads.push_back(_network._clock.UtcNowMs());
        state = State::LOADING;
    }
};

ScriptedAdNetwork::ScriptedAdNetwork(const IClock& clock) : _clock(clock) {}

ScriptedAdNetwork::~ScriptedAdNetwork() = default;

// The callback is only kept here. It waits through any number of Polls until `initialises` is
// true, and a second call before then replaces it.
void ScriptedAdNetwork::Initialize(InitComplete done) {
    _initRequested = true;
    _pendingInit = std::move(done);
}

std::unique_ptr<IBannerAd> ScriptedAdNetwork::CreateBanner(const std::string& adUnitId) {
    auto banner = std::make_unique<Banner>(*this);
    banner->adUnitId = adUnitId;
    // Added at the end, so the list stays in creation order, which Poll and LatestRewarded rely
    // on.
    _live.push_back(banner.get());
    ++_bannersCreated;
    return banner;
}

std::unique_ptr<IInterstitialAd> ScriptedAdNetwork::CreateInterstitial(const std::string& adUnitId) {
    auto ad = std::make_unique<Interstitial>(*this);
    ad->adUnitId = adUnitId;
    _live.push_back(ad.get());
    return ad;
}

std::unique_ptr<IRewardedAd> ScriptedAdNetwork::CreateRewarded(const std::string& adUnitId) {
    auto ad = std::make_unique<Rewarded>(*this);
    ad->adUnitId = adUnitId;
    _live.push_back(ad.get());
    return ad;
}

// Each pass settles what was live when it took its copy, so an advertisement created by a handler
// waits for the next Poll. The initialisation callback is emptied before it is called, so it runs
// once and may itself call Initialize again.
void ScriptedAdNetwork::Poll() {
    if (_pendingInit && initialises)
        std::exchange(_pendingInit, nullptr)("Ready");
    // Resolve a copy: a handler may create or destroy advertisements.
    const std::vector<Ad*> waiting = _live;
    for (Ad* ad : waiting) {
        // A handler earlier in this pass may have destroyed this one. Its pointer is only compared
        // until it is found in the live list.
        if (std::find(_live.begin(), _live.end(), ad) == _live.end())
            continue;
        if (ad->state == State::SHOW_FAILING) {
            ad->FailShow();
            continue;
        }
        if (ad->state != State::LOADING)
            continue;
        bool filled = fills;
        // With failNextLoads at 2 and three loads waiting, the two created first fail and the
        // third follows `fills`.
        if (failNextLoads > 0) {
            --failNextLoads;
            filled = false;
        }
        ad->Resolve(filled, loadFailMessage);
    }
}

bool ScriptedAdNetwork::IsShowingFullScreen() const {
    return Showing() != nullptr;
}

// Only full-screen advertisements enter SHOWING, so a banner is never returned.
ScriptedAdNetwork::Ad* ScriptedAdNetwork::Showing() const {
    for (Ad* ad : _live)
        if (ad->state == State::SHOWING)
            return ad;
    return nullptr;
}

IRewardedAd* ScriptedAdNetwork::LatestRewarded() const {
    // Searched from the back for the newest. Ad and IRewardedAd are unrelated bases of one object,
    // so the cast must be dynamic; it gives null for other kinds.
    for (auto it = _live.rbegin(); it != _live.rend(); ++it)
        if (auto* rewarded = dynamic_cast<IRewardedAd*>(*it))
            return rewarded;
    return nullptr;
}

// An interstitial shown later leaves the mark alone, so the earlier rewarded advertisement can
// still pay.
void ScriptedAdNetwork::OnShown(Ad& ad) {
    if (dynamic_cast<IRewardedAd*>(&ad))
        _lastShownRewarded = &ad;
}

// The state is not checked and the mark is not cleared, so a reward can come after Close, and each
// call reports one more.
bool ScriptedAdNetwork::EarnReward(const AdReward& reward) {
    auto* rewarded = dynamic_cast<IRewardedAd*>(_lastShownRewarded);
    if (!rewarded)
        return false;
    rewarded->OnUserEarnedReward(reward);
    return true;
}

bool ScriptedAdNetwork::Close() {
    Ad* ad = Showing();
    if (!ad)
        return false;
    // Set before the handler, which then sees no full-screen advertisement showing. The handler
    // may destroy the advertisement, so nothing touches it afterwards.
    ad->state = State::DONE;
    if (auto* full = dynamic_cast<IFullScreenAd*>(ad))
        full->OnAdClosed();
    return true;
}

// Clears both places that hold the address, so neither Poll nor EarnReward meets a destroyed
// advertisement.
void ScriptedAdNetwork::Forget(Ad& ad) {
    std::erase(_live, &ad);
    if (_lastShownRewarded == &ad)
        _lastShownRewarded = nullptr;
}
