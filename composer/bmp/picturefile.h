#pragma once

#include "bitmap.h"
#include "bmpdecoder.h"
#include "bmpsource.h"

#include <QSize>
#include <QString>

#include <cstdint>
#include <memory>

namespace furloom {

// The bytes of an open file, read as the decoder asks for them. The first read takes in
// firstRead bytes of the start of the file, by default all of any body-part picture (the
// largest is 56 KB); later ones read what they ask for, so a file costs what its picture uses
// of it, however large it is.
class FileBytes final : public BmpSource {
public:
    // size: the file's size when it was opened. A file that has shrunk since gives fewer bytes.
    FileBytes(int fd, std::uint64_t size, std::size_t firstRead = 64 * 1024)
        : fd(fd), fileSize(size), firstRead(firstRead) {}

    [[nodiscard]] std::uint64_t size() const override { return fileSize; }
    [[nodiscard]] std::span<const std::uint8_t> read(std::uint64_t offset,
                                                     std::size_t count) override;

private:
    int fd;
    std::uint64_t fileSize;
    std::size_t firstRead;
    std::unique_ptr<std::uint8_t[]> buffer;
    std::size_t capacity = 0;
    std::uint64_t bufferAt = 0; // the file offset of buffer[0]
    std::size_t held = 0;       // bytes of the file in buffer
};

// Reads the BMP file at fileSystemPath read-only and decodes the part of it that window shows
// (see decodeBmp). Only regular files are read; anything else (missing, directory, pipe,
// device, a name with a NUL) fails with EFOpenError naming displayPath, without blocking.
// Decoding errors pass on as EReadError or EInvalidGraphic.
[[nodiscard]] Bitmap loadBitmapFile(const QString& fileSystemPath, const QString& displayPath,
                                    QSize window = WholePicture);

} // namespace furloom
