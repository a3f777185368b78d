/*
 * Keeps one record for each picture name and takes it from asked to decoded to uploaded, or to
 * missing. With a renderer that decodes apart, get() returns a handle that has its size at once
 * and its texture later; otherwise it loads the picture on the spot. deliver() collects finished
 * decodes and uploads them within a byte budget, waiting only for overdue pictures that have a
 * handle. loading_ holds the names on their way in the order asked, and is pruned after the passes
 * that change the records' states. Uploaded records stay until releaseUnused() finds their handle
 * unshared and their scene count passed.
 */
#include "engine/scene/picture_cache.h"

#include <algorithm>

#include "engine/core/asset_locator.h"
#include "engine/core/services.h"
#include "engine/platform/log.h"
#include "engine/render/renderer.h"

namespace eng {

namespace {

// Counts four bytes a pixel, so 256 by 128 comes to 131072. The sides are cast first so that the
// product is formed in size_t.
std::size_t bytesOf(Size pixels) {
    return static_cast<std::size_t>(pixels.width) * static_cast<std::size_t>(pixels.height) * 4;
}

// Where there are no loader threads, what the thread that draws may spend decoding a frame,
// beside the pictures due.
constexpr double kDecodeHereSeconds = 0.003;

}  // namespace

PictureCache::PictureCache(Services& services) : services_(services) {}

PictureCache::~PictureCache() { stopLoader(); }

void PictureCache::stopLoader() {
    // A decode whose read has not ended is not waited for when the run is ending, nor after a
    // wait for one has run out: that read may never end.
    if (loader_ && (gaveUp_ || stopping())) loader_->leaveRunningDecodes();
    loader_.reset();
}

// Handles that nodes still hold survive this, but a picture on its way no longer reaches them: a
// later get() makes a new record and a new handle.
void PictureCache::clear() {
    stopLoader();
    loading_.clear();
    records_.clear();
}

// Made at first use. The renderer is not checked here: callers have checked it, or hold a job or a
// name in loading_, which exist only once there was one.
PictureLoader& PictureCache::loader() {
    if (!loader_) loader_ = std::make_unique<PictureLoader>(*services_.renderer);
    return *loader_;
}

bool PictureCache::apart() const { return services_.renderer && services_.renderer->decodesApart(); }

const PictureCuts& PictureCache::cuts() {
    if (cuts_) return *cuts_;
    // The empty table goes in before the file is read, so a missing or unusable file is tried once
    // and then counts as naming no cuts.
    cuts_.emplace();
    if (!services_.assets) return *cuts_;
    const std::string table(PictureCuts::kFileName);
    std::string problem;
    if (auto read = PictureCuts::read(services_.assets->root() / PictureCuts::kFileName, problem)) {
        cuts_ = std::move(*read);
        if (services_.log)
            for (const std::string& refused : cuts_->refusedLines())
                services_.log->write(LogPriority::Warn, "engine", table + " " + refused + "; that picture is drawn as its file is");
    } else if (services_.assets->reportUnusable(table) && services_.log) {
        services_.log->write(LogPriority::Warn, "engine", table + " " + problem + "; every picture is drawn as its file is");
    }
    return *cuts_;
}

// Gives the size a node lays out with. If the table says that 80 by 60 pixels were cut from 100 by
// 100, a file of 80 by 60 yields 100 by 100, while one of 90 by 60 yields its own size.
Size PictureCache::fullSize(std::string_view name, Size pixels) {
    // A file that is not the cut the table names (replaced since) is drawn as it is.
    if (const PictureCut* cut = cuts().find(name); cut && pixels == cut->shown.size) return cut->full;
    return pixels;
}

void PictureCache::place(std::string_view name, Texture* texture) {
    if (!texture) return;
    // The same match as in fullSize(), so a handle sized from the header and the texture uploaded
    // later agree.
    if (const PictureCut* cut = cuts().find(name); cut && texture->pixelSize() == cut->shown.size)
        texture->placeIn(cut->full, cut->shown.origin);
}

std::string PictureCache::unreadable(std::string_view name) {
    return "unreadable picture: " + std::string(name) + "; it is shown as missing";
}

void PictureCache::report(std::string_view name, Record& r, const std::string& line) {
    // The flag is set even if no line gets written, so a record tries to report once at most.
    if (std::exchange(r.reported, true)) return;
    if (services_.assets && services_.assets->reportUnusable(name) && services_.log)
        services_.log->write(LogPriority::Warn, "engine", line);
}

void PictureCache::missing(std::string_view name, Record& r, const std::string& line) {
    r.state = Record::State::Missing;
    r.decoded.reset();
    // The loader must be told while the job is still known; after the reset nothing could name it.
    if (r.job) loader().drop(*r.job);
    r.job.reset();
    // Said when a node shows it: one only loaded ahead may never be.
    if (r.handle) report(name, r, line);
}

void PictureCache::giveHandle(std::string_view name, Record& r) {
    std::optional<Size> pixels;
    // Decoded pixels are asked first, which saves a second look at the file.
    if (r.decoded) pixels = r.decoded->pixelSize();
    if (!pixels && !r.file.empty()) pixels = services_.renderer->measurePicture(r.file);
    if (!pixels) {
        missing(name, r, unreadable(name));
        // missing() reports only when there is a handle, and here there is none, so the report is
        // made directly.
        report(name, r, unreadable(name));
        return;
    }
    r.handle = std::make_shared<PictureHandle>(fullSize(name, *pixels));
    // Lateness counts from when the picture is first shown, not from when it was loaded ahead.
    r.askedAt = deliveries_;
    if (r.job) loader().wait(*r.job);
}

void PictureCache::collect(std::string_view name, Record& r) {
    if (r.state != Record::State::Asked || !r.job) return;
    // The result has two levels: empty means the decode has not ended, while a null picture inside
    // means it failed.
    auto taken = loader().take(*r.job);
    if (!taken) return;
    // The job is used up by take(), so it is cleared before missing() could try to drop it.
    r.job.reset();
    if (!*taken) {
        missing(name, r, unreadable(name));
        return;
    }
    r.decoded = std::move(*taken);
    r.state = Record::State::Decoded;
}

// Blocks for at most waitBound_. The record may end up decoded or missing, or stay asked if the
// run is stopping, so callers go by its state afterwards.
void PictureCache::await(std::string_view name, Record& r) {
    if (r.state != Record::State::Asked || !r.job || stopping()) return;
    if (loader().finish(*r.job, PictureLoader::Clock::now() + waitBound_, stop_)) {
        collect(name, r);
        return;
    }
    // A run that is ending draws its last frames without it.
    if (stopping()) return;
    gaveUp_ = true;
    missing(name, r,
            "picture " + std::string(name) + " was not read within " + std::to_string(waitBound_.count()) +
                " ms; it is shown as missing");
}

void PictureCache::upload(std::string_view name, Record& r) {
    // Does nothing in other states, which lets callers run it straight after await() whatever came
    // of the wait.
    if (r.state != Record::State::Decoded) return;
    auto texture = services_.renderer->upload(std::move(r.decoded));
    place(name, texture.get());
    if (!texture) {
        // Its header promised a picture its pixels do not make: it keeps the size it was
        // measured at, showing nothing.
        missing(name, r, unreadable(name));
        return;
    }
    // A handle already given out is filled in place, so the nodes holding it get the texture
    // without asking again.
    if (r.handle) r.handle->texture_ = std::move(texture);
    else r.handle = std::make_shared<PictureHandle>(texture->size(), std::move(texture));
    r.state = Record::State::Uploaded;
}

std::shared_ptr<const PictureHandle> PictureCache::get(std::string_view name) {
    if (name.empty()) return nullptr;
    if (auto it = records_.find(name); it != records_.end()) {
        Record& r = it->second;
        const std::string_view key = it->first;
        // Asked for when scenes_ is 5, a picture is kept for 6, and releaseUnused() can drop it
        // once scenes_ reaches 7.
        r.keptFor = scenes_ + 1;
        if (r.handle) {
            if (r.state == Record::State::Missing) report(key, r, unreadable(name));
            return r.handle;
        }
        if (r.state == Record::State::Missing) {
            // Loaded ahead and unreadable: its size is still its header's, however far its
            // decode had gone, so that a scene is the same whatever the loader's pace.
            if (apart() && !r.file.empty())
                if (const auto pixels = services_.renderer->measurePicture(r.file))
                    r.handle = std::make_shared<PictureHandle>(fullSize(key, *pixels));
            report(key, r, unreadable(name));
            return r.handle;
        }
        // What gets this far was loaded ahead and is still asked or decoded, as an uploaded record
        // has a handle.
        if (apart()) {
            giveHandle(key, r);
        } else {
            // A renderer that cannot decode apart loads it now.
            await(key, r);
            upload(key, r);
        }
        return r.handle;
    }

    Record r;
    r.keptFor = scenes_ + 1;
    // The record starts as missing and is stored before anything can fail, so a name that is not
    // found is not looked up again.
    r.state = Record::State::Missing;
    r.reported = true;  // by the look-up, or there is nothing to show it with
    const auto path = services_.assets && services_.renderer ? services_.assets->find(name) : std::nullopt;
    auto& record = records_.emplace(std::string(name), std::move(r)).first->second;
    if (!path) return nullptr;
    record.reported = false;
    record.file = *path;
    Renderer& renderer = *services_.renderer;
    if (!renderer.decodesApart()) {
        auto texture = renderer.loadPicture(*path);
        // Placed before the handle is made, because the handle takes its size from the texture.
        place(name, texture.get());
        if (texture) {
            // std::move only makes a reference here, so size() reads a texture that is still in
            // place whichever argument is evaluated first.
            record.handle = std::make_shared<PictureHandle>(texture->size(), std::move(texture));
            record.state = Record::State::Uploaded;
        } else {
            report(name, record, unreadable(name));
        }
        return record.handle;
    }
    // Measuring now lets the caller lay out its node before any pixels are decoded.
    const auto pixels = renderer.measurePicture(*path);
    if (!pixels) {
        report(name, record, unreadable(name));
        return nullptr;
    }
    record.handle = std::make_shared<PictureHandle>(fullSize(name, *pixels));
    record.job = loader().add(*path, true);
    record.askedAt = deliveries_;
    record.state = Record::State::Asked;
    loading_.emplace_back(name);
    return record.handle;
}

void PictureCache::preload(std::string_view name) {
    if (name.empty()) return;
    if (auto it = records_.find(name); it != records_.end()) {
        // One scene longer than get() grants, so a picture loaded ahead lasts into the scene after
        // the next. Taking the maximum means that asking ahead never shortens a stay.
        it->second.keptFor = std::max(it->second.keptFor, scenes_ + 2);
        return;
    }
    Record r;
    r.keptFor = scenes_ + 2;
    r.state = Record::State::Missing;
    r.reported = true;
    if (services_.assets && services_.renderer) {
        if (auto path = services_.assets->find(name)) {
            r.file = *path;
            // No handle is made here, so deliver() will not wait for this picture and a failure
            // stays unreported until get() asks for it.
            r.job = loader().add(*path, false);
            r.state = Record::State::Asked;
            r.reported = false;
            loading_.emplace_back(name);
        }
    }
    records_.emplace(std::string(name), std::move(r));
}

// `visit` may change a record but must not add to or erase from loading_, which is being walked;
// pruning therefore waits until the passes are over.
template <class Visit>
void PictureCache::onTheirWay(Visit visit) {
    for (const std::string& name : loading_)
        if (const auto it = records_.find(name); it != records_.end()) visit(name, it->second);
}

void PictureCache::pruneLoading() {
    std::erase_if(loading_, [this](const std::string& name) {
        const auto it = records_.find(name);
        return it == records_.end() ||
               (it->second.state != Record::State::Asked && it->second.state != Record::State::Decoded);
    });
}

void PictureCache::deliver() {
    // Counted even when nothing is loading, because askedAt is measured against it.
    ++deliveries_;
    if (loading_.empty()) return;
    loader().decodeHere(kDecodeHereSeconds);
    onTheirWay([this](const std::string& name, Record& r) { collect(name, r); });
    std::size_t uploaded = 0;
    bool any = false;
    const auto affordable = [&](const Record& r) {
        const auto pixels = r.decoded ? r.decoded->pixelSize() : std::nullopt;
        const std::size_t bytes = pixels ? bytesOf(*pixels) : 0;
        // The first picture passes whatever its size, so one larger than the whole budget cannot
        // be stuck for good. With a budget of 8 MB, 5 MB passes, 4 MB after it must wait for a
        // later call, and 3 MB still fits.
        if (any && uploaded + bytes > kUploadBytes) return false;
        uploaded += bytes;
        any = true;
        return true;
    };
    // What nodes show, in the order they asked; what is due is waited for.
    onTheirWay([&](const std::string& name, Record& r) {
        if (!r.handle) return;
        // Asked at delivery 10 with lateFrames_ at 2, a picture may be absent in deliveries 11 and
        // 12 and is waited for in 13.
        if (!neverWait_ && r.askedAt + lateFrames_ < deliveries_) {
            await(name, r);
            // The answer is ignored because an overdue picture goes up whatever the budget; the
            // call charges its bytes when they fit.
            if (r.state == Record::State::Decoded) affordable(r);
        } else if (r.state != Record::State::Decoded || !affordable(r)) {
            return;
        }
        upload(name, r);
    });
    // Then what is loaded ahead.
    onTheirWay([&](const std::string& name, Record& r) {
        // Pictures with a handle that were refused above come by again here and are refused again,
        // since the sum only grows.
        if (r.state == Record::State::Decoded && affordable(r)) upload(name, r);
    });
    pruneLoading();
}

// Unlike deliver(), this heeds neither the budget nor how late a picture is, and each one may
// block for up to waitBound_.
void PictureCache::awaitShown() {
    onTheirWay([this](const std::string& name, Record& r) {
        if (!r.handle) return;
        await(name, r);
        upload(name, r);
    });
    pruneLoading();
}

// Also waits for pictures loaded ahead, which awaitShown() passes over.
void PictureCache::finishLoading() {
    onTheirWay([this](const std::string& name, Record& r) {
        await(name, r);
        upload(name, r);
    });
    pruneLoading();
}

void PictureCache::releaseUnused() {
    // A use count of 1 means that the record alone still holds the handle, so no node can be
    // showing it.
    std::erase_if(records_, [this](const auto& item) {
        const Record& r = item.second;
        // Missing pictures stay known as missing, and those on their way are wanted.
        return r.state == Record::State::Uploaded && r.handle.use_count() == 1 && r.keptFor < scenes_;
    });
    pruneLoading();
}

// True from the moment a picture is asked for, not only once its texture is ready.
bool PictureCache::holds(std::string_view name) const {
    const auto it = records_.find(name);
    return it != records_.end() && it->second.state != Record::State::Missing;
}

std::size_t PictureCache::heldBytes() const {
    std::size_t bytes = 0;
    for (const auto& [name, r] : records_) {
        // Counted from the texture's own pixels, since the handle of a cut picture carries the
        // full size. Pictures still being decoded add nothing.
        if (r.state == Record::State::Uploaded && r.handle->texture()) bytes += bytesOf(r.handle->texture()->pixelSize());
        if (r.state == Record::State::Decoded)
            if (const auto pixels = r.decoded->pixelSize()) bytes += bytesOf(*pixels);
    }
    return bytes;
}

}  // namespace eng
