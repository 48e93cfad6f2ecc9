// The dark-theme table and its look-ups.
#include "foundation/theme/ThemePalette.h"

#include <charconv>

// Reads a table of colour replacements and answers look-ups in it, keyed by a colour's packed
// 24-bit value. LoadDark turns each entry's two #RRGGBB strings into colours through ParseHex,
// which takes exactly six hex digits after the '#' ("#FF8000" is 255, 128, 0) and gives none for
// anything else. The Dark look-ups read the table whatever the theme, while ImageColor and
// TextColor answer only when dark is on. An empty answer means the authored colour stands.
std::optional<Rgb8> ThemePalette::ParseHex(std::string_view text) {
    if (text.size() != 7 || text[0] != '#')
        return std::nullopt;
    std::uint32_t v = 0;
    const auto [end, ec] = std::from_chars(text.data() + 1, text.data() + text.size(), v, 16);
    if (ec != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return Rgb8{static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 8),
                static_cast<std::uint8_t>(v)};
}

bool ThemePalette::LoadDark(const Json& table, std::string& error) {
    // Both maps are filled locally and moved into the members only at the end, so a table refused
    // halfway leaves the previous one in force.
    decltype(_images) images;
    Map texts;
    auto read = [&](const Json& entry, const char* list, std::size_t i, Map& into) {
        const auto from = entry.is_object() ? ParseHex(entry.value("color", "")) : std::nullopt;
        const auto to = entry.is_object() ? ParseHex(entry.value("dark", "")) : std::nullopt;
        if (!from || !to) {
            error = std::string(list) + " entry " + std::to_string(i) +
                    " needs \"color\" and \"dark\" as #RRGGBB";
            return false;
        }
        // A later entry for the same colour, and for images the same sprite, replaces the earlier
        // one.
        into[from->Key()] = *to;
        return true;
    };
    // An absent list counts as empty; one that is present but not an array is refused.
    if (!table.is_object() || !table.value("images", Json::array()).is_array() ||
        !table.value("texts", Json::array()).is_array()) {
        error = "the table needs the lists \"images\" and \"texts\"";
        return false;
    }
    const Json imageList = table.value("images", Json::array());
    for (std::size_t i = 0; i < imageList.size(); ++i) {
        const Json& e = imageList[i];
        // An entry without a sprite goes to "*", the map that serves every image.
        const std::string sprite = e.is_object() ? e.value("sprite", "*") : "*";
        if (!read(e, "images", i, images[sprite]))
            return false;
    }
    const Json textList = table.value("texts", Json::array());
    for (std::size_t i = 0; i < textList.size(); ++i) {
        if (!read(textList[i], "texts", i, texts))
            return false;
    }
    _images = std::move(images);
    _texts = std::move(texts);
    return true;
}

std::optional<Rgb8> ThemePalette::DarkImageColor(std::string_view sprite, Rgb8 color) const {
    // The sprite's own map is tried first, then "*". A sprite with a map that lacks this colour
    // still falls through to "*", so specific entries override general ones colour by colour.
    for (const std::string_view key : {sprite, std::string_view("*")}) {
        const auto map = _images.find(key);
        if (map == _images.end())
            continue;
        const auto hit = map->second.find(color.Key());
        if (hit != map->second.end())
            return hit->second;
    }
    return std::nullopt;
}

std::optional<Rgb8> ThemePalette::DarkTextColor(Rgb8 color) const {
    const auto hit = _texts.find(color.Key());
    return hit == _texts.end() ? std::nullopt : std::optional<Rgb8>(hit->second);
}

std::optional<Rgb8> ThemePalette::ImageColor(std::string_view sprite, Rgb8 color) const {
    return _dark ? DarkImageColor(sprite, color) : std::nullopt;
}

std::optional<Rgb8> ThemePalette::TextColor(Rgb8 color) const {
    return _dark ? DarkTextColor(color) : std::nullopt;
}
