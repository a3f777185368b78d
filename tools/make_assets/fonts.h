#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace make_assets {

// The free DejaVu font shipped under a game font name ("f_HoboStd.otf" gets the bold sans).
std::string_view dejaVuFileFor(std::string_view gameFont);

// Copies the DejaVu stand-in of `gameFont` from `fontFolder` into `packFolder` under the game's
// name. Returns an empty string or the error.
std::string copyFont(std::string_view gameFont, const std::filesystem::path& fontFolder,
                     const std::filesystem::path& packFolder);

// Writes FONTS-LICENSE.txt: which game name carries which DejaVu font, and the DejaVu licence.
std::string writeFontLicence(const std::vector<std::pair<std::string, std::string>>& copied,
                             const std::filesystem::path& packFolder);

}  // namespace make_assets
