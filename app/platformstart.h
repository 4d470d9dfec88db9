#pragma once

namespace furloom {

// Held while the application object is built. Where the platform cannot start (no display can
// be opened), Qt ends the program with a fatal message that speaks of reinstalling, and an
// abort that dumps core. This says in one line what is missing instead and ends the program
// with exit code 1. Qt's messages of a start that works are passed on afterwards.
class PlatformStartGuard {
public:
    explicit PlatformStartGuard(const char* programName);
    ~PlatformStartGuard();
    PlatformStartGuard(const PlatformStartGuard&) = delete;
    PlatformStartGuard& operator=(const PlatformStartGuard&) = delete;
};

} // namespace furloom
