#pragma once

#include "manifest.h"

#include <filesystem>
#include <string>

namespace make_assets {

// Puts the picture rendered from the entry's source (a PNG at `rendered`) into `folder` under the
// entry's name: PNG files as they are, ".jpg" files re-encoded. Returns a problem, or "" when done.
std::string importPicture(const Entry& entry, const std::filesystem::path& rendered, const std::filesystem::path& folder);

// What is wrong with a picture file for its entry: it does not load, has another size than the
// manifest's, or is blank (one colour all over, allowed only for veils; clear pictures must be
// fully transparent). "" when it is right.
std::string pictureProblem(const Entry& entry, const std::filesystem::path& file);

}  // namespace make_assets
