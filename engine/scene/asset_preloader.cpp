/*
 * Sorts each requested asset by its file extension and sends it down its own path. Pictures go
 * straight to the picture cache, sounds wait in a queue, and particle files are read on the spot
 * so that their texture can be preloaded too. The queue drains through pump() within a time
 * budget, or through finish() in one go.
 */
#include "engine/scene/asset_preloader.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <filesystem>

#include "engine/audio/sound_player.h"
#include "engine/core/asset_locator.h"
#include "engine/core/services.h"
#include "engine/particles/particle_definition.h"
#include "engine/particles/particle_files.h"
#include "engine/scene/picture_cache.h"

namespace eng {

namespace {

enum class Kind { Picture, Sound, Particles, Other };

Kind kindOf(std::string_view name) {
    std::string ext = std::filesystem::path(name).extension().string();
    // Lower-casing lets "Boom.WAV" match ".wav"; the unsigned char parameter matters because
    // std::tolower is undefined for negative values.
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (ext == ".png" || ext == ".jpg" || ext == ".jpeg") return Kind::Picture;
    if (ext == ".mp3" || ext == ".wav" || ext == ".ogg") return Kind::Sound;
    if (ext == ".plist") return Kind::Particles;
    return Kind::Other;
}

}  // namespace

void AssetPreloader::request(std::string_view name) {
    if (name.ends_with('*')) {
        if (!services_.assets) return;
        for (const std::string& file : services_.assets->namesStartingWith(name.substr(0, name.size() - 1)))
            requestFile(file);
        return;
    }
    requestFile(name);
}

void AssetPreloader::requestFile(std::string_view name) {
    if (name.empty()) return;
    const Kind kind = kindOf(name);
    // The picture cache lets go of pictures nobody shows, so every request of a picture (or of
    // particles' picture) is passed on: the cache loads it again or keeps it for the scene to come.
    if (kind == Kind::Picture) {
        pictures_.preload(name);
        return;
    }
    // Must precede the requested_ check: a particle file read earlier is in that set too, and
    // would return without its picture being passed on.
    if (auto known = particlePictures_.find(name); known != particlePictures_.end()) {
        pictures_.preload(known->second);
        return;
    }
    if (requested_.contains(name)) return;
    // Marked before the lookup, so a name that fails is not tried again.
    requested_.emplace(name);
    switch (kind) {
        case Kind::Sound:
            if (services_.assets && services_.assets->find(name)) sounds_.emplace_back(name);
            break;
        case Kind::Particles:
            if (auto definition = loadParticleFile(services_, name); definition && !definition->textureFileName.empty()) {
                particlePictures_.emplace(name, definition->textureFileName);
                pictures_.preload(definition->textureFileName);
            }
            break;
        case Kind::Picture:
        case Kind::Other: break;
    }
}

void AssetPreloader::pump(double budgetSeconds) {
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    // The clock is read between sounds, so the last may overrun: with 0.003 and sounds of 2 ms
    // each, two are handled, ending at 4 ms.
    while (!sounds_.empty() && std::chrono::duration<double>(Clock::now() - start).count() < budgetSeconds) {
        if (services_.sound) services_.sound->preload(sounds_.front());
        sounds_.pop_front();
    }
}

bool AssetPreloader::busy() const { return pictures_.loading() > 0 || !sounds_.empty(); }

void AssetPreloader::finish() {
    pictures_.finishLoading();
    // No budget here: the whole queue is handed over before returning.
    for (const std::string& s : sounds_)
        if (services_.sound) services_.sound->preload(s);
    sounds_.clear();
}

}  // namespace eng
