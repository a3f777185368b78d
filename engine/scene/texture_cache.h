#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/picture_cuts.h"
#include "engine/scene/picture_loader.h"

namespace eng {

class Texture;
struct Services;

// Decoded pictures by asset name. A picture the asset folder's table says is cut down to what
// it shows keeps its full size: it is placed where it was cut from. A missing or unreadable picture is looked up (and logged)
// once and stays null. Pictures can be loaded ahead of their first use: their files are
// decoded on a loader thread and made drawable on the thread that draws, a few each frame.
class TextureCache {
public:
    explicit TextureCache(Services& services) : services_(services) {}
    ~TextureCache();

    // The picture `name`; one still loading is finished now.
    std::shared_ptr<Texture> get(std::string_view name);
    // Starts loading `name` ahead of its first get(). The file is looked up now, so a missing
    // one is reported now; an unreadable one is reported by the get() that wants it.
    void preload(std::string_view name);
    // On the thread that draws, once a frame: makes what the loader has decoded drawable and
    // decodes waiting pictures itself, one picture always and more until `budgetSeconds` have
    // gone.
    void pump(double budgetSeconds);
    // Pictures asked for ahead that are not drawable yet.
    std::size_t loading() const { return loading_.size(); }
    // Loads everything asked for ahead now.
    void finishLoading();
    void clear();

private:
    struct Entry {
        std::shared_ptr<Texture> texture;
        std::shared_ptr<PictureLoader::Job> job;  // set while loading ahead
        bool unreported = false;                  // unreadable, and nobody has asked yet
    };
    void complete(std::string_view name, Entry& entry);
    // A picture cut down to what it shows is placed in its full size.
    void place(std::string_view name, Texture* texture);

    std::optional<PictureCuts> cuts_;  // read with the first picture
    Services& services_;
    std::map<std::string, Entry, std::less<>> textures_;
    std::vector<std::string> loading_;  // in the order they were asked for
    std::unique_ptr<PictureLoader> loader_;
};

}  // namespace eng
