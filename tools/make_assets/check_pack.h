#pragma once

#include "manifest.h"

#include <filesystem>
#include <string>
#include <vector>

namespace make_assets {

// Compares a made pack with its manifest: every listed file is there under its exact name,
// pictures load and have the listed size, sounds are MP3, particle files are property lists,
// fonts open; nothing else is in the pack but FONTS-LICENSE.txt. Returns one line per problem.
std::vector<std::string> checkPack(const std::vector<Entry>& entries, const std::filesystem::path& pack);

}  // namespace make_assets
