#pragma once

#include <unistd.h>

#include <system_error>
#include <utility>

namespace eng {

// Owns one open file descriptor; closes it on every path out.
class FileDescriptor {
public:
    FileDescriptor() = default;
    explicit FileDescriptor(int fd) : fd_(fd) {}
    FileDescriptor(FileDescriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    FileDescriptor& operator=(FileDescriptor&& other) noexcept {
        if (this != &other) {
            reset();
            fd_ = std::exchange(other.fd_, -1);
        }
        return *this;
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor() { reset(); }

    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }
    // Gives the descriptor up to the caller, who closes it.
    int release() { return std::exchange(fd_, -1); }
    void reset() {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
    }
    // Closes now and says how it went: a failed close can mean the data never reached the disk.
    std::error_code close() {
        const int fd = std::exchange(fd_, -1);
        if (fd < 0) return {};
        return ::close(fd) == 0 ? std::error_code{} : std::error_code{errno, std::generic_category()};
    }

private:
    int fd_ = -1;
};

}  // namespace eng
