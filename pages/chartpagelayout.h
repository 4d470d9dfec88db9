#pragma once

#include "catalog.h"
#include "codecolours.h"
#include "pagetexts.h"
#include "scaledgeometry.h"

#include <array>
#include <span>
#include <string_view>

// Where everything on the colour chart page stands. The codes and colours themselves come from
// the catalog; these rows only say how the chart arranges them.
namespace furloom::chart {

using catalog::CodeList;
using catalog::Rect;

inline constexpr int SwatchControlSize = 25;
// The picture is smaller than its control, so the box's background shows along two edges.
inline constexpr int SwatchPictureSize = 23;
inline constexpr int CodeLabelHeight = 13;

// The square is a flat colour, so it grows with the layout and stays wide enough for its
// code in the larger font of a denser screen.
[[nodiscard]] inline int swatchPictureSize(double scale) {
    return scaledLength(SwatchPictureSize, scale);
}

// One line of codes under a row of swatches: the codes from `first` on, one more than there are
// runs of spaces between them.
struct CodeRow {
    std::string_view label;
    int left = 0;
    int top = 0;
    std::size_t first = 0;
    std::span<const int> spaces;

    [[nodiscard]] constexpr std::size_t count() const { return spaces.size() + 1; }
};

struct ChartBox {
    std::string_view name;
    Rect rect;
    std::string_view caption;
    CodeList list = CodeList::Fur;
    std::array<CodeRow, 2> rows;
};

struct TextBox {
    std::string_view name;
    Rect rect;
    std::string_view caption;
    std::string_view memo;
    Rect memoRect;
    std::span<const std::string_view> lines;
};

inline constexpr std::string_view ColourBoxName = "GroupBox6";
inline constexpr Rect ColourBoxRect = {8, 16, 521, 169};
inline constexpr std::string_view ColourBoxCaption = "Colors";

inline constexpr std::array FurRow1Spaces = {7, 6, 7, 7, 6};
inline constexpr std::array FurRow2Spaces = {7, 6, 6, 4, 5};
inline constexpr std::array EyeRow1Spaces = {9, 9, 7, 7, 6};
inline constexpr std::array EyeRow2Spaces = {4, 4, 5, 5, 5, 4};

// The eye box is stored before the fur box although it stands to the right of it.
inline constexpr std::array<ChartBox, 2> ChartBoxes = {{
    {"GroupBox5",
     {256, 16, 249, 137},
     "Eye (iris) colors",
     CodeList::Eye,
     {{{"Label31", 23, 56, 0, EyeRow1Spaces}, {"Label32", 20, 112, 6, EyeRow2Spaces}}}},
    {"GroupBox3",
     {8, 16, 241, 137},
     "Fur colors",
     CodeList::Fur,
     {{{"Label29", 22, 56, 0, FurRow1Spaces}, {"Label30", 22, 112, 6, FurRow2Spaces}}}},
}};

[[nodiscard]] constexpr bool rowsCoverTheirList(const ChartBox& box) {
    const auto& [upper, lower] = box.rows;
    return upper.first == 0 && lower.first == upper.count() &&
           lower.first + lower.count() == catalog::codes(box.list).size();
}
static_assert(rowsCoverTheirList(ChartBoxes[0]) && rowsCoverTheirList(ChartBoxes[1]));

inline constexpr std::array<TextBox, 3> TextBoxes = {{
    {"GroupBox7", {8, 200, 305, 185}, "Copyright", "Memo1", {8, 24, 281, 145}, texts::Memo1},
    {"GroupBox8", {328, 200, 361, 185}, "Info", "Memo2", {16, 16, 329, 161}, texts::Memo2},
    {"GroupBox9", {536, 16, 185, 169}, "How to save", "Memo3", {7, 16, 170, 137}, texts::Memo3},
}};

} // namespace furloom::chart
