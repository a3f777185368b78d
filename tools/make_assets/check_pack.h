#pragma once

#include "manifest.h"

#include <filesystem>
#include <string>
#include <vector>

namespace make_assets {

// Compares a made pack with its manifest: every listed file is there under its exact name,
// pictures load and have the listed size, sounds are MP3s that decode (the decoder of sounds.h
// must be open) within their length and loudness bounds, particle files are property lists,
// fonts open; no picture is blank; no effect is louder than the looped tune; nothing else is in
// the pack but FONTS-LICENSE.txt. With `records` (the made-from records of the pictures and of the
// sounds), also that every picture and sound was made from a source that has not changed since,
// and that the pack's file is the one made from it. One line per problem.
std::vector<std::string> checkPack(const std::vector<Entry>& entries, const std::filesystem::path& pack,
                                   const std::vector<std::filesystem::path>& records = {});

}  // namespace make_assets
