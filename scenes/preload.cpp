#include "scenes/preload.h"

#include "engine/scene/director.h"

void preloadAssets(std::span<const std::string_view> files) {
    eng::Director* director = eng::Director::current();
    if (!director) return;
    for (std::string_view file : files) director->preloader().request(file);
}
