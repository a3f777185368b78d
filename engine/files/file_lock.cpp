/*
 * Takes an flock in stages: look at the path, open it, check what was opened, then lock it. The
 * lock belongs to the open descriptor, so moving that into the FileLock keeps it held, while every
 * early return closes it and gives back an empty lock.
 */
#include "engine/files/file_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>

#include <cerrno>

#include "engine/files/output_target.h"

namespace eng {
namespace {

std::error_code lastError() { return {errno, std::generic_category()}; }

}  // namespace

FileLock FileLock::take(const std::filesystem::path& lockFile, WriteError& error, bool wait) {
    struct stat info {};
    // A path that does not exist yet passes here, and open creates it.
    if (::lstat(lockFile.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
        error = WriteError("the lock file " + lockFile.string() + " is " + fileKind(info.st_mode) + ", not a file");
        return {};
    }
    int fd;
    do {
        // O_NOFOLLOW makes open fail on a link, and O_NONBLOCK keeps it from hanging on a FIFO or
        // device.
        fd = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0644);
    } while (fd < 0 && errno == EINTR);
    FileDescriptor file(fd);
    if (!file.valid()) {
        error = WriteError("cannot open the lock file " + lockFile.string(), lastError());
        return {};
    }
    // Asks the descriptor itself, since the path may have changed after the lstat.
    if (::fstat(file.get(), &info) != 0 || !S_ISREG(info.st_mode)) {
        error = WriteError("the lock file " + lockFile.string() + " is not a file");
        return {};
    }
    // Another game holds it for one save, a few milliseconds.
    for (;;) {
        if (::flock(file.get(), wait ? LOCK_EX : LOCK_EX | LOCK_NB) == 0) return FileLock(std::move(file));
        if (errno == EINTR) continue;
        if (errno == EWOULDBLOCK) {
            error = WriteError("another program holds the lock on " + lockFile.string(),
                               std::make_error_code(std::errc::resource_unavailable_try_again));
            return {};
        }
        error = WriteError("cannot lock " + lockFile.string(), {errno, std::generic_category()});
        return {};
    }
}

}  // namespace eng
