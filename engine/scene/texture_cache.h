#pragma once

#include <cstdint>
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
// it shows keeps its full size: it is placed where it was cut from. A missing or unreadable
// picture is looked up (and logged) once and stays null. What no node holds is let go at a
// scene change, unless it was asked for ahead for a scene still to show it. Pictures can be loaded ahead of their first use: their files are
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

    // A new scene was asked for: from now on, what is asked for ahead is for it or the next.
    void sceneAskedFor() { ++generation_; }
    // Lets go of every picture no node holds, but those asked for ahead and not shown since,
    // for a scene still here or to come (asked for since the scene before the one that left).
    // Called once the old scene is gone.
    void releaseUnused();
    // Whether `name` is decoded and held (or being loaded).
    bool holds(std::string_view name) const;
    // The bytes of the decoded pictures held, four a pixel.
    std::size_t heldBytes() const;

private:
    struct Entry {
        std::shared_ptr<Texture> texture;
        std::shared_ptr<PictureLoader::Job> job;  // set while loading ahead
        bool unreported = false;                  // unreadable, and nobody has asked yet
        std::uint64_t askedAhead = 0;             // the generation of the last preload()
        bool shownSince = true;                   // a get() since that preload()
        std::uint64_t lastShown = 0;              // the generation of the last get()
    };
    void complete(std::string_view name, Entry& entry);
    // A picture cut down to what it shows is placed in its full size.
    void place(std::string_view name, Texture* texture);

    std::optional<PictureCuts> cuts_;  // read with the first picture
    Services& services_;
    std::map<std::string, Entry, std::less<>> textures_;
    std::vector<std::string> loading_;  // in the order they were asked for
    std::unique_ptr<PictureLoader> loader_;
    std::uint64_t generation_ = 1;
};

}  // namespace eng
