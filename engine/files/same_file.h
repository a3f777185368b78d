#pragma once

#include <filesystem>

namespace eng {

// Whether `a` and `b` name one file: where both exist, the same file on disk (its device and
// inode, links followed, so a hard link or a link counts); otherwise the same path once made
// absolute, its links followed and its "." and ".." taken out.
bool sameFile(const std::filesystem::path& a, const std::filesystem::path& b);

}  // namespace eng
