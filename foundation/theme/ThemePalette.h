// The player's look: light or dark theme and the standard or colour-blind-safe meaning colours. The dark
// theme is a table from the colours the prefabs and views are authored in to the colours shown, looked up
// when an element draws, so a switch shows at once and prefabs keep one set of colours.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "foundation/Json.h"
#include "foundation/theme/MeaningColors.h"
#include "foundation/theme/Rgb8.h"

class ThemePalette final {
public:
    // The dark table: {"images": [{"sprite": "card" or "*" (any), "color": "#FFFFFF", "dark": "#242838"}],
    // "texts": [{"color": ..., "dark": ...}]}. A bad entry is named in `error` and the table is not taken.
    bool LoadDark(const Json& table, std::string& error);

    void SetDark(bool dark) { _dark = dark; }
    bool IsDark() const { return _dark; }
    void SetColorBlind(bool colorBlind) { _colorBlind = colorBlind; }
    bool IsColorBlind() const { return _colorBlind; }

    // What an image (by its sprite, empty for a flat rectangle) or a text authored in `color` shows; none
    // when it shows as authored.
    std::optional<Rgb8> ImageColor(std::string_view sprite, Rgb8 color) const;
    std::optional<Rgb8> TextColor(Rgb8 color) const;
    // The same looked up in the dark table whatever the theme in force (the contrast checks use it).
    std::optional<Rgb8> DarkImageColor(std::string_view sprite, Rgb8 color) const;
    std::optional<Rgb8> DarkTextColor(Rgb8 color) const;

    const MeaningColors& Meaning() const {
        return _colorBlind ? MeaningPalettes::COLOR_BLIND_SAFE : MeaningPalettes::STANDARD;
    }

    static std::optional<Rgb8> ParseHex(std::string_view text);

private:
    using Map = std::unordered_map<std::uint32_t, Rgb8>;
    // Looked up by a sprite's name as it draws, without making a string of it.
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::unordered_map<std::string, Map, NameHash, std::equal_to<>> _images;  // by sprite; "*": any
    Map _texts;
    bool _dark = false;
    bool _colorBlind = false;
};
