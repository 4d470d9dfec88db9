#pragma once

#include "catalog.h"

#include <QRgb>

#include <array>
#include <string_view>

// The colour each code stands for, with the swatch that shows it on the chart page. Rows run
// parallel to FurCodes and EyeCodes, in the same order.
namespace furloom::catalog {

struct Swatch {
    std::string_view control;
    int left = 0;
    int top = 0;
    QRgb colour = 0;
};

// clang-format off
inline constexpr std::array<Swatch, FurCodes.size()> FurSwatches = {{
    {"Image27", 16, 24, 0xffd6cec6}, {"Image28", 48, 24, 0xff5a5a5a}, {"Image29", 80, 24, 0xff181818},
    {"Image30", 112, 24, 0xffdec694}, {"Image31", 144, 24, 0xff844221}, {"Image32", 176, 24, 0xffb57310},
    {"Image33", 16, 80, 0xffd68c9c}, {"Image34", 48, 80, 0xffad2900}, {"Image35", 80, 80, 0xff6b4a08},
    {"Image36", 112, 80, 0xffa58c39}, {"Image37", 144, 80, 0xff63737b}, {"Image38", 176, 80, 0xff9c8c73},
}};

inline constexpr std::array<Swatch, EyeCodes.size()> EyeSwatches = {{
    {"Image39", 16, 24, 0xff008400}, {"Image40", 48, 24, 0xff000084}, {"Image41", 80, 24, 0xff008484},
    {"Image42", 112, 24, 0xffb57310}, {"Image43", 144, 24, 0xffd68c9c}, {"Image44", 176, 24, 0xff52ad52},
    {"Image45", 16, 80, 0xff2963c6}, {"Image46", 48, 80, 0xffdef7ff}, {"Image47", 80, 80, 0xff188cad},
    {"Image48", 112, 80, 0xff73a5b5}, {"Image49", 144, 80, 0xff849cb5}, {"Image50", 176, 80, 0xffd6f7c6},
    {"Image51", 208, 80, 0xffffc618},
}};
// clang-format on

[[nodiscard]] constexpr std::span<const Swatch> swatches(CodeList list) {
    if (list == CodeList::Fur)
        return FurSwatches;
    return EyeSwatches;
}

// The colour of a code in a list; black when the code is not in it.
[[nodiscard]] constexpr QRgb codeColour(CodeList list, std::string_view code) {
    auto names = codes(list);
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] == code)
            return swatches(list)[i].colour;
    return 0xff000000;
}

} // namespace furloom::catalog
