#pragma once

#include "catalog.h"

#include <QRgb>
#include <QString>

#include <span>

#include <string_view>

// Names for colours, so that a code can be heard as well as seen: the nearest of the CSS
// named colours (CSS Color Module Level 4) by distance in CIELAB (D65, CIE 1976), spoken as
// words ("dark slate gray"). Where CSS gives one colour two names (aqua and cyan, fuchsia and
// magenta, gray and grey), one of them is kept.
namespace furloom::colournames {

struct NamedColour {
    std::string_view name; // the CSS keyword with a space between its words
    QRgb colour = 0;
};

// The table the names come from, one row per colour.
[[nodiscard]] std::span<const NamedColour> namedColours();

// The name of the named colour nearest to a colour; its alpha is ignored.
[[nodiscard]] QString nearestName(QRgb colour);

// The name of the colour a code of a list stands for; empty for a text that is not one of the
// list's codes.
[[nodiscard]] QString codeColourName(catalog::CodeList list, QStringView code);

} // namespace furloom::colournames
