// Easing curves (the usual Penner set).
#include "engine/Ease.h"

#include <cctype>
#include <cmath>
#include <string>

namespace {
// Maps tween progress to eased progress, and converts curves to and from their names. EvaluateEase
// handles both ends itself and computes one formula per curve in between, with OutBounce shared by
// the three bounce curves. ParseEase compares normalised names against those EaseName gives, so a
// curve in the header's list can be parsed without a table here.
constexpr float PI = 3.14159265358979f;

// Four parabolas of the same steepness, each shifted so that it meets the next at height 1. For t
// = 0.5 the second applies: t becomes about -0.045, and 7.5625 * t * t + 0.75 gives about 0.766.
float OutBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1 / d)
        return n * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// Drops everything but letters and digits and uppercases the rest, so "OUT_BACK" and "OutBack"
// both become "OUTBACK".
std::string Normalise(std::string_view name) {
    std::string out;
    for (char c : name)
        if (std::isalnum(static_cast<unsigned char>(c)))
            out += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}
}  // namespace

float EvaluateEase(Ease e, float t) {
    // Makes the ends exact: the IN_EXPO formula alone would give 2^-10, about 0.001, at t = 0. It
    // also clamps progress outside the range.
    if (t <= 0)
        return 0;
    if (t >= 1)
        return 1;
    // c1 sets how far the back curves overshoot, about 10 percent for IN_BACK and OUT_BACK, so
    // results can leave [0, 1]. c4 and c5 set the elastic sine's period.
    constexpr float c1 = 1.70158f, c2 = c1 * 1.525f, c3 = c1 + 1;
    constexpr float c4 = 2 * PI / 3, c5 = 2 * PI / 4.5f;
    switch (e) {
        case Ease::LINEAR:
            return t;
        case Ease::IN_SINE:
            return 1 - std::cos(t * PI / 2);
        case Ease::OUT_SINE:
            return std::sin(t * PI / 2);
        case Ease::IN_OUT_SINE:
            return -(std::cos(PI * t) - 1) / 2;
        case Ease::IN_QUAD:
            return t * t;
        case Ease::OUT_QUAD:
            return 1 - (1 - t) * (1 - t);
        case Ease::IN_OUT_QUAD:
            // The IN_OUT curves run the "in" shape at half size up to t = 0.5, then its mirror
            // image. Here t = 0.75 gives 1 - 0.5 * 0.5 / 2 = 0.875.
            return t < 0.5f ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2.f) / 2;
        case Ease::IN_CUBIC:
            return t * t * t;
        case Ease::OUT_CUBIC:
            return 1 - std::pow(1 - t, 3.f);
        case Ease::IN_OUT_CUBIC:
            return t < 0.5f ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3.f) / 2;
        case Ease::IN_QUART:
            return t * t * t * t;
        case Ease::OUT_QUART:
            return 1 - std::pow(1 - t, 4.f);
        case Ease::IN_OUT_QUART:
            return t < 0.5f ? 8 * t * t * t * t : 1 - std::pow(-2 * t + 2, 4.f) / 2;
        case Ease::IN_QUINT:
            return t * t * t * t * t;
        case Ease::OUT_QUINT:
            return 1 - std::pow(1 - t, 5.f);
        case Ease::IN_OUT_QUINT:
            return t < 0.5f ? 16 * std::pow(t, 5.f) : 1 - std::pow(-2 * t + 2, 5.f) / 2;
        case Ease::IN_EXPO:
            return std::pow(2.f, 10 * t - 10);
        case Ease::OUT_EXPO:
            return 1 - std::pow(2.f, -10 * t);
        case Ease::IN_OUT_EXPO:
            return t < 0.5f ? std::pow(2.f, 20 * t - 10) / 2 : (2 - std::pow(2.f, -20 * t + 10)) / 2;
        case Ease::IN_CIRC:
            return 1 - std::sqrt(1 - t * t);
        case Ease::OUT_CIRC:
            return std::sqrt(1 - (t - 1) * (t - 1));
        case Ease::IN_OUT_CIRC:
            return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) / 2
                            : (std::sqrt(1 - std::pow(-2 * t + 2, 2.f)) + 1) / 2;
        case Ease::IN_BACK:
            return c3 * t * t * t - c1 * t * t;
        case Ease::OUT_BACK:
            return 1 + c3 * std::pow(t - 1, 3.f) + c1 * std::pow(t - 1, 2.f);
        case Ease::IN_OUT_BACK:
            return t < 0.5f ? (std::pow(2 * t, 2.f) * ((c2 + 1) * 2 * t - c2)) / 2
                            : (std::pow(2 * t - 2, 2.f) * ((c2 + 1) * (t * 2 - 2) + c2) + 2) / 2;
        case Ease::IN_ELASTIC:
            return -std::pow(2.f, 10 * t - 10) * std::sin((t * 10 - 10.75f) * c4);
        case Ease::OUT_ELASTIC:
            return std::pow(2.f, -10 * t) * std::sin((t * 10 - 0.75f) * c4) + 1;
        case Ease::IN_OUT_ELASTIC:
            return t < 0.5f ? -(std::pow(2.f, 20 * t - 10) * std::sin((20 * t - 11.125f) * c5)) / 2
                            : (std::pow(2.f, -20 * t + 10) * std::sin((20 * t - 11.125f) * c5)) / 2 + 1;
        case Ease::IN_BOUNCE:
            // An "in" bounce is the "out" bounce turned round in both time and value.
            return 1 - OutBounce(1 - t);
        case Ease::OUT_BOUNCE:
            return OutBounce(t);
        case Ease::IN_OUT_BOUNCE:
            return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
        case Ease::COUNT:
            break;
    }
    // Reached only for COUNT or a value outside the list, which then behaves as linear.
    return t;
}

std::string_view EaseName(Ease e) {
#define EASE_NAME(n) \
    case Ease::n:    \
        return #n;
    switch (e) {
        EASE_LIST(EASE_NAME)
        case Ease::COUNT:
            break;
    }
#undef EASE_NAME
    return "UNKNOWN";
}

std::optional<Ease> ParseEase(std::string_view name) {
    const std::string wanted = Normalise(name);
    // Relies on the enum values running from 0 without gaps. An empty name matches no curve.
    for (int i = 0; i < static_cast<int>(Ease::COUNT); ++i) {
        const auto e = static_cast<Ease>(i);
        if (Normalise(EaseName(e)) == wanted)
            return e;
    }
    return std::nullopt;
}
