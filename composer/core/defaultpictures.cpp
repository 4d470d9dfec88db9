#include "defaultpictures.h"

#include "ansitext.h"
#include "bmpdecoder.h"
#include "errors.h"

#include <QFile>

#include <span>
#include <stdexcept>
#include <string>

namespace furloom {

Bitmap defaultPicture(std::string_view slot) {
    const QString path = QStringLiteral(":/defaultart/%1.bmp").arg(fromAnsi(slot));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::logic_error("built-in picture " + path.toStdString() + " is missing");
    const QByteArray bytes = file.readAll();
    try {
        return decodeBmp(byteView(bytes));
    } catch (const FurloomError& error) {
        throw std::logic_error("built-in picture " + path.toStdString() +
                               " does not decode: " + error.message().toStdString());
    }
}

} // namespace furloom
