// Pointer input in canvas units: the mouse is pointer -1, fingers are 0, 1, ...; the back key; safe area.
#pragma once

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"

struct Pointer {
    int id = -1;
    Vec2 position;
    Vec2 pressPosition;
    bool pressedThisFrame = false;
    bool releasedThisFrame = false;
    bool held = false;
};

class Input final {
public:
    static constexpr int MOUSE_ID = -1;

    // ---- fed by the platform loop or the headless script
    void PointerDown(int id, Vec2 position);
    void PointerMove(int id, Vec2 position);
    void PointerUp(int id, Vec2 position);
    void PressBack() { _back = true; }
    // A key of a keyboard by its name ("F1", "Backspace", "Return"), and text typed on it (desktop).
    void PressKey(std::string name) { _keys.push_back(std::move(name)); }
    void TypeText(std::string_view text) { _typed += text; }
    // Forgets the flags of this frame and the pointers released in it.
    void EndFrame();

    // ---- read by the game
    // Pointers currently down (mouse and fingers).
    int PointerCount() const;
    // Fingers only (SDL touch events).
    int TouchCount() const;
    const Pointer* GetPointer(int id) const;
    // The first finger still down, else the first finger released this frame, otherwise the mouse.
    const Pointer* PrimaryPointer() const;
    const std::vector<Pointer>& Pointers() const { return _pointers; }
    bool BackPressed() const { return _back; }
    // Takes this frame's back key away from the game (a full-screen advertisement keeps it).
    void ConsumeBack() { _back = false; }
    bool KeyPressed(std::string_view name) const {
        return std::find(_keys.begin(), _keys.end(), name) != _keys.end();
    }
    // The text typed in this frame.
    const std::string& TypedText() const { return _typed; }

    // The part of the screen free of notches, in canvas units (a setting on desktop).
    std::optional<Rect> safeArea;

private:
    Pointer& Slot(int id);
    std::vector<Pointer> _pointers;
    bool _back = false;
    std::vector<std::string> _keys;
    std::string _typed;
};
