#include "engine/scene/texture_cache.h"

#include <chrono>

#include "engine/core/asset_locator.h"
#include "engine/core/services.h"
#include "engine/platform/log.h"
#include "engine/render/renderer.h"

namespace eng {

TextureCache::~TextureCache() { loader_.reset(); }

void TextureCache::clear() {
    loader_.reset();
    loading_.clear();
    textures_.clear();
}

void TextureCache::place(std::string_view name, Texture* texture) {
    if (!texture) return;
    if (!cuts_) {
        cuts_ = services_.assets ? PictureCuts::read(services_.assets->root() / PictureCuts::kFileName) : PictureCuts{};
        if (cuts_->badLines() > 0 && services_.log)
            services_.log->write(LogPriority::Warn, "engine",
                                 std::string(PictureCuts::kFileName) + ": " + std::to_string(cuts_->badLines()) +
                                     " lines are not a cut inside their picture; those pictures are drawn whole");
    }
    // A file that is not the cut the table names (replaced since) is drawn as it is.
    if (const PictureCut* cut = cuts_->find(name); cut && texture->pixelSize() == cut->shown.size)
        texture->placeIn(cut->full, cut->shown.origin);
}

void TextureCache::complete(std::string_view name, Entry& entry) {
    if (!entry.job) return;
    loader_->finish(*entry.job);
    entry.texture = services_.renderer->upload(loader_->take(*entry.job));
    place(name, entry.texture.get());
    entry.unreported = !entry.texture;
    entry.job.reset();
}

std::shared_ptr<Texture> TextureCache::get(std::string_view name) {
    if (name.empty()) return nullptr;
    if (auto it = textures_.find(name); it != textures_.end()) {
        Entry& e = it->second;
        e.shownSince = true;
        e.lastShown = generation_;
        complete(name, e);
        if (e.unreported && services_.assets->reportUnusable(name) && services_.log)
            services_.log->write(LogPriority::Warn, "engine",
                                 "unreadable picture: " + std::string(name) + "; it is shown as missing");
        e.unreported = false;
        return e.texture;
    }

    std::shared_ptr<Texture> texture;
    if (services_.assets && services_.renderer) {
        if (auto path = services_.assets->find(name)) {
            texture = services_.renderer->loadPicture(*path);
            place(name, texture.get());
            if (!texture && services_.assets->reportUnusable(name) && services_.log)
                services_.log->write(LogPriority::Warn, "engine",
                                     "unreadable picture: " + std::string(name) + "; it is shown as missing");
        }
    }
    Entry entry{texture, nullptr, false};
    entry.lastShown = generation_;
    textures_.emplace(std::string(name), std::move(entry));
    return texture;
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
            if (!loader_) loader_ = std::make_unique<PictureLoader>(*services_.renderer);
            entry.job = loader_->add(*path);
            loading_.emplace_back(name);
        }
    }
    textures_.emplace(std::string(name), std::move(entry));
}

void TextureCache::pump(double budgetSeconds) {
    if (loading_.empty()) return;
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    // One decode or upload a frame always; more while the budget lasts.
    bool worked = false;
    const auto affordable = [&] {
        return !worked || std::chrono::duration<double>(Clock::now() - start).count() < budgetSeconds;
    };
    std::erase_if(loading_, [&](const std::string& name) {
        auto it = textures_.find(name);
        if (it == textures_.end() || !it->second.job) return true;
        Entry& e = it->second;
        if (!affordable()) return false;
        if (!loader_->done(*e.job)) {
            // Help the loader with what it has not started.
            if (!loader_->decodeOneHere()) return false;
            worked = true;
            if (!loader_->done(*e.job) || !affordable()) return false;
        }
        complete(name, e);
        worked = true;
        return true;
    });
}

void TextureCache::finishLoading() {
    for (const std::string& name : loading_)
        if (auto it = textures_.find(name); it != textures_.end()) complete(name, it->second);
    loading_.clear();
}

}  // namespace eng

namespace eng {

void TextureCache::releaseUnused() {
    std::erase_if(textures_, [this](const auto& item) {
        const Entry& e = item.second;
        // Missing pictures stay known as missing; loading ones are wanted.
        if (!e.texture || e.job) return false;
        if (e.texture.use_count() > 1) return false;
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
    return it != textures_.end() && (it->second.texture || it->second.job);
}

std::size_t TextureCache::heldBytes() const {
    std::size_t bytes = 0;
    for (const auto& [name, e] : textures_)
        if (e.texture) {
            const Size s = e.texture->pixelSize();
            bytes += static_cast<std::size_t>(s.width) * static_cast<std::size_t>(s.height) * 4;
        }
    return bytes;
}

}  // namespace eng
