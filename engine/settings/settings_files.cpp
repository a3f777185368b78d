/*
 * Carries out the settings store's file operations with POSIX calls and hands failures back as
 * values. Reading judges the path first and then the opened descriptor, so the bytes come from a
 * regular file even when the path changes in between. Moving a file aside looks and renames in two
 * steps, so it relies on the caller holding the lock. Taking that lock also clears leftover
 * temporaries beside the file.
 */
#include "engine/settings/settings_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>

#include "engine/files/file_descriptor.h"
#include "engine/files/fresh_file.h"
#include "engine/files/output_target.h"
#include "engine/files/replacing_file.h"

namespace eng {
namespace {

// Must come straight after the failing call: another library call in between may change errno.
std::error_code lastError() { return {errno, std::generic_category()}; }

int openRetrying(const char* path, int flags, mode_t mode = 0) {
    int fd;
    do {
        fd = ::open(path, flags | O_CLOEXEC, mode);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

}  // namespace

FileLock SettingsFiles::lock(const std::filesystem::path&, WriteError&, const LockWait&) { return {}; }

std::filesystem::path DiskSettingsFiles::resolve(const std::filesystem::path& file) { return followLinks(file); }

FileContents DiskSettingsFiles::read(const std::filesystem::path& file) {
    // Reads errno when called, so it suits only a system call that has just failed; the other
    // refusals carry a fixed reason.
    const auto failed = [](ReadFailure failure) {
        return FileContents{.text = std::nullopt, .failure = failure, .reason = lastError(), .kind = {}};
    };
    // Looked at before it is opened: opening a device can already do something, and a FIFO
    // would wait for a writer.
    struct stat info {};
    // ENOTDIR counts as absent too: when "a" is a file, nothing can exist at "a/b.xml".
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
    // st_size is meaningful only once the file is known to be regular, hence the order. Exactly
    // 1048576 bytes passes; one more is refused.
    if (static_cast<std::uintmax_t>(info.st_size) > kLargestSettingsFile) return tooLarge();

    // Non-blocking and without taking a terminal, in case it was swapped since the look.
    FileDescriptor fd(openRetrying(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY));
    if (!fd.valid()) return failed((errno == ENOENT || errno == ENOTDIR) ? ReadFailure::Absent : ReadFailure::Unreadable);
    // Asks the descriptor, not the path, so a later swap cannot change the answer.
    if (::fstat(fd.get(), &info) != 0) return failed(ReadFailure::Unreadable);
    if (auto refused = notAFile(info)) return *refused;

    std::string text;
    char buffer[4096];
    // A read may return less than asked; only 0 means the end. The text passes the limit by at
    // most one buffer, 4096 bytes, before it is dropped.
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

WriteError DiskSettingsFiles::replaceWith(const std::filesystem::path& file, std::string_view text) {
    return replaceFile(file, text);
}

std::error_code DiskSettingsFiles::moveAside(const std::filesystem::path& from, const std::filesystem::path& to) {
    // Saves hold the lock, so looking first is enough.
    std::error_code ec;
    // A rename would silently replace an existing file. Links are not followed here, so even a
    // dangling link at `to` counts as taken.
    if (std::filesystem::exists(std::filesystem::symlink_status(to, ec)))
        return std::make_error_code(std::errc::file_exists);
    if (std::rename(from.c_str(), to.c_str()) != 0) return lastError();
    syncFolder(to.parent_path());
    return {};
}

FileLock DiskSettingsFiles::lock(const std::filesystem::path& file, WriteError& error, const LockWait& wait) {
    std::filesystem::path lockFile = file;
    lockFile += ".lock";
    FileLock held = FileLock::take(lockFile, error, wait);
    // Without the lock another save may still be writing its temporary, so nothing is removed.
    if (!held.held()) return held;
    // "<name>.tmp" and "<name>.tmp-<random>": only regular files, which a save of ours made.
    const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
    const std::string prefix = temporaryNameFor(file.filename()).string();
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        // For "settings.xml" this matches "settings.xml.tmp" and "settings.xml.tmp-x1", but not
        // "settings.xml.tmpx" or "settings.xml.lock".
        if (name != prefix && name.rfind(prefix + "-", 0) != 0) continue;
        std::error_code typeError;
        if (it->symlink_status(typeError).type() == std::filesystem::file_type::regular)
            (void)::unlink(it->path().c_str());
    }
    return held;
}

SettingsFiles& diskSettingsFiles() {
    static DiskSettingsFiles files;
    return files;
}

}  // namespace eng
