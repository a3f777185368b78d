/*
 * Opens a file for reading only after checking its kind and size, then reads it by position. The
 * open compares the file found by path with the one the descriptor holds, and the size taken from
 * the descriptor bounds a whole read. Failures come back as an empty optional with the cause in
 * `problem`, worded to follow a file's name.
 */
#include "engine/files/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace eng {

namespace {

std::string reason(int error) { return std::string("(") + std::strerror(error) + ")"; }

}  // namespace

std::string sizeInWords(std::uint64_t bytes) {
    constexpr std::uint64_t kMegabyte = 1024 * 1024;
    // Only whole megabytes are shortened: 1048576 gives "1 MB", but 1572864 gives "1572864 bytes"
    // and 0 gives "0 bytes".
    if (bytes >= kMegabyte && bytes % kMegabyte == 0) return std::to_string(bytes / kMegabyte) + " MB";
    return std::to_string(bytes) + " bytes";
}

std::optional<RegularFile> RegularFile::open(const std::filesystem::path& file, std::uint64_t largestBytes,
                                             std::string& problem) {
    // Looked at before it is opened: opening a FIFO waits for a writer, and a device may do
    // anything on open.
    struct stat before {};
    if (::stat(file.c_str(), &before) != 0) {
        problem = "cannot be found " + reason(errno);
        return std::nullopt;
    }
    if (!S_ISREG(before.st_mode)) {
        problem = "is not a regular file";
        return std::nullopt;
    }
    // Without blocking, and checked again once open: what was swapped in meanwhile is caught.
    FileDescriptor fd(::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!fd.valid()) {
        problem = "cannot be opened " + reason(errno);
        return std::nullopt;
    }
    struct stat opened {};
    if (::fstat(fd.get(), &opened) != 0) {
        problem = "cannot be read " + reason(errno);
        return std::nullopt;
    }
    // Device and inode together identify a file, so a different regular file put at the path
    // between the two looks is refused too.
    if (!S_ISREG(opened.st_mode) || opened.st_dev != before.st_dev || opened.st_ino != before.st_ino) {
        problem = "is not a regular file";
        return std::nullopt;
    }
    const auto size = static_cast<std::uint64_t>(opened.st_size);
    if (size > largestBytes) {
        problem = "is larger than " + sizeInWords(largestBytes);
        return std::nullopt;
    }
    return RegularFile(std::move(fd), size);
}

std::optional<std::size_t> RegularFile::readAt(std::uint64_t offset, std::span<std::uint8_t> into,
                                               std::string& problem) const {
    std::size_t done = 0;
    while (done < into.size()) {
        // pread leaves the descriptor's position alone, so no read depends on an earlier one;
        // after a short read the loop goes on from `done`.
        const ssize_t n = ::pread(fd_.get(), into.data() + done, into.size() - done, static_cast<off_t>(offset + done));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            problem = "cannot be read " + reason(errno);
            return std::nullopt;
        }
        if (n == 0) break;
        done += static_cast<std::size_t>(n);
    }
    return done;
}

std::optional<std::vector<std::uint8_t>> RegularFile::readAll(std::string& problem) const {
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size_));
    const auto read = readAt(0, bytes, problem);
    if (!read) return std::nullopt;
    // Drops the zeroed tail when the file ended early; bytes appended since the open are not read.
    bytes.resize(*read);
    return bytes;
}

}  // namespace eng
