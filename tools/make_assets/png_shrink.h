#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace make_assets {

// Debian's optipng, recompressing only: the colour type, bit depth and palette stay as they are.
inline const std::vector<std::string> kOptiPng = {"optipng", "-quiet", "-o2", "-nc", "-nb", "-np", "-nx"};

// Recompresses the PNG `file` in place with `optimizer` (a program found on PATH and its
// arguments; the path of a copy to rewrite is added last). The result is kept only when it is
// smaller and decodes to the very same pixels in the same format; otherwise the file stays as it
// was. "" when done (shrunk or kept), else what went wrong.
std::string shrinkPng(const std::filesystem::path& file, const std::vector<std::string>& optimizer = kOptiPng);

}  // namespace make_assets
