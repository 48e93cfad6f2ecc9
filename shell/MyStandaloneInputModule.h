// The input module of the interface: which element is under a pointer, and the first finger's data.
#pragma once

#include <optional>

#include "engine/Math.h"
#include "platform/Required.h"

class Node;

struct PointerEventData {
    int pointerId = -1;
    Vec2 position;
    Vec2 pressPosition;
    Node* pointerCurrentRaycast = nullptr;  // non-owning: the element under the pointer this frame
};

class MyStandaloneInputModule final {
public:
    MyStandaloneInputModule();
    ~MyStandaloneInputModule();
    MyStandaloneInputModule(const MyStandaloneInputModule&) = delete;
    MyStandaloneInputModule& operator=(const MyStandaloneInputModule&) = delete;

    static MyStandaloneInputModule* Instance;

    static MyStandaloneInputModule& Get() { return RequireInstance(Instance, "MyStandaloneInputModule"); }

    // The element under that pointer (without an id: under the first finger, else the mouse).
    Node* ObjectUnderPointer(std::optional<int> pointerId = std::nullopt) const;
    // Data of the first finger if any touch exists, else of the mouse; nothing when that pointer is up.
    std::optional<PointerEventData> GetLastFingerPointerEventData();

private:
    std::optional<PointerEventData> DataOf(int pointerId) const;
    int FirstPointerId() const;

    int _pointerId = -1;
    std::optional<PointerEventData> _pointerEventData;
};
