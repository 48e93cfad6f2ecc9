// The advertising network for tests: initialisation and loads finish on the next Poll as scripted, shows
// open at once, and the test plays the viewer (reward, close) through the showing advertisement.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/IAdNetwork.h"
#include "platform/IClock.h"

class ScriptedAdNetwork final : public IAdNetwork {
public:
    enum class State { CREATED, LOADING, LOADED, SHOWING, SHOW_FAILING, DONE };

    // One scripted advertisement of any kind; the network keeps a non-owning list of the live ones.
    class Ad {
    public:
        virtual ~Ad() = default;
        State state = State::CREATED;
        std::string adUnitId;

    private:
        friend class ScriptedAdNetwork;
        virtual void Resolve(bool filled, const std::string& message) = 0;
        virtual void FailShow() {}
    };

    explicit ScriptedAdNetwork(const IClock& clock);
    ~ScriptedAdNetwork() override;
    ScriptedAdNetwork(const ScriptedAdNetwork&) = delete;
    ScriptedAdNetwork& operator=(const ScriptedAdNetwork&) = delete;

    // ---- the script, changed by tests between steps
    bool initialises = true;  // Initialize reports completion on the next Poll
    bool fills = true;        // loads succeed on the next Poll
    int failNextLoads = 0;    // this many loads fail first, whatever `fills` says
    bool failShows = false;   // shows of loaded advertisements fail (reported on the next Poll)
    std::string loadFailMessage = "No fill";
    std::string showFailMessage = "The advertisement could not be shown";

    // ---- IAdNetwork
    void Initialize(InitComplete done) override;
    std::unique_ptr<IBannerAd> CreateBanner(const std::string& adUnitId) override;
    std::unique_ptr<IInterstitialAd> CreateInterstitial(const std::string& adUnitId) override;
    std::unique_ptr<IRewardedAd> CreateRewarded(const std::string& adUnitId) override;
    void Poll() override;
    bool IsShowingFullScreen() const override;

    // ---- what happened, and the viewer's part
    bool InitRequested() const { return _initRequested; }
    int BannersCreated() const { return _bannersCreated; }
    int BannerLoads() const { return _bannerLoads; }
    // UTC stamps (ms) of every load of a rewarded advertisement, and of an interstitial.
    const std::vector<std::int64_t>& RewardedLoadTimes() const { return _rewardedLoads; }
    const std::vector<std::int64_t>& InterstitialLoadTimes() const { return _interstitialLoads; }
    // The live rewarded advertisement created last, or null.
    IRewardedAd* LatestRewarded() const;
    // The rewarded advertisement shown last pays its reward, showing or already closed (a late report);
    // false when there is none.
    bool EarnReward(const AdReward& reward = {});
    // The showing full-screen advertisement closes; false when none shows.
    bool Close();

private:
    template <class Base>
    class FullScreen;
    class Banner;
    class Rewarded;
    class Interstitial;

    void Forget(Ad& ad);
    void OnShown(Ad& ad);
    Ad* Showing() const;

    const IClock& _clock;
    std::vector<Ad*> _live;  // non-owning: each ad removes itself when destroyed
    Ad* _lastShownRewarded = nullptr;
    InitComplete _pendingInit;
    bool _initRequested = false;
    int _bannersCreated = 0;
    int _bannerLoads = 0;
    std::vector<std::int64_t> _rewardedLoads;
    std::vector<std::int64_t> _interstitialLoads;
};
