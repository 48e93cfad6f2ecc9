// One toast: a title and a line that slide in, stand about five seconds and slide out by themselves.
#pragma once

#include <functional>
#include <string>

#include "engine/Component.h"
#include "foundation/Enums.h"
#include "foundation/Event.h"

class Animator;
class Text;

class BaseNotificationViewModel final : public Component {
public:
    using HideCallback = std::function<void(BaseNotificationViewModel&)>;
    static constexpr float SHOW_SECONDS = 5.0f;

    void Init(NotificationToastType type, const std::string& title, const std::string& content,
              HideCallback onHide);
    // The texts alone, the card grown to them: what the manager places before the toast slides in.
    void SetTexts(const std::string& title, const std::string& content);
    // The end of the "Out" animation: the manager forgets the toast and it goes.
    void CloseNotificationComplete();

    NotificationToastType Type() const { return type; }
    // Height of the card in its own units, grown to the lines of its text.
    float Height() const;
    const std::string& Title() const;
    const std::string& Content() const;

    void Awake() override;
    ~BaseNotificationViewModel() override;

private:
    void FitContent();

    Animator* notificationAnimator = nullptr;  // non-owning: components of this toast's nodes
    Text* titleText = nullptr;
    Text* contentText = nullptr;
    HideCallback OnHide;
    NotificationToastType type = NotificationToastType::HINT_NOTIF;
    bool _closed = false;
    float _authoredContentHeight = -1;
    Subscription _clipDone;
};
