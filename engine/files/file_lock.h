#pragma once

#include <filesystem>

#include "engine/files/file_descriptor.h"
#include "engine/files/write_error.h"

namespace eng {

// An advisory lock (flock) on a lock file, held until the object goes. Every program that
// takes the same lock file waits for the others; nothing else is kept out. Empty when no lock
// is held.
class FileLock {
public:
    FileLock() = default;

    // Takes the lock on `lockFile`, creating it when it is absent. Only a regular file is
    // used: a link, device, FIFO, socket or folder there is refused and left alone. Waits
    // for another holder to let go (in turn, as the system queues them), or with `wait` false
    // does not; empty, with the reason in `error`, when it cannot be had.
    static FileLock take(const std::filesystem::path& lockFile, WriteError& error, bool wait = true);

    bool held() const { return fd_.valid(); }

private:
    explicit FileLock(FileDescriptor fd) : fd_(std::move(fd)) {}
    FileDescriptor fd_;  // closing it lets the lock go
};

}  // namespace eng
