#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/asset_packs.h"

namespace eng::web {

// The asset packs the page fetches while the game runs (the page's Module.packs): each lands
// in the asset folder as a whole.
class BrowserAssetPacks final : public AssetPacks {
public:
    double arrived(std::string_view pack) override;
    // From now on every pack is fetched, one after another, in the background.
    void fetchAllInBackground();
    // How many packs have landed so far: the asset folder has new files when it grows.
    int landed() const;

    // One line the packs have for the game's log: a pack that did not come, or came after all.
    struct Note {
        std::string text;
        bool warning = true;
    };
    std::optional<Note> takeNote();
};

}  // namespace eng::web
