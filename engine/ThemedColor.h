// The colour an image or a text shows under the theme in force (the scene's palette), from its authored one.
#pragma once

#include <string_view>

#include "engine/Math.h"
#include "engine/Scene.h"
#include "foundation/theme/ThemePalette.h"

namespace ThemedColor {
inline Rgb8 ToRgb8(Color c) {
    auto ch = [](float v) { return static_cast<std::uint8_t>(v <= 0 ? 0 : v >= 1 ? 255 : v * 255 + 0.5f); };
    return {ch(c.r), ch(c.g), ch(c.b)};
}
inline Color FromRgb8(Rgb8 c, float alpha) {
    return Color::Rgb255(c.r, c.g, c.b, alpha);
}
inline Color ForImage(std::string_view sprite, Color authored) {
    const ThemePalette* theme = Scene::Instance ? Scene::Instance->theme : nullptr;
    if (!theme || !theme->IsDark())
        return authored;
    const auto shown = theme->ImageColor(sprite, ToRgb8(authored));
    return shown ? FromRgb8(*shown, authored.a) : authored;
}
inline Color ForText(Color authored) {
    const ThemePalette* theme = Scene::Instance ? Scene::Instance->theme : nullptr;
    if (!theme || !theme->IsDark())
        return authored;
    const auto shown = theme->TextColor(ToRgb8(authored));
    return shown ? FromRgb8(*shown, authored.a) : authored;
}
}  // namespace ThemedColor
