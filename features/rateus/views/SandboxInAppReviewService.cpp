// The sandbox review dialog and its service.
#include "features/rateus/views/SandboxInAppReviewService.h"

#include <cstdlib>

#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Prefab.h"
#include "engine/Scheduler.h"
#include "platform/Log.h"

namespace {
// Imitates a two-step review flow with a local dialog. RequestReviewFlow hands out a numbered
// ReviewInfo, and LaunchReviewFlow takes it and puts a dialog under the service's own node. The
// dialog keeps the chosen stars and reports them once through onDone, which the service turns into
// a log line and an empty error text. Failures travel through the same callbacks as a non-empty
// error.
const Color STAR_ON = Color::Rgb255(255, 255, 255);
const Color STAR_OFF = Color::Rgb255(90, 90, 110, 0.35f);
}  // namespace

void SandboxReviewDialog::Awake() {
    Node& root = GetNode();
    for (int i = 1; i <= STAR_COUNT; ++i) {
        Node* star = root.Find("Star" + std::to_string(i));
        if (!star) {
            Log::Errorf("SandboxReviewDialogPrefab lacks Star{}", i);
            continue;
        }
        // The pointer may be null when the star has no Image; ChooseStars checks for that before
        // colouring.
        _starImages.push_back(star->GetComponent<Image>());
        if (auto* b = star->GetComponent<Button>())
            _clicks += b->OnClick.Subscribe([this, i] { ChooseStars(i); });
    }
    if (Node* n = root.Find("SubmitButton"); n && n->GetComponent<Button>())
        _clicks += n->GetComponent<Button>()->OnClick.Subscribe([this] { Finish(_stars); });
    if (Node* n = root.Find("NotNowButton"); n && n->GetComponent<Button>())
        _clicks += n->GetComponent<Button>()->OnClick.Subscribe([this] { Finish(0); });
    // Paints the initial choice, which is all five stars.
    ChooseStars(_stars);
}

void SandboxReviewDialog::ChooseStars(int stars) {
    // Keeps the choice within 1 to 5, so 0 stays reserved for Not now. With 3 chosen, indexes 0 to
    // 2 are lit and 3 and 4 are dimmed.
    _stars = std::clamp(stars, 1, STAR_COUNT);
    for (std::size_t i = 0; i < _starImages.size(); ++i)
        if (_starImages[i])
            _starImages[i]->color = static_cast<int>(i) < _stars ? STAR_ON : STAR_OFF;
}

void SandboxReviewDialog::Finish(int stars) {
    // A second click before the node is gone must not report again.
    if (_done)
        return;
    _done = true;
    // Taken out of the member before Destroy, so the callback can still run if the dialog goes
    // away with its node.
    auto done = std::move(onDone);
    onDone = nullptr;
    GetNode().Destroy();
    if (done)
        done(stars);
}

SandboxInAppReviewService::SandboxInAppReviewService(Node& parent) {
    _node = &parent.CreateChild("SandboxReview");
    _node->rect.Stretch();
    _node->overrideSorting = true;
    _node->sortOrder = DIALOG_SORT_ORDER;
    // getenv gives null when the variable is unset; _failStep then stays empty and neither step
    // fails.
    if (const char* fail = std::getenv("WORDGAME_REVIEW_FAIL"))
        _failStep = fail;
}

SandboxInAppReviewService::~SandboxInAppReviewService() {
    if (_node && !_node->IsDestroyed())
        _node->Destroy();
}

void SandboxInAppReviewService::RequestReviewFlow(RequestCallback done) {
    // Decided now and captured by value, so the timer callback needs nothing from the service.
    const bool fail = _failStep == "request";
    const std::string id = "sandbox-review-" + std::to_string(++_requestCount);
    // A real service answers asynchronously; so does the sandbox, on the next frame.
    Timers::After(*_node, 0, [done = std::move(done), fail, id] {
        if (fail) {
            Log::Warning("Review (sandbox): the request failed");
            done(std::nullopt, "sandbox: review request failed");
        } else {
            done(ReviewInfo{id}, "");
        }
    });
}

void SandboxInAppReviewService::LaunchReviewFlow(const ReviewInfo& info, LaunchCallback done) {
    if (_failStep == "launch") {
        Timers::After(*_node, 0, [done = std::move(done)] {
            Log::Warning("Review (sandbox): the flow could not start");
            done("sandbox: review flow failed");
        });
        return;
    }
    auto dialogNode = Prefabs::Instantiate(DIALOG_PREFAB);
    SandboxReviewDialog* dialog = dialogNode ? dialogNode->GetComponent<SandboxReviewDialog>() : nullptr;
    if (!dialog) {
        Log::Errorf("Review (sandbox): {} is missing or has no dialog", DIALOG_PREFAB);
        Timers::After(*_node, 0, [done = std::move(done)] { done("sandbox: no review dialog"); });
        return;
    }
    dialogNode->rect.Stretch();
    // Both outcomes report an empty error: declining still counts as a flow that ran, so the
    // rate-us popup closes either way.
    dialog->onDone = [done = std::move(done), id = info.id](int stars) {
        if (stars > 0)
            Log::Infof("Review (sandbox) {}: {} stars submitted; nothing leaves the device", id, stars);
        else
            Log::Infof("Review (sandbox) {}: not now", id);
        done("");
    };
    // Comes last because the move empties dialogNode.
    _node->AddChild(std::move(dialogNode));
}
