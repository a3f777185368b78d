#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace eng {

class Texture;
struct Services;

// Decoded pictures by asset name. A missing or unreadable picture is looked up (and logged)
// once and stays null.
class TextureCache {
public:
    explicit TextureCache(Services& services) : services_(services) {}
    std::shared_ptr<Texture> get(std::string_view name);
    void clear() { textures_.clear(); }

private:
    Services& services_;
    std::map<std::string, std::shared_ptr<Texture>, std::less<>> textures_;
};

}  // namespace eng
