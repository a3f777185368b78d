#include "engine/files/stream_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "engine/files/output_target.h"

namespace eng {

FileDescriptor openStreamFile(const std::filesystem::path& target, WriteError& error) {
    // Looked at before it is opened: opening a device can already do something, and a FIFO
    // would wait for a reader.
    error = checkOutputTarget(target);
    if (error.failed()) return {};
    int fd;
    // Not emptied yet: it may have been swapped for something else since the look.
    do {
        fd = ::open(target.c_str(), O_WRONLY | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0644);
    } while (fd < 0 && errno == EINTR);
    FileDescriptor file(fd);
    const std::error_code why{errno, std::generic_category()};
    if (!file.valid()) {
        error = WriteError("cannot create it", why);
        return {};
    }
    struct stat info {};
    if (::fstat(file.get(), &info) != 0) {
        error = WriteError("cannot look at it", {errno, std::generic_category()});
        return {};
    }
    if (!S_ISREG(info.st_mode)) {
        error = WriteError("it is " + fileKind(info.st_mode) + ", not a file");
        return {};
    }
    if (::ftruncate(file.get(), 0) != 0) {
        error = WriteError("cannot empty it", {errno, std::generic_category()});
        return {};
    }
    const int flags = ::fcntl(file.get(), F_GETFL);
    if (flags >= 0) (void)::fcntl(file.get(), F_SETFL, flags & ~O_NONBLOCK);
    return file;
}

}  // namespace eng
