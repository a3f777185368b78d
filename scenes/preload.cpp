/*
 * Queues asset names with the director's preloader and reports how much of the menus' pack has
 * arrived.
 */
#include "scenes/preload.h"

#include "engine/core/asset_packs.h"
#include "engine/scene/director.h"
#include "engine/scene/asset_preloader.h"

void preloadAssets(eng::Director& director, std::span<const std::string_view> files) {
    for (std::string_view file : files) director.preloader().request(file);
}

double menusArrived(eng::Director& director) {
    eng::AssetPacks* packs = director.services().packs;
    // Without a pack service the answer is 1, so a caller waiting for 1 goes on at once.
    return packs ? packs->arrived("menus") : 1;
}
