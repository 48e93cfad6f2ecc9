// Safe-area fitting.
#include "engine/SafeArea.h"

#include "engine/Node.h"
#include "engine/Scene.h"

// Stretches the node's anchors over its parent, then insets it to the input's safe area, or fills
// the parent when none is set.
void SafeArea::Fit() {
    // Optional: fitted before any scene exists (a prefab loaded by a tool) it keeps its layout.
    if (!Scene::Instance)
        return;
    RectTransform& r = GetNode().rect;
    r.anchorMin = {0, 0};
    r.anchorMax = {1, 1};
    r.pivot = {0.5f, 0.5f};
    const auto& area = Scene::Instance->GetInput().safeArea;
    if (!area) {
        r.sizeDelta = {0, 0};
        r.anchoredPosition = {0, 0};
        return;
    }
    const Vec2 canvas = Scene::Instance->CanvasSize();
    const float left = area->x, top = area->y;
    const float right = canvas.x - (area->x + area->w), bottom = canvas.y - (area->y + area->h);
    r.sizeDelta = {-(left + right), -(top + bottom)};
    // On a 1920-high canvas, y 100 and h 1780 leave bottom 40: height shrinks by 140, centre
    // shifts by 30.
    r.anchoredPosition = {(left - right) / 2, (top - bottom) / 2};
}
