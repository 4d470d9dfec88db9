/*
 * Each memo's lines are joined with line breaks when shown, so every entry is a hard break, and
 * the box may also wrap a long entry. An array's bound is its line count: an extra initialiser
 * fails to compile, while a missing one becomes a blank line. Adjacent literals form one entry, as
 * in Memo4's first line. Formatting is switched off around Memo3 so its short lines stay as
 * stored.
 */
#pragma once

#include <array>
#include <string_view>

// The fixed texts of the reference pages, one entry per stored line. Trailing spaces are part of
// the lines.
namespace furloom::texts {

// Each empty entry is one blank line, so two in a row leave a double gap.
inline constexpr std::array<std::string_view, 9> Memo1 = {
    "Furloom was written and drawn by Loomhouse Studio,",
    "a small workshop for breeders' tools.",
    "Please do not pass this programme off as your own work.",
    "",
    "",
    "E-mail: hello@loomhouse.invalid",
    "Web: https://loomhouse.invalid/furloom",
    "",
    "All pictures and texts of this programme remain the property of Loomhouse Studio.",
};

// Short entries such as the second one end a line early, whatever the box's width.
inline constexpr std::array<std::string_view, 10> Memo2 = {
    "This programme was written as a useful help for hexers and ",
    "people ",
    "with good ideas for new litters.",
    "",
    "If you have any suggestions, or tips how to make this",
    "programme better, feel free to email us (see author ",
    "information).",
    "",
    "You can also contact us if you want to help to make a next ",
    "version.",
};

// clang-format off
inline constexpr std::array<std::string_view, 8> Memo3 = {
    "At the moment we don't have any ",
    "possibilities or functions to ",
    "save the picture or the numbers.",
    "",
    "But you can use a graphic ",
    "programme like GIMP and ",
    "make with it a so-called ",
    "screenshot.",
};
// clang-format on

inline constexpr std::array<std::string_view, 7> Memo4 = {
    "Many thanks to everyone who helped with this programme by making graphics or other "
    "material for it!",
    "",
    "",
    "Special thanks go to Ilse Marwood,",
    "who made all the pictures of the Russian Blue.",
    "Please have a look at her web site:",
    "https://marwood-cattery.invalid",
};

} // namespace furloom::texts
