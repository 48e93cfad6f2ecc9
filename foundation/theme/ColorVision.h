// How colours look to people: colour-blindness simulation (Machado, Oliveira and Fernandes 2009, full
// severity), CIEDE2000 colour difference and WCAG 2 contrast. Used to check the palettes, not while drawing.
#pragma once

#include "foundation/theme/Rgb8.h"

enum class ColorDeficiency { NONE, PROTANOPIA, DEUTERANOPIA, TRITANOPIA };

namespace ColorVision {
// The colour as a dichromat of that kind sees it (applied in linear light, clamped to sRGB).
Rgb8 Simulate(Rgb8 c, ColorDeficiency kind);
// CIEDE2000 difference of two colours (D65 white); about 2 is a just noticeable difference.
double DeltaE2000(Rgb8 a, Rgb8 b);
// WCAG 2 relative luminance (0 black to 1 white) and contrast ratio (1 to 21).
double RelativeLuminance(Rgb8 c);
double ContrastRatio(Rgb8 a, Rgb8 b);
// `top` drawn with `alpha` over `under`, blended in sRGB as the renderer blends.
Rgb8 Over(Rgb8 top, float alpha, Rgb8 under);
}  // namespace ColorVision
