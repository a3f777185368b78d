#pragma once

#include <chrono>
#include <filesystem>
#include <functional>

#include "engine/files/file_descriptor.h"
#include "engine/files/write_error.h"

namespace eng {

// How long a lock is waited for while another program holds it, and what ends the wait
// sooner. The default is one try, no wait.
struct LockWait {
    std::chrono::milliseconds longest{0};
    // Asked between tries; true gives up at once (the run is stopping). May be empty.
    std::function<bool()> stopRequested;
};

// An advisory lock (flock) on a lock file, held until the object goes. Every program that
// takes the same lock file waits for the others; nothing else is kept out. Empty when no lock
// is held.
class FileLock {
public:
    FileLock() = default;

    // Takes the lock on `lockFile`, creating it when it is absent. Only a regular file is
    // used: a link, device, FIFO, socket or folder there is refused and left alone. While
    // another holder has it, tries again for `wait.longest` at most, and never past a stop
    // request; empty, with the reason in `error`, when it cannot be had. A lock another
    // program holds gives an error whose reason is heldElsewhere().
    static FileLock take(const std::filesystem::path& lockFile, WriteError& error, const LockWait& wait = {});

    // The reason a lock was not had when another program holds it.
    static std::error_code heldElsewhere() { return std::make_error_code(std::errc::resource_unavailable_try_again); }

    bool held() const { return fd_.valid(); }

private:
    explicit FileLock(FileDescriptor fd) : fd_(std::move(fd)) {}
    FileDescriptor fd_;  // closing it lets the lock go
};

}  // namespace eng
