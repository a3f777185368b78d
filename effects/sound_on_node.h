#pragma once

#include <string_view>

namespace eng {
class Node;
}

// Plays a sound on the director of the node an effect animates; nothing outside any director.
void playSoundOn(const eng::Node& node, std::string_view file);
