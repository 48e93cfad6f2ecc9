// The toast's texts and its in, stand and out sequence.
#include "shell/popups/BaseNotificationViewModel.h"

#include <algorithm>
#include <cmath>

#include "engine/Animator.h"
#include "engine/Node.h"
#include "engine/Scheduler.h"
#include "engine/Text.h"

namespace {
// Fills a toast's two texts, grows its card to fit them and closes it after a fixed stay. Awake
// looks up the animator and texts, so it has to run before SetTexts or Init. Init then triggers
// "In" and starts a timer; the timer triggers "Out", and the end of that clip leads to
// CloseNotificationComplete. Without an animator the timer closes the toast directly.
const std::string NONE;
}

void BaseNotificationViewModel::Awake() {
    Node& node = GetNode();
    notificationAnimator = node.GetComponent<Animator>();
    if (Node* t = node.Find("Title"))
        titleText = t->GetComponent<Text>();
    if (Node* c = node.Find("Content"))
        contentText = c->GetComponent<Text>();
    if (notificationAnimator)
        _clipDone = notificationAnimator->OnClipComplete.Subscribe([this](const std::string& clip) {
            if (clip == "Out")
                CloseNotificationComplete();
        });
}

BaseNotificationViewModel::~BaseNotificationViewModel() {
    // A toast that goes with its parent (the end of the run) is forgotten too; the manager outlives its
    // children.
    if (!_closed && OnHide)
        OnHide(*this);
}

void BaseNotificationViewModel::Init(NotificationToastType toastType, const std::string& title,
                                     const std::string& content, HideCallback onHide) {
    type = toastType;
    OnHide = std::move(onHide);
    SetTexts(title, content);
    if (notificationAnimator)
        notificationAnimator->SetTrigger("In");
    Timers::After(GetNode(), SHOW_SECONDS, [this] {
        if (notificationAnimator)
            notificationAnimator->SetTrigger("Out");
        else
            CloseNotificationComplete();
    });
}

void BaseNotificationViewModel::SetTexts(const std::string& title, const std::string& content) {
    if (titleText)
        titleText->SetText(title);
    if (contentText) {
        contentText->SetText(content);
        FitContent();
    }
}

void BaseNotificationViewModel::FitContent() {
    // The card grows by the lines the text needs beyond the authored box, and never shrinks below it.
    Node& content = contentText->GetNode();
    // Negative means not measured yet. The height is taken before the first change, so later calls
    // still compare with the authored box.
    if (_authoredContentHeight < 0)
        _authoredContentHeight = content.rect.sizeDelta.y;
    const float needed = std::max(_authoredContentHeight, std::ceil(contentText->GetPreferredHeight()));
    // The difference is from the present height, so repeating a text adds nothing. With an
    // authored 40 and a preferred 75.2, needed is 76 and both boxes grow by 36; a second call
    // grows them by 0.
    const float grow = needed - content.rect.sizeDelta.y;
    content.rect.sizeDelta.y += grow;
    GetNode().rect.sizeDelta.y += grow;
}

float BaseNotificationViewModel::Height() const {
    return GetNode().rect.sizeDelta.y;
}

void BaseNotificationViewModel::CloseNotificationComplete() {
    if (_closed)
        return;
    // Set before the callback and Destroy, so a repeated call returns early and the destructor
    // does not report the toast a second time.
    _closed = true;
    if (auto hide = std::move(OnHide))
        hide(*this);
    GetNode().Destroy();
}

const std::string& BaseNotificationViewModel::Title() const {
    return titleText ? titleText->GetText() : NONE;
}

const std::string& BaseNotificationViewModel::Content() const {
    return contentText ? contentText->GetText() : NONE;
}
