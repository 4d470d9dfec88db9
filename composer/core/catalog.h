/*
 * Compile-time tables that describe both breed pages. Aggregate rows (Rect, Size, CanvasItem,
 * SelectorGroup, SelectorRow, TitleCaption) are filled into constexpr arrays. BreedPages binds
 * each page's arrays through spans, so every string_view and span points into static storage that
 * lasts as long as the program. Rows refer to one another only by name: a selector names its group
 * and its slot, and a title item names its caption row. codes() turns a selector's CodeList into
 * its code strings. catalog.cpp checks these cross-references with static_asserts, so a row edit
 * that breaks them fails to compile.
 */
#pragma once

#include <QRect>
#include <QRgb>

#include <array>
#include <span>
#include <string_view>

// The fixed description of the two breed pages: canvases with their stacked items, selector
// groups, selectors with their part keys, and the code lists. Pages, canvas, loader, tools
// and tests all read these rows; nothing else repeats them.
namespace furloom::catalog {

// Width and height are extents, not edges: Image16's {270, 89, 89, 105} covers x 270 to 358 and y
// 89 to 193.
struct Rect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

struct Size {
    int width = 0;
    int height = 0;
};

// QRect takes the same x, y, width and height, so the result's right() is left + width - 1.
[[nodiscard]] constexpr QRect toQRect(const Rect& rect) {
    return {rect.left, rect.top, rect.width, rect.height};
}

// Each selector's choices picks which code strings it offers; FurCodes and EyeCodes have different
// lengths.
enum class CodeList { Fur, Eye };
// Only the Great Dane's ComboBox5 uses Click, and catalog.cpp asserts this.
enum class Trigger { Change, Click };
// Chooses the alternative BreedCanvas stores for an item: a LayerPicture for LayerSlot, a
// TitleLabel for TitleLabel.
enum class ItemKind { LayerSlot, TitleLabel };

// The codes are strings and are matched by string equality, not by numeric value; their order must
// stay parallel to FurSwatches, because codeColour maps a code to a colour by index.
inline constexpr std::array<std::string_view, 12> FurCodes = {
    "15", "25", "35", "40", "50", "60", "75", "80", "90", "100", "110", "120"};
// Parallel by index to EyeSwatches, in the same way; it holds thirteen codes to the fur list's
// twelve.
inline constexpr std::array<std::string_view, 13> EyeCodes = {
    "2", "4", "6", "60", "70", "130", "140", "150", "159", "175", "179", "204", "206"};

// Any list other than Fur yields the eye codes; the span views the static array, so it stays
// valid.
[[nodiscard]] constexpr std::span<const std::string_view> codes(CodeList list) {
    if (list == CodeList::Fur)
        return FurCodes;
    return EyeCodes;
}

// One item on a canvas; its rank is its position in the canvas's list, counted from 1.
struct CanvasItem {
    // The key for findItem, rankOf and BreedCanvas lookups; catalog.cpp requires it to be unique
    // on its page.
    std::string_view name;
    ItemKind kind = ItemKind::LayerSlot;
    Rect rect;
    // Must fit inside rect: Image16's 87 by 102 picture sits in an 89 by 105 slot.
    Size defaultPicture; // layer slots only
    // A slot needs 8 or 24; a title row carries 0.
    int defaultBitsPerPixel = 0;
};

// Most slots take the default 24 bits; the rows that pass 8 are listed explicitly.
[[nodiscard]] constexpr CanvasItem layer(std::string_view name, Rect rect, Size picture,
                                         int bitsPerPixel = 24) {
    return {name, ItemKind::LayerSlot, rect, picture, bitsPerPixel};
}

// A title row has no default picture and 0 bits, and the values are never checked for titles.
[[nodiscard]] constexpr CanvasItem title(std::string_view name, Rect rect) {
    return {name, ItemKind::TitleLabel, rect, {}, 0};
}

// pageIndex ties a group to a page: a selector whose group row has another page's index fails the
// compile-time check.
struct SelectorGroup {
    std::string_view name;
    int pageIndex = 0;
    Rect rect;
    std::string_view caption;
    int tabOrder = 0;
};

// catalog.cpp treats partKey followed by a code as a file name: "ankle" with "15" spells
// "ankle15", and no two selector choices on a page may spell the same name.
struct SelectorRow {
    std::string_view name;
    std::string_view group;
    std::string_view labelName;
    std::string_view labelCaption;
    int labelLeft = 0;
    int labelTop = 0;
    int left = 0;
    int top = 0;
    // Orders in each group run 0 to n-1 with no gap or repeat, checked across both pages; they
    // need not follow screen order.
    int tabOrder = 0; // within its group
    CodeList choices = CodeList::Fur;
    Trigger trigger = Trigger::Change;
    std::string_view partKey;
    // Must name a LayerSlot item on the same page, and no two selectors may fill the same slot;
    // slots with no selector keep their starting picture.
    std::string_view slot;
};

// label must equal a TitleLabel item's name; the table is searched across both pages, so each
// label appears in it exactly once.
struct TitleCaption {
    std::string_view label;
    std::string_view caption;
    int pixelHeight = 0;
    bool bold = false;
    bool italic = false;
    // An ARGB value; every table colour has alpha 0xff and so is opaque.
    QRgb colour = 0;
};

struct BreedPage {
    int pageIndex = 0;
    std::string_view tabCaption;
    // The two pages' prefixes must differ, which is asserted in catalog.cpp; matching file names
    // on separate pages rest on this.
    std::string_view breedPrefix;
    std::string_view canvasName;
    // Both pages place the canvas at 8,8 at its full design size.
    Rect canvasRect;
    Size selectorSize;
    std::span<const CanvasItem> items;                  // stacking order, rank 1 first
    // Page 0 lists its canvas last and page 1 lists it first, both asserted in catalog.cpp.
    std::span<const std::string_view> childrenTabOrder; // groups and canvas
    // A slice of SelectorGroups, not a copy, so the slice bounds in BreedPages decide which groups
    // a page owns.
    std::span<const SelectorGroup> groups;
    std::span<const SelectorRow> selectors; // screen order, top to bottom
};

// The design size: BreedCanvas::designBounds() uses it, and resize never goes below it. Every item
// must end inside it; Lable26's {96, 378, 257, 15} ends at x 353 and y 393, within 393 by 409.
inline constexpr int CanvasWidth = 393;
inline constexpr int CanvasHeight = 409;

// Row order is stacking order; rank is index plus one. Image1 sits at index 25, above three title
// labels, so the labels can be covered by it where they overlap. Image7 has no selector, so it
// always shows its starting picture.
inline constexpr std::array<CanvasItem, 30> GreatDaneItems = {{
    layer("Image16", {270, 89, 89, 105}, {87, 102}),
    layer("Image19", {264, 233, 65, 89}, {60, 81}),
    layer("Image14", {228, 155, 105, 105}, {102, 102}),
    layer("Image15", {246, 173, 81, 81}, {78, 81}, 8),
    layer("Image21", {291, 305, 41, 49}, {33, 42}),
    layer("Image26", {252, 359, 33, 41}, {24, 33}),
    layer("Image25", {115, 359, 33, 41}, {27, 36}),
    layer("Image20", {147, 311, 41, 41}, {33, 36}),
    layer("Image18", {147, 245, 57, 81}, {51, 75}),
    layer("Image13", {198, 155, 73, 129}, {65, 123}),
    layer("Image12", {126, 182, 73, 89}, {69, 81}),
    layer("Image11", {96, 145, 145, 129}, {141, 127}, 8),
    layer("Image10", {117, 119, 97, 73}, {90, 69}),
    layer("Image2", {141, 20, 49, 73}, {48, 69}, 8),
    layer("Image3", {86, 26, 65, 57}, {60, 57}),
    layer("Image4", {69, 35, 57, 65}, {57, 63}, 8),
    layer("Image8", {45, 74, 49, 41}, {42, 36}),
    layer("Image7", {21, 86, 41, 49}, {33, 45}),
    layer("Image6", {33, 101, 65, 65}, {60, 57}, 8),
    layer("Image9", {66, 146, 57, 33}, {51, 27}, 8),
    layer("Image17", {258, 104, 25, 25}, {24, 21}),
    layer("Image23", {267, 344, 65, 57}, {57, 48}),
    title("Label27", {240, 9, 126, 29}),
    title("Label33", {272, 39, 71, 19}),
    title("Label28", {218, 61, 159, 15}),
    layer("Image1", {78, 32, 137, 137}, {123, 117}, 8),
    layer("Image5", {84, 107, 49, 49}, {45, 42}),
    layer("Image22", {127, 344, 65, 57}, {57, 51}),
    layer("Image24", {136, 362, 33, 33}, {27, 27}),
    title("Lable26", {96, 378, 257, 15}),
}};

// head_1 lies lowest and Label36 highest; nose_1 and whiskers_1 have no selector and keep their
// starting pictures.
inline constexpr std::array<CanvasItem, 34> RussianBlueItems = {{
    layer("head_1", {56, 104, 121, 121}, {117, 117}),
    layer("eyeleft_1", {113, 107, 57, 49}, {51, 48}),
    layer("eyeright_1", {65, 107, 49, 49}, {48, 48}),
    layer("earleft_1", {140, 83, 49, 65}, {45, 63}),
    layer("earright_1", {47, 83, 49, 57}, {45, 54}),
    layer("nose_1", {107, 140, 25, 25}, {18, 21}),
    layer("jowlleft_1", {110, 143, 49, 49}, {42, 45}),
    layer("jowlright_1", {80, 146, 41, 49}, {39, 45}),
    layer("whiskers_1", {41, 152, 161, 49}, {153, 45}),
    layer("cheekleft_1", {116, 149, 65, 65}, {60, 63}),
    layer("cheekright_1", {56, 149, 65, 65}, {57, 63}),
    layer("chin_1", {101, 185, 41, 21}, {36, 18}),
    layer("shoulder_1", {95, 218, 65, 57}, {60, 54}),
    layer("chest_1", {86, 212, 68, 68}, {63, 66}),
    layer("belly_1", {143, 188, 73, 105}, {69, 102}),
    layer("butt_1", {179, 173, 137, 121}, {129, 117}),
    layer("hip_1", {209, 200, 97, 89}, {90, 87}),
    layer("tail13_1", {269, 125, 57, 100}, {54, 96}),
    layer("tail46_1", {286, 56, 41, 81}, {36, 75}),
    layer("elbow_1", {119, 245, 57, 81}, {54, 75}),
    layer("knee_1", {215, 275, 81, 49}, {75, 42}),
    layer("wrist_1", {140, 314, 30, 21}, {24, 18}),
    layer("ankle_1", {275, 284, 35, 35}, {33, 33}),
    layer("sole_1", {248, 308, 73, 41}, {66, 36}),
    layer("hand_1", {119, 317, 45, 45}, {42, 42}),
    layer("knuckle_1", {212, 311, 105, 57}, {99, 51}),
    layer("finger1_1", {110, 329, 30, 30}, {27, 27}),
    layer("finger2_1", {98, 323, 28, 41}, {24, 36}),
    layer("toe1_1", {200, 323, 89, 42}, {84, 39}),
    layer("toe2_1", {188, 317, 90, 49}, {87, 45}),
    title("Label26", {120, 10, 144, 29}),
    title("Label34", {152, 40, 77, 19}),
    title("Label35", {112, 64, 156, 15}),
    title("Label36", {72, 344, 257, 15}),
}};

// Pages take spans of this array by position: page 0 takes the first three rows and page 1 the
// last one, so adding or reordering rows changes which groups each page gets.
inline constexpr std::array<SelectorGroup, 4> SelectorGroups = {{
    {"GroupBox1", 0, {424, 20, 137, 393}, "[Ballz Info] 1 to 47", 0},
    {"GroupBox2", 0, {580, 20, 137, 257}, "[Ballz Info] 48 to 62", 1},
    {"GroupBox4", 0, {580, 288, 137, 57}, "[Add Ball]", 2},
    {"GroupBox10", 1, {424, 8, 265, 393}, "[Ballz Info]", 1},
}};

using enum CodeList;
using enum Trigger;

// clang-format off
inline constexpr std::array<SelectorRow, 25> GreatDaneSelectors = {{
//   selector      group        label      caption     lx  ly  left top tab choices trigger  key         slot
    {"ComboBox1",  "GroupBox1", "Label1",  "Ankle",     8, 27, 56,  24,  0, Fur, Change, "ankle",    "Image21"},
    {"ComboBox2",  "GroupBox1", "Label2",  "Eyebrow",   8, 48, 56,  48,  1, Fur, Change, "eyebrow",  "Image3"},
    {"ComboBox3",  "GroupBox1", "Label3",  "Ear",       8, 72, 56,  72,  2, Fur, Change, "ear",      "Image2"},
    {"ComboBox4",  "GroupBox1", "Label4",  "Elbow",     8, 96, 56,  96,  3, Fur, Change, "elbow",    "Image18"},
    {"ComboBox5",  "GroupBox1", "Label5",  "Eye",       8, 120, 56, 120, 4, Eye, Click,  "eye",      "Image4"},
    {"ComboBox6",  "GroupBox1", "Label6",  "Finger1",   8, 144, 56, 144, 5, Fur, Change, "finger1",  "Image24"},
    {"ComboBox7",  "GroupBox1", "Label7",  "Finger2",   8, 168, 56, 168, 6, Fur, Change, "finger2",  "Image25"},
    {"ComboBox8",  "GroupBox1", "Label8",  "Foot",      8, 192, 56, 192, 7, Fur, Change, "foot",     "Image23"},
    // "Hand" was added late: it is the last of its group in keyboard order.
    {"ComboBox24", "GroupBox1", "Label24", "Hand",      8, 216, 56, 216, 14, Fur, Change, "hand",    "Image22"},
    {"ComboBox9",  "GroupBox1", "Label9",  "Jowl",      8, 240, 56, 240, 8, Fur, Change, "jowls",    "Image6"},
    {"ComboBox10", "GroupBox1", "Label10", "Knee",      8, 264, 56, 264, 9, Fur, Change, "knee",     "Image19"},
    {"ComboBox11", "GroupBox1", "Label11", "Shoulder",  8, 288, 56, 288, 10, Fur, Change, "shoulder", "Image12"},
    {"ComboBox12", "GroupBox1", "Label12", "Hip",       8, 312, 56, 312, 11, Fur, Change, "hip",     "Image15"},
    {"ComboBox13", "GroupBox1", "Label13", "Toe",       8, 336, 56, 336, 12, Fur, Change, "toe",     "Image26"},
    {"ComboBox14", "GroupBox1", "Label14", "Wrist",     8, 360, 56, 360, 13, Fur, Change, "wrist",   "Image20"},
    {"ComboBox15", "GroupBox2", "Label15", "Belly",     8, 24, 56,  24,  0, Fur, Change, "belly",    "Image13"},
    {"ComboBox16", "GroupBox2", "Label16", "Butt",      8, 48, 56,  48,  1, Fur, Change, "butt",     "Image14"},
    {"ComboBox17", "GroupBox2", "Label17", "Chest",     8, 72, 56,  72,  2, Fur, Change, "chest",    "Image11"},
    {"ComboBox18", "GroupBox2", "Label18", "Chin",      8, 96, 56,  96,  3, Fur, Change, "chin",     "Image9"},
    {"ComboBox19", "GroupBox2", "Label19", "Head",      8, 120, 56, 120, 4, Fur, Change, "head",     "Image1"},
    {"ComboBox20", "GroupBox2", "Label20", "Neck",      8, 144, 56, 144, 5, Fur, Change, "neck",     "Image10"},
    {"ComboBox21", "GroupBox2", "Label21", "Snout",     8, 168, 56, 168, 6, Fur, Change, "snout",    "Image8"},
    {"ComboBox22", "GroupBox2", "Label22", "Tail",      8, 192, 56, 192, 7, Fur, Change, "tail",     "Image16"},
    {"ComboBox23", "GroupBox2", "Label23", "Tail6",     8, 216, 56, 216, 8, Fur, Change, "tail6",    "Image17"},
    {"ComboBox25", "GroupBox4", "Label25", "Cheek",     8, 24, 56,  24,  0, Fur, Change, "cheek",    "Image5"},
}};

// The ranges checks require every row to name a slot from RussianBlueItems and a group on page 1,
// with tab orders 0 to 27 across GroupBox10.
inline constexpr std::array<SelectorRow, 28> RussianBlueSelectors = {{
    {"choose1_ankle",      "GroupBox10", "Label37", "Ankle",       8, 24, 64,  24,  0, Fur, Change, "ankle",      "ankle_1"},
    {"choose1_belly",      "GroupBox10", "Label38", "Belly",       8, 48, 64,  48,  1, Fur, Change, "belly",      "belly_1"},
    {"choose1_butt",       "GroupBox10", "Label39", "Butt",        8, 72, 64,  72,  2, Fur, Change, "butt",       "butt_1"},
    {"choose1_cheekleft",  "GroupBox10", "Label40", "CheekL",      8, 96, 64,  96,  3, Fur, Change, "cheekleft",  "cheekleft_1"},
    {"choose1_cheekright", "GroupBox10", "Label41", "CheekR",      8, 120, 64, 120, 4, Fur, Change, "cheekright", "cheekright_1"},
    {"choose1_chest",      "GroupBox10", "Label42", "Chest",       8, 144, 64, 144, 5, Fur, Change, "chest",      "chest_1"},
    {"choose1_chin",       "GroupBox10", "Label43", "Chin",        8, 168, 64, 168, 6, Fur, Change, "chin",       "chin_1"},
    {"choose1_earleft",    "GroupBox10", "Label44", "EarL",        8, 192, 64, 192, 7, Fur, Change, "earleft",    "earleft_1"},
    {"choose1_earright",   "GroupBox10", "Label45", "EarR",        8, 216, 64, 216, 8, Fur, Change, "earright",   "earright_1"},
    {"choose1_elbow",      "GroupBox10", "Label46", "Elbow",       8, 240, 64, 240, 9, Fur, Change, "elbow",      "elbow_1"},
    {"choose1_finger1",    "GroupBox10", "Label47", "Finger1",     8, 264, 64, 264, 10, Fur, Change, "finger1",   "finger1_1"},
    {"choose1_finger2",    "GroupBox10", "Label48", "Finger2",     8, 288, 64, 288, 11, Fur, Change, "finger2",   "finger2_1"},
    {"choose1_hand",       "GroupBox10", "Label49", "Hand",        8, 312, 64, 312, 12, Fur, Change, "hand",      "hand_1"},
    {"choose1_head",       "GroupBox10", "Label50", "Head",        8, 336, 64, 336, 13, Fur, Change, "head",      "head_1"},
    {"choose1_hip",        "GroupBox10", "Label51", "Hip",         8, 360, 64, 360, 14, Fur, Change, "hip",       "hip_1"},
    {"choose1_irisleft",   "GroupBox10", "Label52", "IrisL (eye)", 128, 24, 184, 24, 15, Eye, Change, "eyeleft",  "eyeleft_1"},
    // The right iris came last and is last in keyboard order, though second on screen.
    {"choose1_irisright",  "GroupBox10", "Label64", "IrisR (eye)", 128, 48, 184, 48, 27, Eye, Change, "eyeright", "eyeright_1"},
    {"choose1_jowlleft",   "GroupBox10", "Label53", "JowlL",       128, 72, 184, 72, 16, Fur, Change, "jowlleft", "jowlleft_1"},
    {"choose1_jowlright",  "GroupBox10", "Label54", "JowlR",       128, 96, 184, 96, 17, Fur, Change, "jowlright", "jowlright_1"},
    {"choose1_knee",       "GroupBox10", "Label55", "Knee",        128, 120, 184, 120, 18, Fur, Change, "knee",    "knee_1"},
    {"choose1_knuckle",    "GroupBox10", "Label56", "Knuckle",     128, 144, 184, 144, 19, Fur, Change, "knuckle", "knuckle_1"},
    {"choose1_shoulder",   "GroupBox10", "Label57", "Shoulder",    128, 168, 184, 168, 20, Fur, Change, "shoulder", "shoulder_1"},
    {"choose1_sole",       "GroupBox10", "Label58", "Sole",        128, 192, 184, 192, 21, Fur, Change, "sole",    "sole_1"},
    {"choose1_tail13",     "GroupBox10", "Label59", "Tail 1-3",    128, 216, 184, 216, 22, Fur, Change, "tail1-3", "tail13_1"},
    {"choose1_tail46",     "GroupBox10", "Label60", "Tail 4-6",    128, 240, 184, 240, 23, Fur, Change, "tail4-6", "tail46_1"},
    {"choose1_toe1",       "GroupBox10", "Label61", "Toe1",        128, 264, 184, 264, 24, Fur, Change, "toe1",    "toe1_1"},
    {"choose1_toe2",       "GroupBox10", "Label62", "Toe2",        128, 288, 184, 288, 25, Fur, Change, "toe2",    "toe2_1"},
    {"choose1_wrist",      "GroupBox10", "Label63", "Wrist",       128, 312, 184, 312, 26, Fur, Change, "wrist",   "wrist_1"},
}};
// clang-format on

inline constexpr QRgb Purple = 0xff800080;
// Used with Purple for the title labels' text; the catalog uses these two colours only there.
inline constexpr QRgb Navy = 0xff000080;

// The title labels' texts and faces: product name, breed, maker and copyright line.
inline constexpr std::array<TitleCaption, 8> TitleCaptions = {{
    {"Label27", "Furloom", 20, true, false, Purple},
    {"Label33", "Great Dane", 13, true, false, Navy},
    {"Label28", "a litter preview by Loomhouse Studio", 11, false, false, Purple},
    {"Lable26", "(c) 2026 Loomhouse Studio, all pictures and texts reserved", 11, false, true,
     Purple},
    {"Label26", "\"Furloom\"", 20, true, false, Purple},
    {"Label34", "Russian Blue", 13, true, false, Navy},
    {"Label35", "a litter preview by Loomhouse Studio", 11, false, false, Purple},
    {"Label36", "(c) 2026 Loomhouse Studio, all pictures and texts reserved", 11, false, false,
     Purple},
}};

// Names are matched against SelectorGroup names and the page's canvasName; Panel1 must stay last.
inline constexpr std::array<std::string_view, 4> GreatDaneChildren = {"GroupBox1", "GroupBox2",
                                                                      "GroupBox4", "Panel1"};
// The canvas comes first here, and catalog.cpp asserts that Panel2 leads.
inline constexpr std::array<std::string_view, 2> RussianBlueChildren = {"Panel2", "GroupBox10"};

// Each row's position must equal its pageIndex, because selector groups are matched to pages
// through that field; all spans point at the arrays above, declared earlier so that constant
// evaluation can see them.
inline constexpr std::array<BreedPage, 2> BreedPages = {{
    {0,
     "Great Dane",
     "dane",
     "Panel1",
     {8, 8, CanvasWidth, CanvasHeight},
     {65, 21},
     GreatDaneItems,
     GreatDaneChildren,
     std::span(SelectorGroups).first(3),
     GreatDaneSelectors},
    {1,
     "Russian Blue",
     "rb",
     "Panel2",
     {8, 8, CanvasWidth, CanvasHeight},
     {57, 21},
     RussianBlueItems,
     RussianBlueChildren,
     std::span(SelectorGroups).last(1),
     RussianBlueSelectors},
}};

// Lookups by component name; nullptr when the name is not in the catalog.
[[nodiscard]] const CanvasItem* findItem(const BreedPage& page, std::string_view name);
// Searches the whole TitleCaptions table and returns the first match, so it finds a caption
// without needing the page.
[[nodiscard]] const TitleCaption* findCaption(std::string_view label);
// The rank of an item on its canvas, 1 at the bottom; 0 when the name is not there.
[[nodiscard]] int rankOf(const BreedPage& page, std::string_view name);

} // namespace furloom::catalog
