#pragma once

#include "bmpwriter.h"
#include "catalog.h"

#include <QImage>
#include <QString>

#include <string_view>
#include <vector>

// Sample body-part files: every file that the choice lists can name, each the part's default
// picture in the colour of its code.
namespace furloom::bodyparts {

struct BodyPartFile {
    const catalog::BreedPage* page = nullptr;
    const catalog::SelectorRow* selector = nullptr;
    std::string_view code;
    QString fileName; // "<prefix>_<partKey><code>.bmp"
    BmpForm form = BmpForm::Rgb24;
};

// All of them, page by page, each page's selectors in screen order and each selector's codes
// in list order. The forms take turns along that order, so that every form occurs for every
// kind of part.
[[nodiscard]] std::vector<BodyPartFile> allBodyPartFiles();

// The picture in another colour. The most frequent non-white colour of the picture becomes the
// colour itself and every other non-white pixel the colour scaled by its luminance relative to
// that one, so shading and dark outlines survive. Channels are capped at 254: pure white stays
// the background's alone.
[[nodiscard]] QImage recolour(const QImage& picture, QRgb colour);

// The file's bytes, made from the slot's default picture. For the 16-bit form the colours are
// first put on 5-bit levels, at most 30 for anything but white, so that the background alone
// stores as 0x7FFF.
[[nodiscard]] QByteArray encodeBodyPart(const BodyPartFile& file, const QImage& defaultPicture);

// The default picture of a slot from the resources, as RGB32. Throws std::logic_error when the
// build lacks it.
[[nodiscard]] QImage loadDefaultPicture(std::string_view slot);

struct WriteCount {
    int written = 0;
    int kept = 0; // already there, left as they were
};

// Writes every file into outDir/bodyparts, creating the folder. A name that exists already,
// even as a dangling link, is never overwritten. Throws std::runtime_error when a file cannot
// be written.
WriteCount writeBodyParts(const QString& outDir);

} // namespace furloom::bodyparts
