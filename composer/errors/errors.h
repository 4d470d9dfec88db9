#pragma once

#include <QString>

#include <exception>

namespace furloom {

// The errors the program reports. Their messages are fixed German texts, shown verbatim in the
// error box.
class FurloomError : public std::exception {
public:
    explicit FurloomError(QString message);
    [[nodiscard]] const QString& message() const noexcept { return text; }
    [[nodiscard]] const char* what() const noexcept override { return utf8.constData(); }

private:
    QString text;
    QByteArray utf8;
};

// A drawing resource could not be made.
class EOutOfResources : public FurloomError {
public:
    explicit EOutOfResources(const QString& systemText = {});
};

} // namespace furloom
