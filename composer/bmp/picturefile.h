#pragma once

#include "bitmap.h"
#include "bmpdecoder.h"

#include <QSize>
#include <QString>

namespace furloom {

// Reads the BMP file at fileSystemPath read-only and decodes the part of it that window shows
// (see decodeBmp). Only regular files are read; anything else (missing, directory, pipe,
// device, a name with a NUL) fails with EFOpenError naming displayPath, without blocking.
// Decoding errors pass on as EReadError or EInvalidGraphic.
[[nodiscard]] Bitmap loadBitmapFile(const QString& fileSystemPath, const QString& displayPath,
                                    QSize window = WholePicture);

} // namespace furloom
