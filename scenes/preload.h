#pragma once

#include <span>
#include <string_view>

namespace eng {
class Director;
}

// Starts loading `files` ahead of the scene that needs them, on `director`: asset names, or
// prefixes ending in '*' for every file that starts with them. Loading goes on in each frame's
// spare time.
void preloadAssets(eng::Director& director, std::span<const std::string_view> files);

// What the menus show and play, loaded one screen ahead: Home with its exit dialog during the
// splash, the picker and the loading screen while Home is up.
inline constexpr std::string_view kHomeAssets[] = {"h_*", "e_*", "sh_*", "pos_*", "m_*"};
inline constexpr std::string_view kPickerAssets[] = {"s1_*", "p_done.plist", "s_*"};
