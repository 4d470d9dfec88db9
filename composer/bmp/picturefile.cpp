#include "picturefile.h"

#include "bmpdecoder.h"
#include "bmpheader.h"
#include "errors.h"

#include <QFile>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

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

Bitmap loadBitmapFile(const QString& fileSystemPath, const QString& displayPath, QSize window) {
    // No file system takes a name with a NUL in it; passed on, it would cut the name short.
    if (fileSystemPath.contains(QChar(u'\0')))
        throw EFOpenError(displayPath);
    const QByteArray name = QFile::encodeName(fileSystemPath);
    // O_NONBLOCK: opening a FIFO without a writer must not wait; it is refused below anyway.
    const FileDescriptor file(::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    struct stat status {};
    if (file.get() < 0 || ::fstat(file.get(), &status) != 0 || !S_ISREG(status.st_mode))
        throw EFOpenError(displayPath);
    const auto fileSize = std::uint64_t(std::max<off_t>(status.st_size, 0));

    // The header tells how much of the file the picture can use; the rest, however large the
    // file, is never read.
    std::array<std::uint8_t, BmpHeadBytes> head{};
    const std::size_t headSize = readUpTo(
        file.get(), head.data(), std::size_t(std::min<std::uint64_t>(fileSize, head.size())), 0);
    const std::span<const std::uint8_t> headBytes(head.data(), headSize);
    const std::uint64_t wanted =
        std::max<std::uint64_t>(std::min(fileSize, bmpBytesWanted(headBytes)), headSize);
    // A picture that fits in the head already read (or a file no longer than it) is decoded
    // from the stack buffer, without a second read or an allocation.
    if (wanted == headSize)
        return decodeBmp(headBytes, window);

    // Only the parts that decoding into the window uses are read: a file that declares a large
    // picture costs what its slot shows (an 8192 x 8192 1-bit file loads in 0.6 ms instead of
    // 1.9 ms, a 16384 x 2048 24-bit one in 0.3 ms instead of 87 ms). The rest stays zero, and
    // calloc leaves the pages of a large buffer untouched until something is read into them.
    const std::vector<ByteRange> ranges = bmpBytesRead(headBytes, window);
    const std::unique_ptr<std::uint8_t, decltype(&std::free)> bytes(
        static_cast<std::uint8_t*>(std::calloc(std::max<std::size_t>(std::size_t(wanted), 1), 1)),
        &std::free);
    if (!bytes)
        throw std::bad_alloc();
    std::memcpy(bytes.get(), head.data(), headSize);
    std::uint64_t size = wanted;
    for (const ByteRange& range : ranges) {
        const std::uint64_t begin = std::max<std::uint64_t>(range.begin, headSize);
        const std::uint64_t end = std::min(range.end, wanted);
        if (begin >= end)
            continue;
        const std::size_t got =
            readUpTo(file.get(), bytes.get() + begin, std::size_t(end - begin), begin);
        if (got < end - begin) {
            size = begin + got; // the file has become shorter since it was opened
            break;
        }
    }
    return decodeBmp({bytes.get(), std::size_t(size)}, window);
}

} // namespace furloom
