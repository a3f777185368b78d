/*
 * Works out where a write would land and whether it may go there. followLinks reads the chain one
 * link at a time without opening anything, while checkOutputTarget asks stat, which follows links
 * by itself, and words a refusal through fileKind. An ok result only describes the moment of the
 * look, so callers check again close to the write.
 */
#include "engine/files/output_target.h"

#include <sys/stat.h>

#include <cerrno>

namespace eng {

std::filesystem::path followLinks(const std::filesystem::path& file) {
    // As many hops as the system itself follows.
    constexpr int kMostHops = 40;
    std::filesystem::path at = file;
    for (int hop = 0; hop < kMostHops; ++hop) {
        std::error_code ec;
        if (!std::filesystem::is_symlink(std::filesystem::symlink_status(at, ec))) return at;
        const std::filesystem::path next = std::filesystem::read_symlink(at, ec);
        if (ec) return at;
        // A relative link counts from the folder that holds it: /a/b pointing to c gives /a/c.
        at = next.is_absolute() ? next : at.parent_path() / next;
    }
    // Loops end here too, and stat then answers ELOOP for the returned path.
    return file;
}

std::string fileKind(mode_t mode) {
    if (S_ISREG(mode)) return "a file";
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISCHR(mode)) return "a character device";
    if (S_ISBLK(mode)) return "a block device";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISSOCK(mode)) return "a socket";
    if (S_ISLNK(mode)) return "a symbolic link";
    return "not a regular file";
}

WriteError checkOutputTarget(const std::filesystem::path& file) {
    struct stat info {};
    if (::stat(file.c_str(), &info) != 0) {
        // Nothing there (or a path the write itself will fail on, saying why).
        if (errno == ENOENT) return {};
        if (errno == ELOOP) return WriteError("it is a loop of symbolic links", {errno, std::generic_category()});
        return {};
    }
    if (S_ISREG(info.st_mode)) return {};
    return WriteError("it is " + fileKind(info.st_mode) + ", not a file");
}

}  // namespace eng
