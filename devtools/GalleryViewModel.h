// The gallery: every element, tween and easing of the engine on one screen (a test scene and a showcase).
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Scheduler.h"
#include "foundation/Event.h"

class Node;

class GalleryViewModel final : public Component {
public:
    void Awake() override;
    void Start() override;

    int Clicks() const { return _clicks; }

private:
    void StartTweens();
    void ShowToast(const char* message);
    Routine HideToastLater();

    std::vector<Subscription> _buttons;
    Node* _toast = nullptr;
    RoutineHandle _hide;
    int _clicks = 0;
};
