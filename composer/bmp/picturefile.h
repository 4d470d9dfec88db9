#pragma once

#include "bitmap.h"

#include <QString>

namespace furloom {

// Reads the BMP file at fileSystemPath read-only and decodes it. Only regular files are read;
// anything else (missing, directory, pipe, device) fails with EFOpenError naming displayPath,
// without blocking. Decoding errors pass on as EReadError or EInvalidGraphic.
[[nodiscard]] Bitmap loadBitmapFile(const QString& fileSystemPath, const QString& displayPath);

} // namespace furloom
