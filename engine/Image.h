// Image element: a bundle picture (or flat colour) with tint, nine-slice, and linear or radial fill.
#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Math.h"

enum class ImageType { SIMPLE, SLICED, FILLED };
enum class FillMethod { HORIZONTAL, VERTICAL, RADIAL_360 };

class Image final : public CopyableComponent<Image> {
public:
    std::string sprite;  // asset name under art/; empty draws a flat rectangle
    Color color = Colors::WHITE;
    ImageType type = ImageType::SIMPLE;
    FillMethod fillMethod = FillMethod::HORIZONTAL;
    // Horizontal: 0 from the left, 1 from the right; vertical: 0 from the bottom, 1 from the top;
    // radial: 0 from the top, 1 right, 2 bottom, 3 left.
    int fillOrigin = 0;
    bool fillClockwise = true;
    float fillAmount = 1;
    bool raycastTarget = true;
    bool preserveAspect = false;
    // Nine-slice borders in picture pixels (left, top, right, bottom) and how many canvas units a pixel
    // takes.
    float border[4] = {0, 0, 0, 0};
    float pixelsPerUnitMultiplier = 1;
    // A picture this image shows next (a chapter's background before its cross-fade): made ahead, away from
    // the frame, at the size this image draws, and kept ready while named here. Not drawn.
    std::string upcomingSprite;

    // The picture's natural size in canvas units (zero without a picture).
    Vec2 NativeSize() const;
    void SetNativeSize();

    void Draw(DrawList& list) const override;
    bool IsRaycastTarget() const override { return raycastTarget; }
    void CopyFrom(const Image& o);
};
