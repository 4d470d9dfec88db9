#include "picturefile.h"

#include "bmpdecoder.h"
#include "bmperrors.h"

#include <QFile>

#include <algorithm>
#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace furloom {
namespace {

class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd(fd) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor() {
        if (fd >= 0)
            ::close(fd);
    }
    [[nodiscard]] int get() const { return fd; }

private:
    int fd;
};

// Reads up to size bytes from offset on; fewer only at the end of the file.
std::size_t readUpTo(int fd, std::uint8_t* into, std::size_t size, std::uint64_t offset) {
    std::size_t done = 0;
    while (done < size) {
        const ssize_t got = ::pread(fd, into + done, size - done, off_t(offset + done));
        if (got == 0)
            break;
        if (got < 0) {
            if (errno == EINTR)
                continue;
            throw EReadError();
        }
        done += std::size_t(got);
    }
    return done;
}

} // namespace

std::span<const std::uint8_t> FileBytes::read(std::uint64_t offset, std::size_t count) {
    if (offset >= fileSize)
        return {};
    count = std::size_t(std::min<std::uint64_t>(count, fileSize - offset));
    if (offset >= bufferAt && offset + count <= bufferAt + held)
        return {buffer.get() + (offset - bufferAt), count};
    const std::size_t wanted =
        held == 0 && offset == 0
            ? std::size_t(std::min<std::uint64_t>(std::max(count, firstRead), fileSize))
            : count;
    if (wanted > capacity) {
        buffer.reset(new std::uint8_t[wanted]);
        capacity = wanted;
    }
    bufferAt = offset;
    held = 0; // a failed read leaves nothing behind
    held = readUpTo(fd, buffer.get(), wanted, offset);
    return {buffer.get(), std::min(count, held)};
}

Bitmap loadBitmapFile(const QString& fileSystemPath, const QString& displayPath, QSize window) {
    // No file system takes a name with a NUL in it; passed on, it would cut the name short.
    if (fileSystemPath.contains(QChar(u'\0')))
        throw EFOpenError(displayPath);
    const QByteArray name = QFile::encodeName(fileSystemPath);
    // O_NONBLOCK: opening a FIFO without a writer must not wait; it is refused below anyway.
    const FileDescriptor file(::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    struct stat status = {};
    if (file.get() < 0 || ::fstat(file.get(), &status) != 0 || !S_ISREG(status.st_mode))
        throw EFOpenError(displayPath);
    FileBytes bytes(file.get(), std::uint64_t(std::max<off_t>(status.st_size, 0)));
    return decodeBmp(bytes, window);
}

} // namespace furloom
