#pragma once

#include "fullstop.h"

#include <QString>

#include <functional>

namespace furloom {

// The program's title, from its file name: the part before the first ".", everything after
// the first character in lower case ("FURLOOM.EXE" gives "Furloom").
[[nodiscard]] QString applicationTitleFor(const QString& programFilePath);
[[nodiscard]] QString applicationTitle();

// Shows errors that escaped an event handler. By default a modal message box; tests install
// a sink that records instead.
class ErrorReport {
public:
    using Sink = std::function<void(const QString& caption, const QString& text)>;

    static void show(const QString& message);
    // Call from inside a catch block: reports the exception being handled.
    static void showCurrentException();
    // Replaces the message box; returns the sink it replaced. An empty sink restores the box.
    static Sink setSink(Sink sink);
};

// Runs an event handler body; an exception ends it and is reported, never passed on into Qt.
template <typename Handler> void runGuarded(Handler&& handler) {
    try {
        handler();
    } catch (...) {
        ErrorReport::showCurrentException();
    }
}

} // namespace furloom
