#include "engine/scene/texture_cache.h"

#include <algorithm>
#include <chrono>

#include "engine/core/asset_locator.h"
#include "engine/core/services.h"
#include "engine/platform/log.h"
#include "engine/render/renderer.h"

namespace eng {

namespace {

std::size_t bytesOf(Size pixels) {
    return static_cast<std::size_t>(pixels.width) * static_cast<std::size_t>(pixels.height) * 4;
}

// Where there are no loader threads, what the thread that draws may spend decoding a frame,
// beside the pictures due.
constexpr double kDecodeHereSeconds = 0.003;

}  // namespace

TextureCache::~TextureCache() { loader_.reset(); }

void TextureCache::clear() {
    loader_.reset();
    loading_.clear();
    textures_.clear();
}

PictureLoader& TextureCache::loader() {
    if (!loader_) loader_ = std::make_unique<PictureLoader>(*services_.renderer);
    return *loader_;
}

const PictureCuts& TextureCache::cuts() {
    if (cuts_) return *cuts_;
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

Size TextureCache::fullSize(std::string_view name, Size pixels) {
    // A file that is not the cut the table names (replaced since) is drawn as it is.
    if (const PictureCut* cut = cuts().find(name); cut && pixels == cut->shown.size) return cut->full;
    return pixels;
}

void TextureCache::place(std::string_view name, Texture* texture) {
    if (!texture) return;
    if (const PictureCut* cut = cuts().find(name); cut && texture->pixelSize() == cut->shown.size)
        texture->placeIn(cut->full, cut->shown.origin);
}

void TextureCache::reportUnreadable(std::string_view name) {
    if (services_.assets->reportUnusable(name) && services_.log)
        services_.log->write(LogPriority::Warn, "engine",
                             "unreadable picture: " + std::string(name) + "; it is shown as missing");
}

void TextureCache::complete(std::string_view name, Entry& entry) {
    if (!entry.job) return;
    loader().finish(*entry.job);
    auto texture = services_.renderer->upload(loader().take(*entry.job));
    place(name, texture.get());
    if (texture) entry.picture = std::make_shared<CachedPicture>(texture->size(), std::move(texture));
    entry.unreported = !entry.picture;
    entry.job.reset();
}

void TextureCache::want(std::string_view name, Entry& entry) {
    PictureLoader& l = loader();
    // Done first, then the size: a decode that ends between the two looks is not taken for
    // one that brought nothing.
    const bool decoded = l.done(*entry.job);
    std::optional<Size> pixels = l.decodedSize(*entry.job);
    if (!pixels && decoded) {
        // Decoded ahead, and unreadable.
        l.take(*entry.job);
        entry.job.reset();
        entry.unreported = true;
        return;
    }
    if (!pixels) pixels = services_.renderer->measurePicture(entry.file);
    if (!pixels) {
        // Its decode, under way, ends the same; what it brings is dropped.
        entry.refused = true;
        entry.unreported = true;
        return;
    }
    entry.picture = std::make_shared<CachedPicture>(fullSize(name, *pixels));
    entry.wantedSince = deliveries_;
    l.want(*entry.job);
}

std::shared_ptr<const CachedPicture> TextureCache::get(std::string_view name) {
    if (name.empty()) return nullptr;
    if (auto it = textures_.find(name); it != textures_.end()) {
        Entry& e = it->second;
        e.shownSince = true;
        e.lastShown = generation_;
        if (!e.picture && e.job && !e.refused) {
            if (services_.renderer->decodesApart()) {
                want(name, e);
            } else {
                complete(name, e);
            }
        }
        if (e.unreported) reportUnreadable(name);
        e.unreported = false;
        return e.picture;
    }

    Entry entry;
    entry.lastShown = generation_;
    if (services_.assets && services_.renderer) {
        if (auto path = services_.assets->find(name)) {
            Renderer& r = *services_.renderer;
            if (!r.decodesApart()) {
                auto texture = r.loadPicture(*path);
                place(name, texture.get());
                if (texture) entry.picture = std::make_shared<CachedPicture>(texture->size(), std::move(texture));
            } else if (const auto pixels = r.measurePicture(*path)) {
                entry.picture = std::make_shared<CachedPicture>(fullSize(name, *pixels));
                entry.file = *path;
                entry.job = loader().add(*path, true);
                entry.wantedSince = deliveries_;
                loading_.emplace_back(name);
            }
            if (!entry.picture) reportUnreadable(name);
        }
    }
    return textures_.emplace(std::string(name), std::move(entry)).first->second.picture;
}

void TextureCache::preload(std::string_view name) {
    if (name.empty()) return;
    if (auto it = textures_.find(name); it != textures_.end()) {
        it->second.askedAhead = generation_;
        it->second.shownSince = false;
        return;
    }
    Entry entry;
    entry.askedAhead = generation_;
    entry.shownSince = false;
    if (services_.assets && services_.renderer) {
        if (auto path = services_.assets->find(name)) {
            entry.file = *path;
            entry.job = loader().add(*path, false);
            loading_.emplace_back(name);
        }
    }
    textures_.emplace(std::string(name), std::move(entry));
}

void TextureCache::arrive(std::string_view name, Entry& entry) {
    auto texture = services_.renderer->upload(loader().take(*entry.job));
    entry.job.reset();
    place(name, texture.get());
    if (entry.refused) return;
    if (entry.picture) {
        // Its header promised a picture its pixels do not make: it stays as it was measured,
        // showing nothing.
        if (!texture) reportUnreadable(name);
        entry.picture->texture_ = std::move(texture);
    } else if (texture) {
        entry.picture = std::make_shared<CachedPicture>(texture->size(), std::move(texture));
    } else {
        entry.unreported = true;
    }
}

void TextureCache::deliver() {
    ++deliveries_;
    if (loading_.empty()) return;
    PictureLoader& l = loader();
    if (!l.threaded()) {
        // Nobody else can decode: a few pictures a frame here, what nodes show first.
        using Clock = std::chrono::steady_clock;
        const auto start = Clock::now();
        while (std::chrono::duration<double>(Clock::now() - start).count() < kDecodeHereSeconds && l.decodeOneHere()) {
        }
    }
    std::size_t uploaded = 0;
    bool any = false;
    const auto affordable = [&](const Entry& e) {
        const auto pixels = l.decodedSize(*e.job);
        const std::size_t bytes = pixels ? bytesOf(*pixels) : 0;
        if (any && uploaded + bytes > kUploadBytes) return false;
        uploaded += bytes;
        any = true;
        return true;
    };
    // What nodes show, in the order they asked; what is due is waited for.
    for (const std::string& name : loading_) {
        auto it = textures_.find(name);
        if (it == textures_.end() || !it->second.job || !it->second.wantedSince) continue;
        Entry& e = it->second;
        if (*e.wantedSince + lateFrames_ < deliveries_) {
            l.finish(*e.job);
            affordable(e);
        } else if (!l.done(*e.job) || !affordable(e)) {
            continue;
        }
        arrive(name, e);
    }
    // Then what is loaded ahead.
    for (const std::string& name : loading_) {
        auto it = textures_.find(name);
        if (it == textures_.end() || !it->second.job) continue;
        Entry& e = it->second;
        if (!l.done(*e.job) || !affordable(e)) continue;
        arrive(name, e);
    }
    std::erase_if(loading_, [this](const std::string& name) {
        const auto it = textures_.find(name);
        return it == textures_.end() || !it->second.job;
    });
}

void TextureCache::awaitShown() {
    for (const std::string& name : loading_) {
        auto it = textures_.find(name);
        if (it == textures_.end() || !it->second.job || !it->second.wantedSince) continue;
        loader().finish(*it->second.job);
        arrive(name, it->second);
    }
    std::erase_if(loading_, [this](const std::string& name) {
        const auto it = textures_.find(name);
        return it == textures_.end() || !it->second.job;
    });
}

void TextureCache::finishLoading() {
    const bool apart = services_.renderer && services_.renderer->decodesApart();
    for (const std::string& name : loading_) {
        auto it = textures_.find(name);
        if (it == textures_.end() || !it->second.job) continue;
        if (!apart) {
            complete(name, it->second);
            continue;
        }
        loader().finish(*it->second.job);
        arrive(name, it->second);
    }
    loading_.clear();
}

void TextureCache::releaseUnused() {
    std::erase_if(textures_, [this](const auto& item) {
        const Entry& e = item.second;
        // Missing pictures stay known as missing; loading ones are wanted.
        if (!e.picture || e.job) return false;
        if (e.picture.use_count() > 1) return false;
        // A scene is built before it is asked for, and asks ahead for what it shows later:
        // what was asked for ahead since the scene before the one that left was asked for is
        // for a scene still here or to come.
        const bool wantedAhead = !e.shownSince && e.askedAhead + 2 >= generation_;
        // A scene that swaps pictures (a blink) holds each only now and then: what a scene
        // still here asked for since it was built stays.
        const bool swappedIn = e.lastShown + 1 >= generation_;
        return !wantedAhead && !swappedIn;
    });
}

bool TextureCache::holds(std::string_view name) const {
    const auto it = textures_.find(name);
    return it != textures_.end() && ((it->second.picture && it->second.picture->texture()) || it->second.job);
}

std::size_t TextureCache::heldBytes() const {
    std::size_t bytes = 0;
    for (const auto& [name, e] : textures_) {
        if (e.picture && e.picture->texture()) bytes += bytesOf(e.picture->texture()->pixelSize());
        else if (e.job && loader_)
            if (const auto pixels = loader_->decodedSize(*e.job)) bytes += bytesOf(*pixels);
    }
    return bytes;
}

}  // namespace eng
