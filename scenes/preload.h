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

// How much of the menus' own files (Home, the picker, the loading screen, the frame and their
// sounds) has arrived, 0 to 1: they come in a pack of their own while the splash is up where the
// platform fetches the game in parts (a web page), and are there from the start elsewhere.
double menusArrived(eng::Director& director);

// What the menus show and play, loaded one screen ahead: Home with its exit dialog during the
// splash, the picker and the loading screen while Home is up.
inline constexpr std::string_view kHomeAssets[] = {"h_*", "e_*", "sh_*", "pos_*", "m_*"};
inline constexpr std::string_view kPickerAssets[] = {"s1_*", "p_done.plist", "s_*"};
