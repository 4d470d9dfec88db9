/*
 * Builds error objects that keep a UTF-8 copy of the message for what(), giving a fixed text when
 * none is given.
 */
#include "errors.h"

namespace furloom {

FurloomError::FurloomError(QString message) : text(std::move(message)), utf8(text.toUtf8()) {}

EOutOfResources::EOutOfResources(const QString& systemText)
    : FurloomError(systemText.isEmpty() ? QStringLiteral("Systemressourcen erschöpft.")
                                        : systemText) {}

} // namespace furloom
