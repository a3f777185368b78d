#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/picture_cuts.h"
#include "engine/scene/cached_picture.h"
#include "engine/scene/picture_loader.h"

namespace eng {

class Texture;
struct Services;

// Pictures by asset name. A picture the asset folder's table says is cut down to what it
// shows keeps its full size: it is placed where it was cut from. A missing or unreadable
// picture is looked up (and logged) once and stays null. What no node holds is let go at a
// scene change, unless it was asked for ahead for a scene still to show it.
//
// Asking for a picture never decodes it where the renderer can decode apart: its size comes
// from the file's header (and the table), a loader thread decodes it, and the thread that
// draws uploads it before a frame, a few megabytes a frame at most. Pictures can be asked for
// ahead of their first use the same way.
class TextureCache {
public:
    explicit TextureCache(Services& services) : services_(services) {}
    ~TextureCache();

    // The picture `name`, its size known now; its pixels may still be on their way.
    std::shared_ptr<const CachedPicture> get(std::string_view name);
    // Starts loading `name` ahead of its first get(). The file is looked up now, so a missing
    // one is reported now; an unreadable one is reported by the get() that wants it.
    void preload(std::string_view name);
    // How many frames after the one that asked for a picture it may be drawn first: 0 (the
    // default) makes every frame wait for the pictures asked for before it, so what is drawn
    // never depends on the loader's pace (headless runs, tests, benchmarks); a window takes 1,
    // so that a frame is never held up by a picture asked for in it.
    void setLateFrames(int frames) { lateFrames_ = frames < 0 ? 0 : static_cast<std::uint64_t>(frames); }
    // On the thread that draws, before each frame is drawn: uploads what the loader has
    // decoded, what nodes show first, within kUploadBytes (one picture always), and waits for
    // what is due.
    void deliver();
    // Waits for every picture a node has asked for and uploads it: for a screenshot, which
    // shows what a frame will.
    void awaitShown();
    // Pictures not drawable yet.
    std::size_t loading() const { return loading_.size(); }
    // Loads everything asked for now.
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

    // What the thread that draws uploads a frame at most, beside the first picture and those
    // due: a full-scene layer, or several pieces.
    static constexpr std::size_t kUploadBytes = 3u * 1024 * 1024;

private:
    struct Entry {
        std::shared_ptr<CachedPicture> picture;   // once asked for or arrived; null: missing or unreadable
        std::shared_ptr<PictureLoader::Job> job;  // set while decoding
        std::filesystem::path file;
        bool refused = false;                     // its header says it will not decode
        bool unreported = false;                  // unreadable, and nobody has asked yet
        std::optional<std::uint64_t> wantedSince; // the delivery a node started waiting after
        std::uint64_t askedAhead = 0;             // the generation of the last preload()
        bool shownSince = true;                   // a get() since that preload()
        std::uint64_t lastShown = 0;              // the generation of the last get()
    };
    PictureLoader& loader();
    // A picture asked for ahead is wanted by a node now.
    void want(std::string_view name, Entry& entry);
    // A decoded picture is uploaded and handed to whoever holds it.
    void arrive(std::string_view name, Entry& entry);
    // Loads a picture asked for ahead at once, for a renderer that cannot decode apart.
    void complete(std::string_view name, Entry& entry);
    void reportUnreadable(std::string_view name);
    const PictureCuts& cuts();
    // The size nodes see of a picture whose file holds `pixels`.
    Size fullSize(std::string_view name, Size pixels);
    // A picture cut down to what it shows is placed in its full size.
    void place(std::string_view name, Texture* texture);

    std::optional<PictureCuts> cuts_;  // read with the first picture
    Services& services_;
    std::map<std::string, Entry, std::less<>> textures_;
    std::vector<std::string> loading_;  // in the order they were asked for
    std::unique_ptr<PictureLoader> loader_;
    std::uint64_t generation_ = 1;
    std::uint64_t deliveries_ = 0;
    std::uint64_t lateFrames_ = 0;
};

}  // namespace eng
