#include "picturewriter.h"

#include "bmpwriter.h"
#include "pngencoder.h"
#include "renderfailure.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageWriter>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

namespace furloom::render {

QString PictureTarget::shownName() const {
    return toStandardOutput() ? QStringLiteral("standard output") : path;
}

QStringList writableFormats() {
    QStringList formats;
    for (const QByteArray& format : QImageWriter::supportedImageFormats())
        formats << QString::fromLatin1(format).toLower();
    formats.sort();
    formats.removeDuplicates();
    return formats;
}

PictureTarget pictureTarget(const QString& argument) {
    if (argument == QLatin1String("-"))
        return {QString(), QByteArrayLiteral("png")};
    const QString extension = QFileInfo(argument).suffix().toLower();
    if (!writableFormats().contains(extension))
        failUsage(QStringLiteral("cannot write '%1': the file name must end in one of .%2")
                      .arg(argument, writableFormats().join(QStringLiteral(", ."))));
    return {QDir::current().absoluteFilePath(argument), extension.toLatin1()};
}

QImage enlarged(const QImage& picture, int factor) {
    if (factor == 1)
        return picture;
    // At a whole factor, Qt's fast transformation is exact pixel repetition.
    const QImage result =
        picture.scaled(picture.size() * factor, Qt::IgnoreAspectRatio, Qt::FastTransformation);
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
    if (format == "png")
        return encodeFastPng(picture);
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
    const QByteArray bytes = encodePicture(picture, target.format);
    if (target.toStandardOutput()) {
        QFile out;
        if (!out.open(stdout, QIODevice::WriteOnly) || out.write(bytes) != bytes.size() ||
            !out.flush())
            fail(QStringLiteral("cannot write to standard output: %1").arg(out.errorString()));
        return;
    }
    // Written under a temporary name beside the target and renamed over it when complete:
    // never a half-written picture. Unlike QSaveFile this does not wait for the disk at every
    // picture, which would make a batch of previews wait a hundred times.
    static int written = 0;
    const QByteArray path = QFile::encodeName(target.path);
    const QByteArray temporary =
        path + ".part" + QByteArray::number(::getpid()) + '-' + QByteArray::number(++written);
    // 0666: the permissions a new file gets under the user's umask, as with any other program.
    const int fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    int error = fd < 0 ? errno : 0;
    for (qsizetype done = 0; error == 0 && done < bytes.size();) {
        const ssize_t step =
            ::write(fd, bytes.constData() + done, std::size_t(bytes.size() - done));
        if (step > 0)
            done += step;
        else if (step == 0 || errno != EINTR)
            error = step == 0 ? EIO : errno;
    }
    if (fd >= 0 && ::close(fd) != 0 && error == 0)
        error = errno;
    if (error == 0 && ::rename(temporary.constData(), path.constData()) != 0)
        error = errno;
    if (error == 0)
        return;
    if (fd >= 0)
        ::unlink(temporary.constData());
    fail(QStringLiteral("cannot write %1: %2")
             .arg(target.path, QString::fromLocal8Bit(std::strerror(error))));
}

} // namespace furloom::render
