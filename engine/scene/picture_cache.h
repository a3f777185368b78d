#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/picture_cuts.h"
#include "engine/scene/picture_handle.h"
#include "engine/scene/picture_loader.h"

namespace eng {

class DecodedPicture;
class Texture;
struct Services;

// Pictures by asset name. A picture the asset folder's table says is cut down to what it
// shows keeps its full size: it is placed where it was cut from. A missing or unreadable
// picture is looked up (and reported) once and stays missing.
//
// Asking for a picture never decodes it where the renderer can decode apart: its size comes
// from the file's header (and the table), a loader thread decodes it, and the thread that
// draws uploads it before a frame, a few megabytes a frame at most. Pictures can be asked for
// ahead of their first use the same way.
//
// Each picture is kept for a scene: one that asks for it as it is built or shown keeps it
// while that scene may be on screen; one asked for ahead is kept for either of the next two
// scenes. Once a scene has left, a picture no node holds goes when no scene it is kept for is
// still here or to come.
class PictureCache {
public:
    explicit PictureCache(Services& services);
    ~PictureCache();
    PictureCache(const PictureCache&) = delete;
    PictureCache& operator=(const PictureCache&) = delete;

    // The picture `name`, its size known now; its pixels may still be on their way. Null when
    // it is missing or unreadable.
    std::shared_ptr<const PictureHandle> get(std::string_view name);
    // Starts loading `name` ahead of its first get(). The file is looked up now, so a missing
    // one is reported now; an unreadable one is reported by the get() that wants it.
    void preload(std::string_view name);

    // How many frames after the one that asked for a picture it may be drawn first: 0 (the
    // default) makes every frame wait for the pictures asked for before it, so what is drawn
    // never depends on the loader's pace (headless runs, tests, benchmarks); kNeverWait makes
    // no frame wait at all, each picture drawn from the frame after it has come (a window, so
    // that a slow disk never freezes it; its screenshots still wait, through awaitShown).
    static constexpr int kNeverWait = -1;
    void setLateFrames(int frames) {
        neverWait_ = frames < 0;
        lateFrames_ = frames < 0 ? 0 : static_cast<std::uint64_t>(frames);
    }
    // A wait for one picture ends after this long on the wall clock: the picture counts as
    // missing then, and the frame goes on without it. Far past any decode, even a sanitized
    // build's on a busy machine, so that only a read that stalls ever reaches it.
    void setWaitBound(std::chrono::milliseconds bound) { waitBound_ = bound; }
    static constexpr std::chrono::milliseconds kWaitBound{10000};
    // Asked every few milliseconds while a frame waits for a picture: once it says stop, no
    // wait goes on (the run is ending), and nothing waited for counts as missing for it.
    void stopWaitingWhen(std::function<bool()> stop) { stop_ = std::move(stop); }

    // On the thread that draws, before each frame is drawn: uploads what the loader has
    // decoded, what nodes show first, within kUploadBytes (one picture always), and waits for
    // what is due.
    void deliver();
    // Waits for every picture a node has asked for and uploads it: for a screenshot, which
    // shows what a frame will.
    void awaitShown();
    // Pictures on their way: asked for and not yet uploaded.
    std::size_t loading() const { return loading_.size(); }
    // Loads everything asked for now.
    void finishLoading();
    void clear();

    // A new scene was asked for.
    void sceneAskedFor() { ++scenes_; }
    // Lets go of every picture no node holds and no scene still here or to come is kept for.
    // Called once a scene has left.
    void releaseUnused();
    // Whether `name` is held, uploaded or on its way.
    bool holds(std::string_view name) const;
    // The bytes of the decoded pictures held, four a pixel.
    std::size_t heldBytes() const;

    // What the thread that draws uploads a frame at most, beside the first picture and those
    // due: a full-scene layer, or several pieces.
    static constexpr std::size_t kUploadBytes = 3u * 1024 * 1024;

private:
    struct Record {
        // Asked: the loader has it, queued or decoding. Decoded: its pixels are here, to be
        // uploaded. Uploaded: drawable. Missing: not there, unreadable, or too slow to read.
        enum class State { Asked, Decoded, Uploaded, Missing } state = State::Asked;
        // Given out to nodes; null until a node asks (a picture only loaded ahead has none).
        std::shared_ptr<PictureHandle> handle;
        std::filesystem::path file;
        std::shared_ptr<PictureLoader::Job> job;  // while Asked
        std::unique_ptr<DecodedPicture> decoded;  // while Decoded
        std::uint64_t askedAt = 0;    // the delivery a node's ask came after
        std::uint64_t keptFor = 0;    // the last scene (by its number) it is kept for
        bool reported = false;        // its being missing has been said
    };
    PictureLoader& loader();
    void stopLoader();
    bool apart() const;
    bool stopping() const { return stop_ && stop_(); }
    // Hands a node the picture: its size from its header (or from pixels already decoded).
    void giveHandle(std::string_view name, Record& r);
    // Takes what the loader has made of it, if it is done.
    void collect(std::string_view name, Record& r);
    // Waits for it, within the wait bound.
    void await(std::string_view name, Record& r);
    // Uploads its pixels and hands them to whoever holds it.
    void upload(std::string_view name, Record& r);
    // It counts as missing; said now when a node shows it, else by the get() that wants it.
    void missing(std::string_view name, Record& r, const std::string& line);
    // Reports it missing (once) with the log line `line`.
    void report(std::string_view name, Record& r, const std::string& line);
    static std::string unreadable(std::string_view name);
    // Calls `visit(name, record)` for each picture on its way, in the order they were asked for.
    template <class Visit>
    void onTheirWay(Visit visit);
    // Drops what is no longer on its way from loading_.
    void pruneLoading();
    const PictureCuts& cuts();
    // The size nodes see of a picture whose file holds `pixels`.
    Size fullSize(std::string_view name, Size pixels);
    // A picture cut down to what it shows is placed in its full size.
    void place(std::string_view name, Texture* texture);

    std::optional<PictureCuts> cuts_;  // read with the first picture
    Services& services_;
    std::map<std::string, Record, std::less<>> records_;
    std::vector<std::string> loading_;  // Asked or Decoded, in the order they were asked for
    std::unique_ptr<PictureLoader> loader_;
    std::uint64_t scenes_ = 1;  // the number of the newest scene asked for
    std::uint64_t deliveries_ = 0;
    std::uint64_t lateFrames_ = 0;
    bool neverWait_ = false;
    std::chrono::milliseconds waitBound_ = kWaitBound;
    std::function<bool()> stop_;
    bool gaveUp_ = false;  // a wait for a picture has run out
};

}  // namespace eng
