#pragma once

#include <filesystem>
#include <optional>

// The asset pack this program was built with, or an "assets" folder beside the program when
// the build tree is gone.
std::filesystem::path defaultAssetsDir();

// The repository's folder of scripted playthroughs ("demo"), found the same way.
std::filesystem::path demoScriptsDir();

// Where the player's settings live: $XDG_DATA_HOME/pellavo/settings.xml, else
// ~/.local/share/pellavo/settings.xml; nothing when neither variable is set.
std::optional<std::filesystem::path> defaultSettingsFile();
