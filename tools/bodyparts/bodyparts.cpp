/*
 * Builds the sample body-part bitmaps. allBodyPartFiles walks the catalog's pages, selectors and
 * codes into a flat list, and gives each entry a BMP form in rotation. writeBodyParts goes through
 * that list and skips any name already on disk. For each remaining file, the slot's default
 * picture is loaded once and cached, then recoloured to the code's colour. Recolouring scales by
 * luminance relative to the picture's most common non-white colour. The result is snapped to 5-bit
 * levels when the form is Rgb16, then handed to encodeBmp. Pure white is kept out of every
 * recoloured pixel so that it marks the background alone.
 */
#include "bodyparts.h"

#include "ansitext.h"
#include "codecolours.h"
#include "defaultpictures.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string>
#include <unordered_map>

namespace furloom::bodyparts {

namespace {

// Compared as a whole QRgb value. Pictures are converted to RGB32 first, where alpha reads as
// 0xff, so only opaque pure white matches.
constexpr QRgb White = 0xffffffff;
// Handed out by position in the whole list: file 0 gets Rgb24, 1 Palette8, 2 Rle8, 3 Rgb16, and
// file 4 starts over with Rgb24.
constexpr std::array<BmpForm, 4> FormCycle = {BmpForm::Rgb24, BmpForm::Palette8, BmpForm::Rle8,
                                              BmpForm::Rgb16};

// Luminance in thousandths (Rec. 601 weights), kept integral so that output is repeatable.
int luminance(QRgb c) {
    // Runs from 0 for black to 255000 for white, since the three weights sum to 1000.
    return 299 * qRed(c) + 587 * qGreen(c) + 114 * qBlue(c);
}

// Counts each non-white pixel value and returns White when there is none. Scan lines are read as
// QRgb, so the picture must already be 32-bit.
QRgb dominantColour(const QImage& picture) {
    std::unordered_map<QRgb, int> counts;
    for (int y = 0; y < picture.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        for (int x = 0; x < picture.width(); ++x)
            if (line[x] != White)
                ++counts[line[x]];
    }
    QRgb best = White;
    int bestCount = 0;
    for (const auto& [colour, count] : counts)
        if (count > bestCount || (count == bestCount && colour < best)) {
            best = colour;
            bestCount = count;
        }
    return best;
}

// The 16-bit form keeps 32 levels per channel; the top one is left to the white background.
int onFiveBits(int value) {
    // Example: 255 gives level 31, which is held to 30 and reads back as 247; 200 gives level 24
    // and reads back as 197.
    return fromFiveBitLevel(std::min(30, fiveBitLevel(value)));
}

QImage onFiveBitLevels(const QImage& picture) {
    QImage out = picture.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < out.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x)
            if (line[x] != White)
                line[x] = qRgb(onFiveBits(qRed(line[x])), onFiveBits(qGreen(line[x])),
                               onFiveBits(qBlue(line[x])));
    }
    return out;
}

} // namespace

std::vector<BodyPartFile> allBodyPartFiles() {
    std::vector<BodyPartFile> files;
    for (const catalog::BreedPage& page : catalog::BreedPages)
        for (const catalog::SelectorRow& selector : page.selectors)
            for (std::string_view code : catalog::codes(selector.choices)) {
                // files.size() is the running index over every page, so the rotation carries on
                // across selectors instead of restarting at each one.
                const BmpForm form = FormCycle[files.size() % FormCycle.size()];
                files.push_back({&page, &selector, code,
                                 fromLatin1(page.breedPrefix) + u'_' +
                                     fromLatin1(selector.partKey) + fromLatin1(code) +
                                     QStringLiteral(".bmp"),
                                 form});
            }
    return files;
}

QImage recolour(const QImage& picture, QRgb colour) {
    QImage out = picture.convertToFormat(QImage::Format_RGB32);
    // The dominant colour's luminance is the reference; max(1, …) keeps the division defined when
    // that colour is black. An all-white picture has no pixels to change.
    const int reference = std::max(1, luminance(dominantColour(out)));
    // Rounds channel * lum / reference. A pixel as bright as the reference takes the channel
    // exactly, and one half as bright takes half, so 200 becomes 100. Brighter pixels may go above
    // the channel but stop at 254.
    auto scaled = [reference](int channel, int lum) {
        return std::min(254, (channel * lum + reference / 2) / reference);
    };
    // Each distinct source colour is mapped once; later pixels of that colour reuse the stored
    // result.
    QHash<QRgb, QRgb> mapped;
    for (int y = 0; y < out.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            if (line[x] == White)
                continue;
            auto found = mapped.constFind(line[x]);
            if (found == mapped.constEnd()) {
                const int lum = luminance(line[x]);
                found = mapped.insert(line[x],
                                      qRgb(scaled(qRed(colour), lum), scaled(qGreen(colour), lum),
                                           scaled(qBlue(colour), lum)));
            }
            line[x] = *found;
        }
    }
    return out;
}

QByteArray encodeBodyPart(const BodyPartFile& file, const QImage& defaultPicture) {
    QImage picture =
        recolour(defaultPicture, catalog::codeColour(file.selector->choices, file.code));
    // This runs after recolouring, so the levels apply to the final colours.
    if (file.form == BmpForm::Rgb16)
        picture = onFiveBitLevels(picture);
    return encodeBmp(picture, file.form);
}

QImage loadDefaultPicture(std::string_view slot) {
    return defaultPicture(slot).pixels.convertToFormat(QImage::Format_RGB32);
}

WriteCount writeBodyParts(const QString& outDir) {
    const QDir folder(QDir(outDir).filePath(QStringLiteral("bodyparts")));
    if (!QDir().mkpath(folder.path()))
        throw std::runtime_error("cannot create " + folder.path().toStdString());
    // Pictures are cached per slot and loaded only when some file of that slot is actually
    // written, so a run that keeps every file loads none.
    std::unordered_map<std::string_view, QImage> defaults;
    WriteCount count;
    for (const BodyPartFile& file : allBodyPartFiles()) {
        const QFileInfo existing(folder.filePath(file.fileName));
        // exists() follows links, so a dangling link reports false; isSymLink catches that case
        // and the name is left alone.
        if (existing.exists() || existing.isSymLink()) {
            ++count.kept;
            continue;
        }
        auto found = defaults.find(file.selector->slot);
        if (found == defaults.end())
            found = defaults.emplace(file.selector->slot, loadDefaultPicture(file.selector->slot))
                        .first;
        const QByteArray bytes = encodeBodyPart(file, found->second);
        // NewOnly: a file that appeared since the look above is not overwritten either.
        QFile out(existing.filePath());
        // A short write counts as failure. The exception ends the run, and files written before it
        // stay in place.
        if (!out.open(QIODevice::WriteOnly | QIODevice::NewOnly) ||
            out.write(bytes) != bytes.size())
            throw std::runtime_error("cannot write " + out.fileName().toStdString());
        ++count.written;
    }
    return count;
}

} // namespace furloom::bodyparts
