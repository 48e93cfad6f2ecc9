// The colours that carry meaning on the boards (found-word and selection lines, hinted letters and tiles,
// the timer's warnings), in the standard set and in the set told apart under the three colour blindnesses.
#pragma once

#include <array>

#include "foundation/theme/Rgb8.h"

struct MeaningColors {
    // Found-word lines are drawn at this alpha over the white tiles; the selection line is opaque.
    static constexpr float FOUND_LINE_ALPHA = 0.6f;

    std::array<Rgb8, 10> lines;
    Rgb8 hintedLetter;   // word search: a letter the hint boost showed, on a white tile
    Rgb8 stackSelected;  // word stack: tiles of the selection in progress
    Rgb8 stackHinted;    // word stack: tiles the hint boost showed
    Rgb8 timerWarning;
    Rgb8 timerAlert;
};

namespace MeaningPalettes {
inline constexpr MeaningColors STANDARD{{{{0, 143, 255},
                                          {255, 222, 23},
                                          {0, 189, 102},
                                          {105, 100, 159},
                                          {255, 134, 61},
                                          {253, 82, 146},
                                          {92, 46, 145},
                                          {226, 69, 233},
                                          {249, 38, 72},
                                          {112, 190, 68}}},
                                        {255, 0, 0},
                                        {255, 213, 79},
                                        {143, 227, 176},
                                        {255, 104, 0},
                                        {255, 19, 0}};

// Chosen by a max-min search of CIEDE2000 over simulated protanopia, deuteranopia, tritanopia and normal
// vision, the found lines blended over white and white itself in the set; orange and red timer warnings
// become amber and magenta, which differ in lightness as well as hue.
inline constexpr MeaningColors COLOR_BLIND_SAFE{{{{51, 68, 255},
                                                  {0, 102, 0},
                                                  {102, 255, 17},
                                                  {153, 136, 153},
                                                  {238, 153, 255},
                                                  {136, 170, 119},
                                                  {0, 170, 0},
                                                  {204, 255, 187},
                                                  {85, 85, 153},
                                                  {119, 68, 68}}},
                                                {255, 0, 0},
                                                {255, 176, 0},
                                                {86, 180, 233},
                                                {255, 176, 0},
                                                {200, 0, 120}};
}  // namespace MeaningPalettes
