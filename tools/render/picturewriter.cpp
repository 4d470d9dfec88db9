/*
 * Turns a rendered picture into bytes and puts them in a file or on standard output. pictureTarget
 * settles the path and format from the -o argument, so a bad extension is refused before anything
 * is drawn. enlarged scales the finished picture by a whole factor, encodePicture picks an encoder
 * by format, and writePicture encodes first and then writes the bytes in one piece.
 */
#include "picturewriter.h"

#include "bmpwriter.h"
#include "pngencoder.h"
#include "renderfailure.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageWriter>
#include <QSaveFile>

namespace furloom::render {

// Sorted so the usage message lists the formats in order; duplicates are removed after
// lower-casing, since two names that differ only in case become one.
QStringList writableFormats() {
    QStringList formats;
    for (const QByteArray& format : QImageWriter::supportedImageFormats())
        formats << QString::fromLatin1(format).toLower();
    formats.sort();
    formats.removeDuplicates();
    return formats;
}

// The path is made absolute against the current directory at this moment, so a later change of
// folder (-C) does not move the output; "tile.PNG" gives the format "png".
PictureTarget pictureTarget(const QString& argument) {
    if (argument == QLatin1String("-"))
        return {QString(), QByteArrayLiteral("png")};
    const QString extension = QFileInfo(argument).suffix().toLower();
    if (!writableFormats().contains(extension))
        failUsage(QStringLiteral("cannot write '%1': the file name must end in one of .%2")
                      .arg(argument, writableFormats().join(QStringLiteral(", ."))));
    return {QDir::current().absoluteFilePath(argument), extension.toLatin1()};
}

// A factor of 1 returns the picture untouched; at 3, a 100 x 80 picture becomes 300 x 240.
QImage enlarged(const QImage& picture, int factor) {
    if (factor == 1)
        return picture;
    // At a whole factor, Qt's fast transformation is exact pixel repetition.
    const QImage result =
        picture.scaled(picture.size() * factor, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    // A null result means Qt could not hold the picture; the sizes are widened to 64 bits so the
    // message itself cannot overflow.
    if (result.isNull())
        fail(QStringLiteral("a picture of %1 x %2 pixels is too large to make")
                 .arg(picture.width() * qint64(factor))
                 .arg(picture.height() * qint64(factor)));
    return result;
}

QByteArray encodePicture(const QImage& picture, const QByteArray& format) {
    // The body-part files' own form: 24 bits, rows bottom-up, as the window reads them.
    if (format == "bmp")
        return encodeBmp(picture, BmpForm::Rgb24);
    // PNG goes through encodeFastPng, which writes no alpha channel.
    if (format == "png")
        return encodeFastPng(picture);
    // Any other format is written by Qt into memory, so an encoding failure throws before the
    // destination is touched.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    if (!writer.write(picture))
        fail(QStringLiteral("cannot encode the picture as %1: %2")
                 .arg(QString::fromLatin1(format), writer.errorString()));
    return bytes;
}

void writePicture(const QImage& picture, const PictureTarget& target) {
    // Encoding comes first, so a format failure never opens standard output or the file.
    const QByteArray bytes = encodePicture(picture, target.format);
    if (target.toStandardOutput()) {
        QFile out;
        if (!out.open(stdout, QIODevice::WriteOnly) || out.write(bytes) != bytes.size() ||
            !out.flush())
            fail(QStringLiteral("cannot write to standard output: %1").arg(out.errorString()));
        return;
    }
    // Complete or not at all: a failed run never leaves a half-written picture.
    QSaveFile file(target.path);
    // Only commit puts the new file in place; a failure at any step leaves the old file, or none,
    // where the target points.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        fail(QStringLiteral("cannot write %1: %2").arg(target.path, file.errorString()));
}

} // namespace furloom::render
