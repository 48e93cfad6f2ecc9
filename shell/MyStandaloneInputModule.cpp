// Pointer queries on the scene's input and hit testing.
#include "shell/MyStandaloneInputModule.h"

#include <cassert>

#include "engine/Scene.h"

// Answers pointer queries by joining the scene input's pointer state with a raycast at the
// pointer's current position, made anew on each call. Both public queries go through DataOf, which
// yields nothing for a pointer the input does not have, and FirstPointerId chooses the pointer
// when the caller names none.
MyStandaloneInputModule* MyStandaloneInputModule::Instance = nullptr;

MyStandaloneInputModule::MyStandaloneInputModule() {
    assert(Instance == nullptr && "one input module at a time");
    Instance = this;
}

MyStandaloneInputModule::~MyStandaloneInputModule() {
    if (Instance == this)
        Instance = nullptr;
}

int MyStandaloneInputModule::FirstPointerId() const {
    const Pointer* p = Scene::Get().GetInput().PrimaryPointer();
    // No primary pointer, or one with a negative id, gives the mouse id.
    return p && p->id >= 0 ? p->id : Input::MOUSE_ID;
}

std::optional<PointerEventData> MyStandaloneInputModule::DataOf(int pointerId) const {
    const Pointer* p = Scene::Get().GetInput().GetPointer(pointerId);
    if (!p)
        return std::nullopt;
    return PointerEventData{p->id, p->position, p->pressPosition, Scene::Get().Raycast(p->position)};
}

Node* MyStandaloneInputModule::ObjectUnderPointer(std::optional<int> pointerId) const {
    // The optional is tested for presence, not for its number, so an explicit id of 0 is honoured
    // and not replaced by the default.
    const auto data = DataOf(pointerId ? *pointerId : FirstPointerId());
    return data ? data->pointerCurrentRaycast : nullptr;
}

std::optional<PointerEventData> MyStandaloneInputModule::GetLastFingerPointerEventData() {
    _pointerId = FirstPointerId();
    _pointerEventData = DataOf(_pointerId);
    return _pointerEventData;
}
