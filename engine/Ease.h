// The fixed, named list of easing curves of the tweens.
#pragma once

#include <optional>
#include <string_view>

// Defines the easing curves once, as a macro that applies X to each name, so the enum and the name
// lookup cannot drift apart. A user passes its own X and undefines it afterwards. Adding a curve
// here extends the enum and EaseName, but its formula still has to be added to EvaluateEase, which
// otherwise returns t unchanged.
#define EASE_LIST(X)                                                                               \
    X(LINEAR)                                                                                      \
    X(IN_SINE)                                                                                     \
    X(OUT_SINE)                                                                                    \
    X(IN_OUT_SINE)                                                                                 \
    X(IN_QUAD)                                                                                     \
    X(OUT_QUAD)                                                                                    \
    X(IN_OUT_QUAD)                                                                                 \
    X(IN_CUBIC)                                                                                    \
    X(OUT_CUBIC)                                                                                   \
    X(IN_OUT_CUBIC)                                                                                \
    X(IN_QUART)                                                                                    \
    X(OUT_QUART) X(IN_OUT_QUART) X(IN_QUINT) X(OUT_QUINT) X(IN_OUT_QUINT) X(IN_EXPO) X(OUT_EXPO)   \
        X(IN_OUT_EXPO) X(IN_CIRC) X(OUT_CIRC) X(IN_OUT_CIRC) X(IN_BACK) X(OUT_BACK) X(IN_OUT_BACK) \
            X(IN_ELASTIC) X(OUT_ELASTIC) X(IN_OUT_ELASTIC) X(IN_BOUNCE) X(OUT_BOUNCE) X(IN_OUT_BOUNCE)

// The comma belongs to the member, which lets COUNT follow the expanded list directly.
#define EASE_MEMBER(n) n,
// Values start at LINEAR = 0, so COUNT is the number of curves, 31, and bounds loops over them; it
// is not a curve itself.
enum class Ease { EASE_LIST(EASE_MEMBER) COUNT };
#undef EASE_MEMBER

// Eased progress for t in [0, 1]; Evaluate(e, 0) == 0 and Evaluate(e, 1) == 1 for every curve.
float EvaluateEase(Ease ease, float t);
// The view points at a string literal, so it stays valid. COUNT gives "UNKNOWN".
std::string_view EaseName(Ease ease);
// "OUT_BACK", also accepted as "OutBack"; nothing for an unknown name.
std::optional<Ease> ParseEase(std::string_view name);
