// Colour-blindness simulation, CIEDE2000 and WCAG contrast.
#include "foundation/theme/ColorVision.h"

#include <algorithm>
#include <cmath>

namespace {
// Turns 8-bit sRGB colours into linear light, and from there into simulated colours, perceptual
// differences and contrast ratios. Simulate passes the linear channels through a 3×3 matrix and
// encodes them again, DeltaE2000 goes on from linear light through XYZ to Lab, and the contrast
// functions weigh the linear channels into one luminance. Over is the exception and mixes the
// encoded bytes directly. The functions share no mutable state, so they can be called in any
// order.
constexpr double PI = 3.14159265358979323846;

double ToLinear(std::uint8_t v) {
    const double c = v / 255.0;
    // The sRGB curve is a straight line near black and a power above it; FromLinear uses the
    // matching inverse and threshold, so the two must change together.
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

std::uint8_t FromLinear(double v) {
    // The matrices can push a channel outside 0 to 1: pure red through TRITAN gives 1.255528 for
    // red and -0.078411 for green. Without the clamp the cast to a byte would wrap.
    v = std::clamp(v, 0.0, 1.0);
    const double c = v <= 0.0031308 ? 12.92 * v : 1.055 * std::pow(v, 1 / 2.4) - 0.055;
    return static_cast<std::uint8_t>(std::lround(c * 255));
}

using Matrix = double[3][3];
// Machado et al. 2009, severity 1.0.
constexpr Matrix PROTAN = {
    {0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216}, {-0.003882, -0.048116, 1.051998}};
// Each row of the three matrices sums to about 1, so greys and white stay as they are.
constexpr Matrix DEUTAN = {
    {0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413}, {-0.011820, 0.042940, 0.968881}};
constexpr Matrix TRITAN = {
    {1.255528, -0.076749, -0.178779}, {-0.078411, 0.930809, 0.147602}, {0.004733, 0.691367, 0.303900}};

struct Lab {
    double l, a, b;
};

Lab ToLab(Rgb8 c) {
    const double r = ToLinear(c.r), g = ToLinear(c.g), b = ToLinear(c.b);
    // X and Z are divided by the D65 white point (Y is already 1 there), so white comes out with l
    // near 100 and a and b near 0.
    const double x = (0.4124564 * r + 0.3575761 * g + 0.1804375 * b) / 0.95047;
    const double y = 0.2126729 * r + 0.7151522 * g + 0.0721750 * b;
    const double z = (0.0193339 * r + 0.1191920 * g + 0.9503041 * b) / 1.08883;
    // The cube root is too steep near zero, so small values take a straight line that meets it at
    // 216/24389.
    auto f = [](double t) { return t > 216.0 / 24389 ? std::cbrt(t) : (24389.0 / 27 * t + 16) / 116; };
    const double fx = f(x), fy = f(y), fz = f(z);
    return {116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz)};
}

double Deg(double rad) {
    return rad * 180 / PI;
}
double Rad(double deg) {
    return deg * PI / 180;
}
}  // namespace

namespace ColorVision {

Rgb8 Simulate(Rgb8 c, ColorDeficiency kind) {
    const Matrix* m = kind == ColorDeficiency::PROTANOPIA     ? &PROTAN
                      : kind == ColorDeficiency::DEUTERANOPIA ? &DEUTAN
                      : kind == ColorDeficiency::TRITANOPIA   ? &TRITAN
                                                              : nullptr;
    // NONE has no matrix, and the colour returns untouched, without a round trip through linear
    // light.
    if (!m)
        return c;
    const double in[3] = {ToLinear(c.r), ToLinear(c.g), ToLinear(c.b)};
    double out[3];
    for (int i = 0; i < 3; ++i)
        out[i] = (*m)[i][0] * in[0] + (*m)[i][1] * in[1] + (*m)[i][2] * in[2];
    return {FromLinear(out[0]), FromLinear(out[1]), FromLinear(out[2])};
}

double DeltaE2000(Rgb8 x, Rgb8 y) {
    const Lab p = ToLab(x), q = ToLab(y);
    const double c1 = std::hypot(p.a, p.b), c2 = std::hypot(q.a, q.b);
    const double cMean7 = std::pow((c1 + c2) / 2, 7);
    // g is 0.5 for greys and falls towards 0 as chroma grows; it stretches the a axis by up to
    // half to correct differences between near-neutral colours.
    const double g = 0.5 * (1 - std::sqrt(cMean7 / (cMean7 + std::pow(25.0, 7))));
    const double a1 = (1 + g) * p.a, a2 = (1 + g) * q.a;
    const double c1p = std::hypot(a1, p.b), c2p = std::hypot(a2, q.b);
    auto hue = [](double b, double a) {
        const double h = Deg(std::atan2(b, a));
        // atan2 gives negative angles for the lower half, so -90 becomes 270 and hues run from 0
        // to 360.
        return h < 0 ? h + 360 : h;
    };
    const double h1 = hue(p.b, a1), h2 = hue(q.b, a2);
    const double dL = q.l - p.l, dC = c2p - c1p;
    double dh = 0;
    // A colour without chroma has no hue, so the hue difference stays 0. Otherwise the shorter way
    // round is taken: from 350 to 10 is -340, which becomes 20.
    if (c1p * c2p != 0) {
        dh = h2 - h1;
        if (dh > 180)
            dh -= 360;
        else if (dh < -180)
            dh += 360;
    }
    const double dH = 2 * std::sqrt(c1p * c2p) * std::sin(Rad(dh / 2));
    const double lMean = (p.l + q.l) / 2, cpMean = (c1p + c2p) / 2;
    // With a chroma of zero the plain sum is wanted, since the colourless side adds a hue of 0.
    // Otherwise the mean lies on the shorter arc: 350 and 10 average to 0, not 180.
    double hMean = h1 + h2;
    if (c1p * c2p != 0)
        hMean = std::abs(h1 - h2) <= 180 ? (h1 + h2) / 2
                                         : (h1 + h2 < 360 ? (h1 + h2 + 360) / 2 : (h1 + h2 - 360) / 2);
    const double t = 1 - 0.17 * std::cos(Rad(hMean - 30)) + 0.24 * std::cos(Rad(2 * hMean)) +
                     0.32 * std::cos(Rad(3 * hMean + 6)) - 0.20 * std::cos(Rad(4 * hMean - 63));
    // Peaks at 30 for a mean hue of 275, in the blues, and fades quickly on both sides; through rt
    // it ties the chroma and hue differences together there.
    const double dTheta = 30 * std::exp(-std::pow((hMean - 275) / 25, 2));
    const double cp7 = std::pow(cpMean, 7);
    const double rc = 2 * std::sqrt(cp7 / (cp7 + std::pow(25.0, 7)));
    const double sl = 1 + 0.015 * std::pow(lMean - 50, 2) / std::sqrt(20 + std::pow(lMean - 50, 2));
    const double sc = 1 + 0.045 * cpMean, sh = 1 + 0.015 * cpMean * t;
    const double rt = -std::sin(Rad(2 * dTheta)) * rc;
    return std::sqrt(std::pow(dL / sl, 2) + std::pow(dC / sc, 2) + std::pow(dH / sh, 2) +
                     rt * (dC / sc) * (dH / sh));
}

double RelativeLuminance(Rgb8 c) {
    return 0.2126 * ToLinear(c.r) + 0.7152 * ToLinear(c.g) + 0.0722 * ToLinear(c.b);
}

double ContrastRatio(Rgb8 a, Rgb8 b) {
    const double la = RelativeLuminance(a), lb = RelativeLuminance(b);
    // The lighter colour goes on top, so the order of arguments does not matter. Black and white
    // give 1.05 / 0.05 = 21, equal colours give 1.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

Rgb8 Over(Rgb8 top, float alpha, Rgb8 under) {
    const float k = std::clamp(alpha, 0.f, 1.f);
    auto mix = [k](std::uint8_t t, std::uint8_t u) {
        // Black at alpha 0.6 over white gives 255 × 0.4 = 102 per channel.
        return static_cast<std::uint8_t>(std::lround(t * k + u * (1 - k)));
    };
    return {mix(top.r, under.r), mix(top.g, under.g), mix(top.b, under.b)};
}

}  // namespace ColorVision
