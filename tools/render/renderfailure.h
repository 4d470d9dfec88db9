#pragma once

#include <QString>

namespace furloom::render {

// Exit statuses: 1 when reading or writing a file failed, 2 when the request itself is wrong.
inline constexpr int FailedStatus = 1;
inline constexpr int UsageStatus = 2;

// Ends a run, or one line of a batch. The message has no program prefix yet.
struct RenderFailure {
    QString message;
    int exitStatus = FailedStatus;
};

[[noreturn]] inline void failUsage(const QString& message) {
    throw RenderFailure{message, UsageStatus};
}

[[noreturn]] inline void fail(const QString& message) {
    throw RenderFailure{message, FailedStatus};
}

// "ORIGIN: message", or the message alone when there is no origin.
[[nodiscard]] inline QString located(const QString& origin, const QString& message) {
    return origin.isEmpty() ? message : origin + QStringLiteral(": ") + message;
}

// Every line of the message on standard error, each starting with "furloom-render: ".
void printError(const QString& message);

} // namespace furloom::render
