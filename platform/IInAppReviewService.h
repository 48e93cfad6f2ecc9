// The platform's in-app review: ask for a review flow, then launch it. The interface and a recording fake;
// the device form is a small sandbox dialog that draws, so it lives with the rate-us views.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/Required.h"
// What a successful request hands to the launch.
struct ReviewInfo {
    std::string id;
};

class IInAppReviewService {
public:
    // `info` is none when the request failed, with `error` saying why.
    using RequestCallback = std::function<void(std::optional<ReviewInfo> info, const std::string& error)>;
    // An empty `error`: the flow ran (the platform never tells whether the player rated).
    using LaunchCallback = std::function<void(const std::string& error)>;

    IInAppReviewService();
    virtual ~IInAppReviewService();
    IInAppReviewService(const IInAppReviewService&) = delete;
    IInAppReviewService& operator=(const IInAppReviewService&) = delete;

    // The service of the run (the last one made that still lives), or none.
    static IInAppReviewService* Instance;
    static IInAppReviewService& Get() { return RequireInstance(Instance, "IInAppReviewService"); }

    // Both answer later, never inside the call.
    virtual void RequestReviewFlow(RequestCallback done) = 0;
    virtual void LaunchReviewFlow(const ReviewInfo& info, LaunchCallback done) = 0;
};

// Keeps the callbacks until a test answers them.
class RecordingInAppReviewService final : public IInAppReviewService {
public:
    void RequestReviewFlow(RequestCallback done) override {
        ++requests;
        pendingRequest = std::move(done);
    }
    void LaunchReviewFlow(const ReviewInfo& info, LaunchCallback done) override {
        ++launches;
        launchedWith = info;
        pendingLaunch = std::move(done);
    }
    // Answers the waiting request: with review information, or failed with `error`.
    void AnswerRequest(bool ok, const std::string& error = "request failed") {
        auto done = std::move(pendingRequest);
        pendingRequest = nullptr;
        if (done)
            ok ? done(ReviewInfo{"recorded-review"}, "") : done(std::nullopt, error);
    }
    void AnswerLaunch(const std::string& error = {}) {
        auto done = std::move(pendingLaunch);
        pendingLaunch = nullptr;
        if (done)
            done(error);
    }

    int requests = 0;
    int launches = 0;
    std::optional<ReviewInfo> launchedWith;
    RequestCallback pendingRequest;
    LaunchCallback pendingLaunch;
};
