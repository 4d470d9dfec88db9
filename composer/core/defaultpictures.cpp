/*
 * Loads a built-in picture from Qt's resource system and decodes it, turning a missing resource or
 * a FurloomError from decoding into std::logic_error naming the path.
 */
#include "defaultpictures.h"

#include "ansitext.h"
#include "bmpdecoder.h"
#include "errors.h"

#include <QResource>

#include <stdexcept>
#include <string>

namespace furloom {

Bitmap defaultPicture(std::string_view slot) {
    const QString path = QStringLiteral(":/defaultart/%1.bmp").arg(fromLatin1(slot));
    const QResource resource(path);
    if (!resource.isValid())
        throw std::logic_error("built-in picture " + path.toStdString() + " is missing");
    // Gives the plain bytes whether or not the resource was stored compressed.
    const QByteArray bytes = resource.uncompressedData();
    try {
        return decodeBmp(byteView(bytes));
    } catch (const FurloomError& error) {
        throw std::logic_error("built-in picture " + path.toStdString() +
                               " does not decode: " + error.message().toStdString());
    }
}

} // namespace furloom
