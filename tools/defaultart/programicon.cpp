/*
 * Draws the 48-pixel program icon with a painter and derives its stored forms from it. encodeIco
 * reuses encodeBmp's palette output for the copy over white, drops the file header, patches the
 * height and image size, appends a 1-bit mask, and puts the icon directory in front.
 */
#include "programicon.h"
#include "byteappend.h"

#include "artkit.h"
#include "bmpwriter.h"

#include <QPainter>

#include <cstdint>

namespace furloom::art {

namespace {

constexpr int Side = 48;
constexpr int FileHeaderSize = 14;

using byteappend::put16;
using byteappend::put32;

// Overwrites the four bytes starting at offset at with value, lowest byte first; those bytes must
// already exist.
void patch32(QByteArray& out, qsizetype at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i)
        out[at + i] = char((value >> (8 * i)) & 0xff);
}

void fillOutlined(QPainter& painter, const QPainterPath& shape, QRgb fill, QRgb line) {
    painter.setPen(QPen(QColor(line), 2));
    painter.setBrush(QColor(fill));
    painter.drawPath(shape);
}

} // namespace

// Later shapes paint over earlier ones: the disc first, then the pad, then the four toes, each
// with a 2-pixel outline.
QImage drawProgramIcon() {
    QImage icon(Side, Side, QImage::Format_ARGB32);
    icon.fill(Qt::transparent);
    QPainter painter(&icon);
    prepareHardPainter(painter);
    fillOutlined(painter, ellipse(23.5, 23.5, 22.5, 22.5), qRgb(120, 138, 160), qRgb(48, 54, 68));
    const QRgb pad = qRgb(212, 172, 110);
    const QRgb padLine = qRgb(86, 58, 34);
    fillOutlined(
        painter,
        smoothOutline(
            {{24, 23}, {32, 27}, {35, 34}, {30, 38}, {24, 36}, {18, 38}, {13, 34}, {16, 27}}),
        pad, padLine);
    fillOutlined(painter, ellipse(11.5, 20, 3.5, 4.5), pad, padLine);
    fillOutlined(painter, ellipse(18.5, 13, 3.5, 5), pad, padLine);
    fillOutlined(painter, ellipse(29.5, 13, 3.5, 5), pad, padLine);
    fillOutlined(painter, ellipse(36.5, 20, 3.5, 4.5), pad, padLine);
    return icon;
}

// A pixel with any alpha above zero keeps its colour and gets full alpha, without blending with
// white; fully transparent pixels stay white.
QImage iconOverWhite(const QImage& icon) {
    QImage opaque(icon.size(), QImage::Format_RGB32);
    opaque.fill(Qt::white);
    for (int y = 0; y < icon.height(); ++y)
        for (int x = 0; x < icon.width(); ++x)
            if (qAlpha(icon.pixel(x, y)) != 0)
                opaque.setPixel(x, y, icon.pixel(x, y) | 0xff000000u);
    return opaque;
}

QByteArray encodeIco(const QImage& icon) {
    // The image inside an icon is a BMP without its file header whose height counts the
    // colour rows and the mask rows together.
    QByteArray image = encodeBmp(iconOverWhite(icon), BmpForm::Palette8).mid(FileHeaderSize);
    const int width = icon.width();
    const int height = icon.height();
    // Mask rows are padded to whole 32-bit words: 48 pixels need 6 bytes, rounded up to 8.
    const int maskStride = ((width + 31) / 32) * 4;
    // The colour rows are what is left after the 40-byte info header and a 256-entry palette of 4
    // bytes each. Offset 8 of that header is its height and offset 20 its image size.
    const qsizetype colourBytes = image.size() - 40 - 4 * 256;
    patch32(image, 8, std::uint32_t(2 * height));
    patch32(image, 20, std::uint32_t(colourBytes + qsizetype(maskStride) * height));
    // Rows run bottom to top, like the colour rows. A set bit marks a transparent pixel, with the
    // leftmost pixel in the high bit, so x = 10 sets 0x20 in byte 1.
    for (int y = height - 1; y >= 0; --y) {
        QByteArray row(maskStride, '\0');
        for (int x = 0; x < width; ++x)
            if (qAlpha(icon.pixel(x, y)) == 0)
                row[x / 8] = char(row[x / 8] | (0x80 >> (x % 8)));
        image.append(row);
    }

    QByteArray out;
    put16(out, 0); // reserved
    put16(out, 1); // icon, not cursor
    put16(out, 1); // one image
    out.append(char(width));
    out.append(char(height));
    out.append('\0'); // 0 colours means 256
    out.append('\0');
    // One colour plane and 8 bits per pixel.
    put16(out, 1);
    put16(out, 8);
    put32(out, std::uint32_t(image.size()));
    // The image starts right after the 6-byte header and the single 16-byte directory entry.
    put32(out, 6 + 16);
    out.append(image);
    return out;
}

} // namespace furloom::art
