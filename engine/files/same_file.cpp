/*
 * Decides whether two paths mean one file: by device and inode when stat succeeds on both, so hard
 * links match, otherwise by their resolved paths.
 */
#include "engine/files/same_file.h"

#include <sys/stat.h>

#include <system_error>

#include "engine/files/output_target.h"

namespace eng {
namespace {

// Where a write to `file` would land, as one spelling.
std::filesystem::path normalised(const std::filesystem::path& file) {
    std::error_code ec;
    std::filesystem::path at = std::filesystem::absolute(followLinks(file), ec);
    if (ec) at = file;
    // The part that exists is resolved and the rest only tidied, so a file not yet made still
    // compares.
    std::filesystem::path canonical = std::filesystem::weakly_canonical(at, ec);
    return ec ? at.lexically_normal() : canonical;
}

}  // namespace

bool sameFile(const std::filesystem::path& a, const std::filesystem::path& b) {
    struct stat first {}, second {};
    if (::stat(a.c_str(), &first) == 0 && ::stat(b.c_str(), &second) == 0)
        return first.st_dev == second.st_dev && first.st_ino == second.st_ino;
    return normalised(a) == normalised(b);
}

}  // namespace eng
