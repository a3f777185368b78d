#include "engine/settings/settings_files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace eng {
namespace {

std::error_code lastError() { return {errno, std::generic_category()}; }

// Closes the descriptor on every path out of a function.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }
    // Closes now, because a failed close can mean the data never reached the disk.
    std::error_code close() {
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0 ? std::error_code{} : lastError();
    }

private:
    int fd_;
};

int openRetrying(const char* path, int flags, mode_t mode = 0) {
    int fd;
    do {
        fd = ::open(path, flags | O_CLOEXEC, mode);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

// After a rename the folder's entry must reach the disk too, or a power cut can bring back the
// old file. Some file systems cannot sync a folder; the rename itself has still happened.
void syncFolderOf(const std::filesystem::path& file) {
    const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
    FileDescriptor dir(openRetrying(folder.c_str(), O_RDONLY | O_DIRECTORY));
    if (dir.valid()) (void)::fsync(dir.get());
}

}  // namespace

FileContents DiskSettingsFiles::read(const std::filesystem::path& file) {
    FileDescriptor fd(openRetrying(file.c_str(), O_RDONLY));
    if (!fd.valid()) {
        const auto failure = (errno == ENOENT || errno == ENOTDIR) ? ReadFailure::Absent : ReadFailure::Unreadable;
        return {.text = std::nullopt, .failure = failure, .reason = lastError()};
    }
    std::string text;
    char buffer[4096];
    for (;;) {
        const ssize_t got = ::read(fd.get(), buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return {.text = std::nullopt, .failure = ReadFailure::Unreadable, .reason = lastError()};
        if (got == 0) break;
        text.append(buffer, static_cast<std::size_t>(got));
    }
    return {.text = std::move(text), .failure = ReadFailure::None, .reason = {}};
}

std::error_code DiskSettingsFiles::createFolders(const std::filesystem::path& folder) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    return ec;
}

std::error_code DiskSettingsFiles::writeSynced(const std::filesystem::path& file, std::string_view text) {
    FileDescriptor fd(openRetrying(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644));
    if (!fd.valid()) return lastError();
    while (!text.empty()) {
        const ssize_t put = ::write(fd.get(), text.data(), text.size());
        if (put < 0 && errno == EINTR) continue;
        if (put < 0) return lastError();
        text.remove_prefix(static_cast<std::size_t>(put));
    }
    int synced;
    do {
        synced = ::fsync(fd.get());
    } while (synced != 0 && errno == EINTR);
    if (synced != 0) return lastError();
    return fd.close();
}

std::error_code DiskSettingsFiles::replace(const std::filesystem::path& from, const std::filesystem::path& to) {
    if (std::rename(from.c_str(), to.c_str()) != 0) return lastError();
    syncFolderOf(to);
    return {};
}

std::error_code DiskSettingsFiles::moveAside(const std::filesystem::path& from, const std::filesystem::path& to) {
    // The game is the only writer in its settings folder, so looking first is enough.
    std::error_code ec;
    if (std::filesystem::exists(std::filesystem::symlink_status(to, ec)))
        return std::make_error_code(std::errc::file_exists);
    if (std::rename(from.c_str(), to.c_str()) != 0) return lastError();
    syncFolderOf(to);
    return {};
}

std::error_code DiskSettingsFiles::remove(const std::filesystem::path& file) {
    return ::unlink(file.c_str()) == 0 ? std::error_code{} : lastError();
}

SettingsFiles& diskSettingsFiles() {
    static DiskSettingsFiles files;
    return files;
}

}  // namespace eng
