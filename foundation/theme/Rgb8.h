// An opaque colour in 8-bit sRGB channels, the unit of the theme and colour-vision models.
#pragma once

#include <cstdint>

struct Rgb8 {
    std::uint8_t r = 0, g = 0, b = 0;

    friend bool operator==(const Rgb8&, const Rgb8&) = default;
    std::uint32_t Key() const { return (std::uint32_t{r} << 16) | (std::uint32_t{g} << 8) | b; }
};
