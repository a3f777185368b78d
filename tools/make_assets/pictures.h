#pragma once

#include "manifest.h"
#include "name_label.h"

#include <filesystem>
#include <string>

namespace make_assets {

// Draws the picture `entry` describes (its shape and colour, its file name on it; layers also
// carry the note) and saves it in `folder`: PNG for ".png"/".PNG", JPEG for ".jpg".
// Returns an empty string, or what went wrong.
std::string makePicture(const Entry& entry, LabelWriter& labels, const std::filesystem::path& folder);

}  // namespace make_assets
