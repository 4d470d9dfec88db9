#pragma once

#include <QString>

#include <exception>

namespace furloom {

// The error kinds a load or a paint can raise. Their messages are the texts users of the
// original tool know, German included, and are shown verbatim in the error box.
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

// The operating system refused a request and gave an error code.
class EWin32Error : public FurloomError {
public:
    EWin32Error(int code, const QString& systemText);
};

// A drawing resource could not be made.
class EOutOfResources : public FurloomError {
public:
    explicit EOutOfResources(const QString& systemText = {});
};

} // namespace furloom
