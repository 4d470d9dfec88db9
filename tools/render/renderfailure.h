#pragma once

#include <QString>

namespace furloom::render {

// Exit statuses: 1 when reading or writing a file failed, 2 when the request itself is wrong.
inline constexpr int FailedStatus = 1;
inline constexpr int UsageStatus = 2;

// Ends a run. The message is printed without the program's prefix; every line of it gets one.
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

} // namespace furloom::render
