// The device's in-app review on a desktop: a small sandbox dialog drawn over the game (five stars, Submit,
// Not now) that behaves like the platform's flow. Nothing is sent anywhere; the choice is only logged.
// WORDGAME_REVIEW_FAIL=request or =launch makes that step fail, as a real service can.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "foundation/Event.h"
#include "platform/IInAppReviewService.h"

class Image;
class Node;

// The dialog's view: stars to choose, Submit and Not now; `onDone` hears the stars (0 for Not now).
class SandboxReviewDialog final : public Component {
public:
    static constexpr int STAR_COUNT = 5;

    std::function<void(int stars)> onDone;
    int Stars() const { return _stars; }
    void ChooseStars(int stars);
    void Finish(int stars);

    void Awake() override;

private:
    std::vector<Image*> _starImages;  // non-owning: the dialog's star buttons
    int _stars = STAR_COUNT;
    bool _done = false;
    SubscriptionBag _clicks;
};

class SandboxInAppReviewService final : public IInAppReviewService {
public:
    static constexpr const char* DIALOG_PREFAB = "SandboxReviewDialogPrefab";
    static constexpr int DIALOG_SORT_ORDER = 900;  // above popups and toasts

    // The dialog opens under `parent` (the scene root), which outlives the service.
    explicit SandboxInAppReviewService(Node& parent);
    ~SandboxInAppReviewService() override;

    void RequestReviewFlow(RequestCallback done) override;
    void LaunchReviewFlow(const ReviewInfo& info, LaunchCallback done) override;

private:
    Node* _node = nullptr;  // non-owning: the service's own child of `parent`, destroyed with the service
    std::string _failStep;
    int _requestCount = 0;
};
