/*
 * Maps a colour to the name of the nearest row in a fixed table of named colours, comparing both
 * in CIELAB. toLab turns sRGB channels into linear light, then into XYZ scaled by the D65 white,
 * then into L*, a* and b*. squaredDistance gives the squared CIE 1976 difference, which ranks
 * colours just as the distance would, since the square root keeps the order. nearestName scans the
 * whole table and converts every row on each call. codeColourName finds a code's index in a
 * catalog list and names the swatch at that index.
 */
#include "colournames.h"

#include "codecolours.h"

#include <array>
#include <cmath>
#include <limits>

namespace furloom::colournames {

namespace {

// clang-format off
constexpr std::array NamedColours = std::to_array<NamedColour>({
    {"alice blue", 0xF0F8FF},
    {"antique white", 0xFAEBD7},
    {"aquamarine", 0x7FFFD4},
    {"azure", 0xF0FFFF},
    {"beige", 0xF5F5DC},
    {"bisque", 0xFFE4C4},
    {"black", 0x000000},
    {"blanched almond", 0xFFEBCD},
    {"blue", 0x0000FF},
    {"blue violet", 0x8A2BE2},
    {"brown", 0xA52A2A},
    {"burlywood", 0xDEB887},
    {"cadet blue", 0x5F9EA0},
    {"chartreuse", 0x7FFF00},
    {"chocolate", 0xD2691E},
    {"coral", 0xFF7F50},
    {"cornflower blue", 0x6495ED},
    {"cornsilk", 0xFFF8DC},
    {"crimson", 0xDC143C},
    {"cyan", 0x00FFFF},
    {"dark blue", 0x00008B},
    {"dark cyan", 0x008B8B},
    {"dark goldenrod", 0xB8860B},
    {"dark gray", 0xA9A9A9},
    {"dark green", 0x006400},
    {"dark khaki", 0xBDB76B},
    {"dark magenta", 0x8B008B},
    {"dark olive green", 0x556B2F},
    {"dark orange", 0xFF8C00},
    {"dark orchid", 0x9932CC},
    {"dark red", 0x8B0000},
    {"dark salmon", 0xE9967A},
    {"dark sea green", 0x8FBC8F},
    {"dark slate blue", 0x483D8B},
    {"dark slate gray", 0x2F4F4F},
    {"dark turquoise", 0x00CED1},
    {"dark violet", 0x9400D3},
    {"deep pink", 0xFF1493},
    {"deep sky blue", 0x00BFFF},
    {"dim gray", 0x696969},
    {"dodger blue", 0x1E90FF},
    {"firebrick", 0xB22222},
    {"floral white", 0xFFFAF0},
    {"forest green", 0x228B22},
    {"gainsboro", 0xDCDCDC},
    {"ghost white", 0xF8F8FF},
    {"gold", 0xFFD700},
    {"goldenrod", 0xDAA520},
    {"gray", 0x808080},
    {"green", 0x008000},
    {"green yellow", 0xADFF2F},
    {"honeydew", 0xF0FFF0},
    {"hot pink", 0xFF69B4},
    {"indian red", 0xCD5C5C},
    {"indigo", 0x4B0082},
    {"ivory", 0xFFFFF0},
    {"khaki", 0xF0E68C},
    {"lavender", 0xE6E6FA},
    {"lavender blush", 0xFFF0F5},
    {"lawn green", 0x7CFC00},
    {"lemon chiffon", 0xFFFACD},
    {"light blue", 0xADD8E6},
    {"light coral", 0xF08080},
    {"light cyan", 0xE0FFFF},
    {"light goldenrod yellow", 0xFAFAD2},
    {"light gray", 0xD3D3D3},
    {"light green", 0x90EE90},
    {"light pink", 0xFFB6C1},
    {"light salmon", 0xFFA07A},
    {"light sea green", 0x20B2AA},
    {"light sky blue", 0x87CEFA},
    {"light slate gray", 0x778899},
    {"light steel blue", 0xB0C4DE},
    {"light yellow", 0xFFFFE0},
    {"lime", 0x00FF00},
    {"lime green", 0x32CD32},
    {"linen", 0xFAF0E6},
    {"magenta", 0xFF00FF},
    {"maroon", 0x800000},
    {"medium aquamarine", 0x66CDAA},
    {"medium blue", 0x0000CD},
    {"medium orchid", 0xBA55D3},
    {"medium purple", 0x9370DB},
    {"medium sea green", 0x3CB371},
    {"medium slate blue", 0x7B68EE},
    {"medium spring green", 0x00FA9A},
    {"medium turquoise", 0x48D1CC},
    {"medium violet red", 0xC71585},
    {"midnight blue", 0x191970},
    {"mint cream", 0xF5FFFA},
    {"misty rose", 0xFFE4E1},
    {"moccasin", 0xFFE4B5},
    {"navajo white", 0xFFDEAD},
    {"navy", 0x000080},
    {"old lace", 0xFDF5E6},
    {"olive", 0x808000},
    {"olive drab", 0x6B8E23},
    {"orange", 0xFFA500},
    {"orange red", 0xFF4500},
    {"orchid", 0xDA70D6},
    {"pale goldenrod", 0xEEE8AA},
    {"pale green", 0x98FB98},
    {"pale turquoise", 0xAFEEEE},
    {"pale violet red", 0xDB7093},
    {"papaya whip", 0xFFEFD5},
    {"peach puff", 0xFFDAB9},
    {"peru", 0xCD853F},
    {"pink", 0xFFC0CB},
    {"plum", 0xDDA0DD},
    {"powder blue", 0xB0E0E6},
    {"purple", 0x800080},
    {"rebecca purple", 0x663399},
    {"red", 0xFF0000},
    {"rosy brown", 0xBC8F8F},
    {"royal blue", 0x4169E1},
    {"saddle brown", 0x8B4513},
    {"salmon", 0xFA8072},
    {"sandy brown", 0xF4A460},
    {"sea green", 0x2E8B57},
    {"seashell", 0xFFF5EE},
    {"sienna", 0xA0522D},
    {"silver", 0xC0C0C0},
    {"sky blue", 0x87CEEB},
    {"slate blue", 0x6A5ACD},
    {"slate gray", 0x708090},
    {"snow", 0xFFFAFA},
    {"spring green", 0x00FF7F},
    {"steel blue", 0x4682B4},
    {"tan", 0xD2B48C},
    {"teal", 0x008080},
    {"thistle", 0xD8BFD8},
    {"tomato", 0xFF6347},
    {"turquoise", 0x40E0D0},
    {"violet", 0xEE82EE},
    {"wheat", 0xF5DEB3},
    {"white", 0xFFFFFF},
    {"white smoke", 0xF5F5F5},
    {"yellow", 0xFFFF00},
    {"yellow green", 0x9ACD32},
});
// clang-format on

struct Lab {
    // L runs from 0 for black to 100 for white; a and b are 0 for every grey.
    double l = 0, a = 0, b = 0;
};

// sRGB (IEC 61966-2-1) to CIELAB under D65.
Lab toLab(QRgb colour) {
    // Undoes the sRGB transfer curve: a straight segment below the threshold, a 2.4 power above
    // it, so channel 0 gives 0 and channel 255 gives 1.
    const auto linear = [](int channel) {
        const double c = channel / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    const double r = linear(qRed(colour));
    const double g = linear(qGreen(colour));
    const double b = linear(qBlue(colour));
    // X and Z are divided by the white point's X and Z, and Y's white is already 1, so white gives
    // about 1 in each: x = 0.9505 / 0.95047 ≈ 1.00003.
    const double x = (0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.95047;
    const double y = 0.2126 * r + 0.7152 * g + 0.0722 * b;
    const double z = (0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.08883;
    // A cube root above (6/29)³ and a straight line below it, which meet there and keep the slope
    // finite near 0; f(0) = 4/29.
    const auto f = [](double t) {
        constexpr double Delta = 6.0 / 29.0;
        return t > Delta * Delta * Delta ? std::cbrt(t) : t / (3 * Delta * Delta) + 4.0 / 29.0;
    };
    // Black gives f = 4/29 everywhere, so L = 116·4/29 − 16 = 0 and a = b = 0; white gives f ≈ 1,
    // so L ≈ 100.
    return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

double squaredDistance(const Lab& one, const Lab& other) {
    return (one.l - other.l) * (one.l - other.l) + (one.a - other.a) * (one.a - other.a) +
           (one.b - other.b) * (one.b - other.b);
}

} // namespace

std::span<const NamedColour> namedColours() {
    return NamedColours;
}

QString nearestName(QRgb colour) {
    const Lab wanted = toLab(colour);
    std::string_view best;
    // Starting at infinity lets the first row always win, so best is set, because the table has
    // rows.
    double bestDistance = std::numeric_limits<double>::infinity();
    for (const NamedColour& named : NamedColours) {
        const double distance = squaredDistance(wanted, toLab(named.colour));
        // Strict comparison: on a tie the earlier row in the table keeps the name.
        if (distance < bestDistance) {
            bestDistance = distance;
            best = named.name;
        }
    }
    // The table's names are plain ASCII, so reading them as Latin-1 gives the same text.
    return QString::fromLatin1(best.data(), qsizetype(best.size()));
}

// A linear search in which the first equal code wins; the result is an empty QString when no code
// matches.
QString codeColourName(catalog::CodeList list, QStringView code) {
    const auto codes = catalog::codes(list);
    for (std::size_t i = 0; i < codes.size(); ++i)
        if (code == QLatin1String(codes[i].data(), qsizetype(codes[i].size())))
            return nearestName(catalog::swatches(list)[i].colour);
    return {};
}

} // namespace furloom::colournames
