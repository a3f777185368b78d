#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/files/file_descriptor.h"

namespace eng {

// A regular file open for reading, and nothing else: whatever stands at a path that is not a
// regular file (a FIFO, a device, a folder, a socket) is refused without being opened, so no
// open can hang or start an endless read. Links are followed to what they name.
class RegularFile {
public:
    // Opens `file` when it is a regular file of at most `largestBytes`; nothing otherwise, with
    // `problem` saying why ("is not a regular file", "is larger than 1 MB", the system's reason).
    static std::optional<RegularFile> open(const std::filesystem::path& file, std::uint64_t largestBytes,
                                           std::string& problem);

    // Its size when it was opened.
    std::uint64_t size() const { return size_; }
    // Reads up to `into.size()` bytes from `offset`: how many were read (fewer at the end), or
    // nothing on a read error, with `problem` saying why.
    std::optional<std::size_t> readAt(std::uint64_t offset, std::span<std::uint8_t> into, std::string& problem) const;
    // Everything up to the size it had when opened (less, if it has shrunk since).
    std::optional<std::vector<std::uint8_t>> readAll(std::string& problem) const;

private:
    RegularFile(FileDescriptor fd, std::uint64_t size) : fd_(std::move(fd)), size_(size) {}
    FileDescriptor fd_;
    std::uint64_t size_ = 0;
};

// "1 MB", "64 MB", "512 bytes": a limit as a message gives it.
std::string sizeInWords(std::uint64_t bytes);

}  // namespace eng
