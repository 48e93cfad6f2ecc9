// Canvas group: an alpha that multiplies down the subtree, and switches for input below it.
#pragma once

#include "engine/Component.h"

class CanvasGroup final : public CopyableComponent<CanvasGroup> {
public:
    float alpha = 1;
    bool interactable = true;    // buttons below react to taps
    bool blocksRaycasts = true;  // elements below can be hit at all

    void CopyFrom(const CanvasGroup& o) {
        alpha = o.alpha;
        interactable = o.interactable;
        blocksRaycasts = o.blocksRaycasts;
    }
};
