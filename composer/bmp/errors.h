#pragma once

#include <QString>

#include <exception>

namespace furloom {

// The error kinds a load or a paint can raise. Their messages are fixed German texts, shown
// verbatim in the error box.
class FurloomError : public std::exception {
public:
    explicit FurloomError(QString message);
    [[nodiscard]] const QString& message() const noexcept { return text; }
    [[nodiscard]] const char* what() const noexcept override { return utf8.constData(); }

private:
    QString text;
    QByteArray utf8;
};

// The file cannot be opened for reading; the path is shown exactly as the caller composed it.
class EFOpenError : public FurloomError {
public:
    explicit EFOpenError(const QString& path);
};

// The file ends before its header, colour table or colour masks are complete.
class EReadError : public FurloomError {
public:
    EReadError();
};

// The bytes are not a bitmap we can make: wrong signature, planes, header or limits.
class EInvalidGraphic : public FurloomError {
public:
    EInvalidGraphic();
};

// There is no kind for "the system refused to make the bitmap, with an error code": here the
// decoder makes every bitmap itself, in memory it allocates, so no system call with an error
// code is involved. A picture too large to make is refused by the decoder's limits
// (EInvalidGraphic) and a failed allocation of drawing surfaces by EOutOfResources.

// A drawing resource could not be made.
class EOutOfResources : public FurloomError {
public:
    explicit EOutOfResources(const QString& systemText = {});
};

} // namespace furloom
