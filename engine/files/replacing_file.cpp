/*
 * Replaces a file by writing a temporary one beside it and renaming that over the target. The
 * constructor resolves links, checks the target and creates the temporary file; write appends, and
 * commit flushes, closes, checks again and renames. All steps share error_, which keeps the first
 * failure and turns later steps into no-ops. Without a successful commit the target is left as it
 * was.
 */
#include "engine/files/replacing_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "engine/files/output_target.h"

namespace eng {

void syncFolder(const std::filesystem::path& folder) {
    int fd;
    do {
        // A bare file name has an empty parent path, which stands for the current folder.
        fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    FileDescriptor dir(fd);
    if (dir.valid()) (void)::fsync(dir.get());
}

ReplacingFile::ReplacingFile(const std::filesystem::path& target) : target_(followLinks(target)) {
    error_ = checkOutputTarget(target_);
    if (error_.failed()) return;
    temporary_ = createFreshFile(temporaryNameFor(target_), error_);
}

ReplacingFile::~ReplacingFile() {
    // Commit's failures after the close unlink the file themselves, since this needs a valid
    // descriptor.
    if (committed_ || !temporary_.fd.valid()) return;
    temporary_.fd.reset();
    (void)::unlink(temporary_.path.c_str());
}

void ReplacingFile::fail(std::string what, int error) {
    if (error_.ok()) error_ = WriteError(std::move(what), {error, std::generic_category()});
}

void ReplacingFile::write(const void* data, std::size_t size) {
    const auto* at = static_cast<const char*>(data);
    while (error_.ok() && size > 0) {
        const ssize_t put = ::write(temporary_.fd.get(), at, size);
        if (put < 0 && errno == EINTR) continue;
        if (put < 0) return fail("cannot write " + temporary_.path.string(), errno);
        // The system may take fewer bytes than offered: if 4 of 10 go out, the next round offers
        // the other 6.
        at += put;
        size -= static_cast<std::size_t>(put);
    }
}

WriteError ReplacingFile::commit() {
    if (error_.failed()) return error_;
    int synced;
    do {
        // Flushed before the rename, or a power cut could leave the new name on unwritten
        // contents.
        synced = ::fsync(temporary_.fd.get());
    } while (synced != 0 && errno == EINTR);
    if (synced != 0) {
        fail("cannot write " + temporary_.path.string(), errno);
        return error_;
    }
    // Some file systems report a failed write only on close.
    if (const std::error_code closed = temporary_.fd.close()) {
        error_ = WriteError("cannot write " + temporary_.path.string(), closed);
        (void)::unlink(temporary_.path.c_str());
        return error_;
    }
    // Looked at again: something else may have been put at the target meanwhile.
    const auto unlinkAndFail = [this](WriteError error) {
        error_ = std::move(error);
        (void)::unlink(temporary_.path.c_str());
        return error_;
    };
    if (WriteError now = checkOutputTarget(target_); now.failed()) return unlinkAndFail(std::move(now));
    if (std::rename(temporary_.path.c_str(), target_.c_str()) != 0)
        return unlinkAndFail(WriteError("cannot rename " + temporary_.path.string() + " over it",
                                        {errno, std::generic_category()}));
    // Set before the folder sync, whose result is ignored: the replacement has already happened.
    committed_ = true;
    syncFolder(target_.parent_path());
    return {};
}

WriteError replaceFile(const std::filesystem::path& target, std::string_view bytes) {
    ReplacingFile out(target);
    out.write(bytes);
    return out.commit();
}

}  // namespace eng
