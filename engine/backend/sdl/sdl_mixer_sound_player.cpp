#include "engine/backend/sdl/sdl_mixer_sound_player.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/backend/sdl/mp3_check.h"
#include "engine/core/asset_locator.h"
#include "engine/platform/log.h"

namespace eng::sdl {

namespace {
// Enough for every effect of a busy moment; music has a channel of its own.
constexpr int kChannels = 32;
// A browser's audio output is opened once for the page's life: closed and opened again it
// would need another touch before it sounds, and SDL's page audio does not survive the close.
#ifdef __EMSCRIPTEN__
constexpr bool kKeepDeviceOpen = true;
#else
constexpr bool kKeepDeviceOpen = false;
#endif
}  // namespace

struct SdlMixerSoundPlayer::Decoding {
    std::filesystem::path file;
    enum class State { Waiting, Decoding, Done } state = State::Waiting;
    std::unique_ptr<Mix_Chunk, FreeChunk> chunk;
    std::string problem;  // why it did not decode
};

namespace {

// Decodes one file as play() would, saying why when it cannot.
Mix_Chunk* decodeSound(const std::filesystem::path& file, std::string& problem) {
    if (const auto damage = mp3Damage(file)) {
        problem = *damage;
        return nullptr;
    }
    Mix_Chunk* chunk = Mix_LoadWAV(file.c_str());
    if (!chunk) problem = Mix_GetError();
    return chunk;
}

}  // namespace

void SdlMixerSoundPlayer::FreeChunk::operator()(Mix_Chunk* c) const { Mix_FreeChunk(c); }
void SdlMixerSoundPlayer::FreeMusic::operator()(Mix_Music* m) const { Mix_FreeMusic(m); }

std::unique_ptr<SdlMixerSoundPlayer> SdlMixerSoundPlayer::open(AssetLocator& assets, Log* log,
                                                               std::string& error) {
    if (kKeepDeviceOpen && Mix_QuerySpec(nullptr, nullptr, nullptr) != 0) {
        std::unique_ptr<SdlMixerSoundPlayer> player(new SdlMixerSoundPlayer(assets, log));
        player->channelOwner_.assign(static_cast<std::size_t>(Mix_AllocateChannels(kChannels)), 0);
        return player;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = std::string("no audio: ") + SDL_GetError();
        return nullptr;
    }
    Mix_Init(MIX_INIT_MP3);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        error = std::string("no audio device: ") + Mix_GetError();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    std::unique_ptr<SdlMixerSoundPlayer> player(new SdlMixerSoundPlayer(assets, log));
    player->channelOwner_.assign(static_cast<std::size_t>(Mix_AllocateChannels(kChannels)), 0);
    return player;
}

SdlMixerSoundPlayer::~SdlMixerSoundPlayer() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        waiting_.clear();
    }
    changed_.notify_all();
    if (decoder_.joinable()) decoder_.join();
    decoding_.clear();
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    chunks_.clear();
    tunes_.clear();
    if (kKeepDeviceOpen) return;
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Decodes `file` once and keeps what came of it, a failure too, so a bad file is reported once.
// A file `knownWhole` has had its frames walked already.
template <typename Cache, typename Decode>
auto SdlMixerSoundPlayer::cached(Cache& cache, std::string_view file, Decode decode, const char* kind, bool knownWhole) {
    if (auto it = cache.find(file); it != cache.end()) return it->second.get();
    typename Cache::mapped_type decoded;
    if (auto path = assets_.find(file)) {  // a missing file is reported by the locator
        const auto damage = knownWhole ? std::nullopt : mp3Damage(*path);
        if (!damage) decoded.reset(decode(path->c_str()));
        if (!decoded && assets_.reportUnusable(file) && log_)
            log_->write(LogPriority::Warn, "engine",
                        std::string("unreadable ") + kind + ": " + std::string(file) + " (" +
                            (damage ? *damage : std::string(Mix_GetError())) + ")");
    }
    return cache.emplace(std::string(file), std::move(decoded)).first->second.get();
}

Mix_Chunk* SdlMixerSoundPlayer::chunk(std::string_view file) {
    if (auto it = decoding_.find(file); it != decoding_.end()) {
        const std::shared_ptr<Decoding> d = it->second;
        decoding_.erase(it);
        return collect(file, *d);
    }
    return cached(chunks_, file, [](const char* path) { return Mix_LoadWAV(path); }, "sound");
}

void SdlMixerSoundPlayer::preload(std::string_view file) {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    chunk(file);  // no threads: decoded here, a few a frame
#else
    if (chunks_.contains(file) || decoding_.contains(file)) return;
    const auto path = assets_.find(file);  // a missing file is reported by the locator, now
    if (!path) {
        chunks_.emplace(std::string(file), nullptr);
        return;
    }
    auto d = std::make_shared<Decoding>();
    d->file = *path;
    decoding_.emplace(std::string(file), d);
    {
        std::lock_guard lock(mutex_);
        waiting_.push_back(std::move(d));
        if (!decoder_.joinable()) decoder_ = std::thread([this] { decodeAhead(); });
    }
    changed_.notify_all();
#endif
}

Mix_Chunk* SdlMixerSoundPlayer::collect(std::string_view file, Decoding& d) {
    {
        std::unique_lock lock(mutex_);
        if (d.state == Decoding::State::Waiting) {
            // Wanted now and not begun: decoding it here is sooner than waiting behind the rest.
            std::erase_if(waiting_, [&](const auto& w) { return w.get() == &d; });
            lock.unlock();
            d.chunk.reset(decodeSound(d.file, d.problem));
            lock.lock();
            d.state = Decoding::State::Done;
        }
        changed_.wait(lock, [&] { return d.state == Decoding::State::Done; });
    }
    if (!d.chunk && assets_.reportUnusable(file) && log_)
        log_->write(LogPriority::Warn, "engine", "unreadable sound: " + std::string(file) + " (" + d.problem + ")");
    return chunks_.emplace(std::string(file), std::move(d.chunk)).first->second.get();
}

void SdlMixerSoundPlayer::decodeAhead() {
    std::unique_lock lock(mutex_);
    while (true) {
        changed_.wait(lock, [this] { return stopping_ || !waiting_.empty(); });
        if (stopping_) return;
        const std::shared_ptr<Decoding> d = std::move(waiting_.front());
        waiting_.pop_front();
        d->state = Decoding::State::Decoding;
        lock.unlock();
        std::string problem;
        std::unique_ptr<Mix_Chunk, FreeChunk> chunk(decodeSound(d->file, problem));
        // SDL keeps a failed decode's error text per thread.
        SDL_TLSCleanup();
        lock.lock();
        d->chunk = std::move(chunk);
        d->problem = std::move(problem);
        d->state = Decoding::State::Done;
        changed_.notify_all();
    }
}

SoundId SdlMixerSoundPlayer::play(std::string_view file, bool loop, float volume) {
    Mix_Chunk* c = chunk(file);
    if (!c) return 0;
    const int channel = Mix_PlayChannel(-1, c, loop ? -1 : 0);
    if (channel < 0 || static_cast<std::size_t>(channel) >= channelOwner_.size()) return 0;
    Mix_Volume(channel, static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
    const SoundId id = nextId_++;
    channelOwner_[static_cast<std::size_t>(channel)] = id;
    return id;
}

void SdlMixerSoundPlayer::stop(SoundId id) {
    if (id == 0) return;
    for (std::size_t ch = 0; ch < channelOwner_.size(); ++ch)
        if (channelOwner_[ch] == id) {
            Mix_HaltChannel(static_cast<int>(ch));
            channelOwner_[ch] = 0;
        }
}

Mix_Music* SdlMixerSoundPlayer::music(std::string_view file) {
    // A tune that decoded whole as an effect (loaded ahead, say) needs no second walk through
    // its frames, which for a long tune takes milliseconds.
    bool whole = false;
    if (auto it = decoding_.find(file); it != decoding_.end()) {
        std::lock_guard lock(mutex_);
        whole = it->second->state == Decoding::State::Done && it->second->chunk;
    } else if (auto c = chunks_.find(file); c != chunks_.end()) {
        whole = c->second != nullptr;
    }
    return cached(tunes_, file, [](const char* path) { return Mix_LoadMUS(path); }, "music", whole);
}

void SdlMixerSoundPlayer::playMusic(std::string_view file, bool loop, float volume) {
    Mix_HaltMusic();
    Mix_Music* m = music(file);
    if (!m) return;
    Mix_VolumeMusic(static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
    // SDL_mixer counts plays here: -1 is without end.
    if (Mix_PlayMusic(m, loop ? -1 : 1) != 0 && log_)
        log_->write(LogPriority::Warn, "engine", "cannot play music: " + std::string(file) + " (" + Mix_GetError() + ")");
}

void SdlMixerSoundPlayer::stopMusic() { Mix_HaltMusic(); }

bool SdlMixerSoundPlayer::musicPlaying() const { return Mix_PlayingMusic() != 0; }

}  // namespace eng::sdl
