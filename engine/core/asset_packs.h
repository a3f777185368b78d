#pragma once

#include <string_view>

namespace eng {

// Asset files that come in packs while the game runs (a web page fetches each part of the game
// after the first screens). Where there is none, every file is there from the start.
class AssetPacks {
public:
    virtual ~AssetPacks() = default;
    // How much of `pack` has arrived, 0 to 1; 1 once all its files can be read. Asking for a
    // pack that is not on its way yet sends for it ahead of the others.
    virtual double arrived(std::string_view pack) = 0;
};

}  // namespace eng
