/*
 * Gives each error kind its German message; the base keeps it as a QString for display and as
 * UTF-8 bytes for what().
 */
#include "errors.h"

namespace furloom {

FurloomError::FurloomError(QString message) : text(std::move(message)), utf8(text.toUtf8()) {}

EFOpenError::EFOpenError(const QString& path)
    : FurloomError(QStringLiteral("Datei %1 kann nicht geöffnet werden").arg(path)) {}

EReadError::EReadError() : FurloomError(QStringLiteral("Stream-Read-Fehler")) {}

EInvalidGraphic::EInvalidGraphic() : FurloomError(QStringLiteral("Bitmap ist ungültig")) {}

// An empty system text falls back to the generic message.
EOutOfResources::EOutOfResources(const QString& systemText)
    : FurloomError(systemText.isEmpty() ? QStringLiteral("Systemressourcen erschöpft.")
                                        : systemText) {}

} // namespace furloom
