#include "defaultpictures.h"

#include "ansitext.h"
#include "bmpdecoder.h"
#include "errors.h"

#include <QResource>

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>

namespace furloom {

Bitmap defaultPicture(std::string_view slot) {
    const QString path = QStringLiteral(":/defaultart/%1.bmp").arg(fromAnsi(slot));
    const QResource resource(path);
    if (!resource.isValid())
        throw std::logic_error("built-in picture " + path.toStdString() + " is missing");
    // Uncompressed resources are read where they lie; anything else is unpacked first.
    const QByteArray unpacked = resource.compressionAlgorithm() == QResource::NoCompression
                                    ? QByteArray()
                                    : resource.uncompressedData();
    const std::span<const std::uint8_t> bytes =
        unpacked.isNull() ? std::span(resource.data(), std::size_t(resource.size()))
                          : byteView(unpacked);
    try {
        return decodeBmp(bytes);
    } catch (const FurloomError& error) {
        throw std::logic_error("built-in picture " + path.toStdString() +
                               " does not decode: " + error.message().toStdString());
    }
}

} // namespace furloom
