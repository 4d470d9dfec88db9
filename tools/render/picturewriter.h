#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QStringList>

namespace furloom::render {

// Where a picture goes and how it is encoded, settled before any rendering.
struct PictureTarget {
    QString path; // absolute; empty for standard output
    QByteArray format;

    [[nodiscard]] bool toStandardOutput() const { return path.isEmpty(); }
};

// The formats this Qt can write, lower case, sorted.
[[nodiscard]] QStringList writableFormats();

// "-" is standard output, in PNG; a file name gives its format by its extension. Throws a
// usage failure listing the writable formats for any other extension.
[[nodiscard]] PictureTarget pictureTarget(const QString& argument);

// Every pixel a square of factor by factor pixels. Throws a failure when that picture would
// be too large to hold.
[[nodiscard]] QImage enlarged(const QImage& picture, int factor);

[[nodiscard]] QByteArray encodePicture(const QImage& picture, const QByteArray& format);

// Through QSaveFile, so a failed run never leaves a half-written picture. Throws a failure
// naming the file.
void writePicture(const QImage& picture, const PictureTarget& target);

} // namespace furloom::render
