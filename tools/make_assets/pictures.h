#pragma once

#include "cuts.h"
#include "manifest.h"

#include <filesystem>
#include <optional>
#include <string>

namespace make_assets {

struct Imported {
    std::string problem;     // "" when done
    std::optional<Cut> cut;  // set when the picture was cut
};

// Puts the picture rendered from the entry's source (a PNG at `rendered`) into `folder` under the
// entry's name. PNG files are cut to the box of their pixels with any opacity (a fully clear one
// to one clear pixel), or copied as they are when nothing around them is clear; ".jpg" files,
// which have no clear pixels, are re-encoded whole.
Imported importPicture(const Entry& entry, const std::filesystem::path& rendered, const std::filesystem::path& folder);

// What is wrong with a picture file for its entry, given its cut if it was cut: it does not load,
// its full size is not the manifest's (or the file is not its cut's size), or it is blank (one
// colour all over, allowed only for veils; clear pictures must be fully transparent). "" when it
// is right.
std::string pictureProblem(const Entry& entry, const std::filesystem::path& file, const Cut* cut = nullptr);

}  // namespace make_assets
