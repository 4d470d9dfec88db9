#pragma once

#include <thread>

namespace furloom {

// Reads the system's font configuration on a second thread while Qt starts up. The first
// font the window asks for otherwise waits for it, and it is the largest single cost of
// putting text on the screen; the library is thread-safe and keeps what was read first.
class FontConfigWarmUp {
public:
    FontConfigWarmUp();
    ~FontConfigWarmUp();
    FontConfigWarmUp(const FontConfigWarmUp&) = delete;
    FontConfigWarmUp& operator=(const FontConfigWarmUp&) = delete;

private:
    std::thread reader;
};

} // namespace furloom
