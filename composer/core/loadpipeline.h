#pragma once

#include "bitmap.h"
#include "bmpdecoder.h"

#include <QSize>
#include <QString>

namespace furloom {

// The shared state that turns a selector's text into a body-part picture. Handlers set
// PartKey and ChoiceText, then run LoadPartPicture; on success ScratchPicture holds the
// new picture, on failure the error passes on and ScratchPicture is unchanged.
class LoadPipeline {
public:
    // The window's one-time set-up: an empty ScratchPicture and the ".bmp" extension.
    void setUp();

    // Only the top-left part of the picture of at most shown's size is decoded and kept in
    // ScratchPicture: all that the slot it is meant for can show.
    void LoadPartPicture(int pageIndex, QSize shown = WholePicture);

    // PartPath as composed, with a backslash after the folder name; this is also the text of
    // the open-failure message.
    [[nodiscard]] QString partPath() const;

    QString PictureExtension;
    QString PartKey;
    QString ChoiceText;
    QString BreedPrefix;
    QString PartStem;
    Bitmap ScratchPicture;
};

// Turns a composed PartPath into the path to open here: the program's own separator becomes
// "/". A backslash typed into a selector is part of the file name, as on any Linux file.
[[nodiscard]] QString fileSystemPath(const QString& partPath);

inline constexpr auto PartFolder = "bodyparts";

} // namespace furloom
