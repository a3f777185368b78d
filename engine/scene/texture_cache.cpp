#include "engine/scene/texture_cache.h"

#include "engine/core/asset_locator.h"
#include "engine/core/services.h"
#include "engine/platform/log.h"
#include "engine/render/renderer.h"

namespace eng {

std::shared_ptr<Texture> TextureCache::get(std::string_view name) {
    if (name.empty()) return nullptr;
    if (auto it = textures_.find(name); it != textures_.end()) return it->second;

    std::shared_ptr<Texture> texture;
    if (services_.assets && services_.renderer) {
        if (auto path = services_.assets->find(name)) {
            texture = services_.renderer->loadPicture(*path);
            if (!texture && services_.log)
                services_.log->write(LogPriority::Warn, "engine",
                                     "unreadable picture: " + std::string(name));
        }
    }
    textures_.emplace(std::string(name), texture);
    return texture;
}

}  // namespace eng
