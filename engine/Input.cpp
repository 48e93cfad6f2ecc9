// Pointer bookkeeping per frame.
#include "engine/Input.h"

#include <algorithm>

// Keeps one entry per finger or mouse and records what happened to it since the last EndFrame. A
// released pointer stays listed until EndFrame, so the frame's readers can see the release; a tap
// shorter than a frame shows as pressed and released at once. EndFrame therefore has to come after
// those readers.
Pointer& Input::Slot(int id) {
    for (auto& p : _pointers)
        if (p.id == id)
            return p;
    _pointers.push_back(Pointer{id, {}, {}, false, false, false});
    return _pointers.back();
}

void Input::PointerDown(int id, Vec2 position) {
    Pointer& p = Slot(id);
    p.position = position;
    p.pressPosition = position;
    p.pressedThisFrame = true;
    p.held = true;
}

// Moves of a pointer that is not held are dropped, so a mouse without its button down leaves no
// trace.
void Input::PointerMove(int id, Vec2 position) {
    for (auto& p : _pointers)
        if (p.id == id && p.held)
            p.position = position;
}

void Input::PointerUp(int id, Vec2 position) {
    for (auto& p : _pointers)
        if (p.id == id && p.held) {
            p.position = position;
            p.held = false;
            p.releasedThisFrame = true;
        }
}

void Input::EndFrame() {
    std::erase_if(_pointers, [](const Pointer& p) { return !p.held; });
    for (auto& p : _pointers) {
        p.pressedThisFrame = false;
        p.releasedThisFrame = false;
    }
    _back = false;
    _keys.clear();
    _typed.clear();
}

int Input::PointerCount() const {
    return static_cast<int>(
        std::count_if(_pointers.begin(), _pointers.end(), [](auto& p) { return p.held; }));
}

int Input::TouchCount() const {
    return static_cast<int>(
        std::count_if(_pointers.begin(), _pointers.end(), [](auto& p) { return p.held && p.id >= 0; }));
}

// The result points into the list, so it should not be kept past the next PointerDown or EndFrame.
const Pointer* Input::GetPointer(int id) const {
    for (const auto& p : _pointers)
        if (p.id == id)
            return &p;
    return nullptr;
}

const Pointer* Input::PrimaryPointer() const {
    // A finger still down comes before one lifted in this frame: when the first of two fingers lifts, the
    // one that remains carries on.
    const Pointer* best = nullptr;
    // With finger 0 lifted and 1 held, 1 wins; with both held, the lower id does.
    for (const auto& p : _pointers)
        if (p.id >= 0 && (!best || (p.held && !best->held) || (p.held == best->held && p.id < best->id)))
            best = &p;
    return best ? best : GetPointer(MOUSE_ID);
}
