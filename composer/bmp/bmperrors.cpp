/*
 * Sets the fixed German messages of the picture-file errors; the open error inserts the path it is
 * given.
 */
#include "bmperrors.h"

namespace furloom {

EFOpenError::EFOpenError(const QString& path)
    : FurloomError(QStringLiteral("Datei %1 kann nicht geöffnet werden").arg(path)) {}

EReadError::EReadError() : FurloomError(QStringLiteral("Stream-Read-Fehler")) {}

EInvalidGraphic::EInvalidGraphic() : FurloomError(QStringLiteral("Bitmap ist ungültig")) {}

} // namespace furloom
