#include "engine/settings/settings_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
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

std::string fileKind(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISCHR(mode)) return "a character device";
    if (S_ISBLK(mode)) return "a block device";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a regular file";
}

}  // namespace

std::filesystem::path DiskSettingsFiles::resolve(const std::filesystem::path& file) {
    // As many hops as the system itself follows; a longer chain is left for the read to refuse.
    constexpr int kMostHops = 40;
    std::filesystem::path at = file;
    for (int hop = 0; hop < kMostHops; ++hop) {
        std::error_code ec;
        if (!std::filesystem::is_symlink(std::filesystem::symlink_status(at, ec))) return at;
        const std::filesystem::path next = std::filesystem::read_symlink(at, ec);
        if (ec) return at;
        at = next.is_absolute() ? next : at.parent_path() / next;
    }
    return file;
}

FileContents DiskSettingsFiles::read(const std::filesystem::path& file) {
    const auto failed = [](ReadFailure failure) {
        return FileContents{.text = std::nullopt, .failure = failure, .reason = lastError(), .kind = {}};
    };
    // Looked at before it is opened: opening a device can already do something, and a FIFO
    // would wait for a writer.
    struct stat info {};
    if (::stat(file.c_str(), &info) != 0)
        return failed((errno == ENOENT || errno == ENOTDIR) ? ReadFailure::Absent : ReadFailure::Unreadable);
    const auto notAFile = [](const struct stat& s) -> std::optional<FileContents> {
        if (S_ISREG(s.st_mode)) return std::nullopt;
        return FileContents{.text = std::nullopt, .failure = ReadFailure::NotAFile,
                            .reason = std::make_error_code(std::errc::invalid_argument), .kind = fileKind(s.st_mode)};
    };
    const auto tooLarge = [] {
        return FileContents{.text = std::nullopt, .failure = ReadFailure::TooLarge,
                            .reason = std::make_error_code(std::errc::file_too_large), .kind = {}};
    };
    if (auto refused = notAFile(info)) return *refused;
    if (static_cast<std::uintmax_t>(info.st_size) > kLargestSettingsFile) return tooLarge();

    // Non-blocking and without taking a terminal, in case it was swapped since the look.
    FileDescriptor fd(openRetrying(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY));
    if (!fd.valid()) return failed((errno == ENOENT || errno == ENOTDIR) ? ReadFailure::Absent : ReadFailure::Unreadable);
    if (::fstat(fd.get(), &info) != 0) return failed(ReadFailure::Unreadable);
    if (auto refused = notAFile(info)) return *refused;

    std::string text;
    char buffer[4096];
    for (;;) {
        const ssize_t got = ::read(fd.get(), buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return failed(ReadFailure::Unreadable);
        if (got == 0) break;
        text.append(buffer, static_cast<std::size_t>(got));
        // It may be growing while we read: stop once it is past the limit.
        if (text.size() > kLargestSettingsFile) return tooLarge();
    }
    return {.text = std::move(text), .failure = ReadFailure::None, .reason = {}, .kind = {}};
}

std::error_code DiskSettingsFiles::createFolders(const std::filesystem::path& folder) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    return ec;
}

std::error_code DiskSettingsFiles::writeSynced(const std::filesystem::path& file, std::string_view text) {
    // A temporary left behind by a killed save goes first; O_EXCL and O_NOFOLLOW then make
    // sure nothing planted at its name in the meantime is written through.
    if (::unlink(file.c_str()) != 0 && errno != ENOENT) return lastError();
    FileDescriptor fd(openRetrying(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, 0644));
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
