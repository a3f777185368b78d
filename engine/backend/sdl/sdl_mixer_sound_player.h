#pragma once

#include <condition_variable>
#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/audio/sound_player.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace eng {
class AssetLocator;
class Log;
}  // namespace eng

namespace eng::sdl {

// Real sound through SDL_mixer. Files are found through the asset locator and decoded once;
// a missing or undecodable file plays nothing and is logged once. A file loaded ahead is
// decoded on a thread of the player's own, so the frame that asks decodes nothing; one played
// before that decode has ended waits for it (or decodes it, when it has not begun).
class SdlMixerSoundPlayer final : public SoundPlayer {
public:
    // Opens the audio device; null, with the reason in `error`, when there is none.
    // `assets` and `log` must outlive the player; `log` may be null.
    static std::unique_ptr<SdlMixerSoundPlayer> open(AssetLocator& assets, Log* log, std::string& error);
    ~SdlMixerSoundPlayer() override;
    SdlMixerSoundPlayer(const SdlMixerSoundPlayer&) = delete;
    SdlMixerSoundPlayer& operator=(const SdlMixerSoundPlayer&) = delete;

    SoundId play(std::string_view file, bool loop, float volume) override;
    void stop(SoundId id) override;
    void preload(std::string_view file) override;
    void playMusic(std::string_view file, bool loop, float volume) override;
    void stopMusic() override;
    // Whether the music channel is playing now.
    bool musicPlaying() const;

private:
    SdlMixerSoundPlayer(AssetLocator& assets, Log* log) : assets_(assets), log_(log) {}
    Mix_Chunk* chunk(std::string_view file);
    struct Decoding;
    // The sound decoded ahead, once it is done: kept, and a failure reported, here.
    Mix_Chunk* collect(std::string_view file, Decoding& decoding);
    void decodeAhead();
    Mix_Music* music(std::string_view file);
    template <typename Cache, typename Decode>
    auto cached(Cache& cache, std::string_view file, Decode decode, const char* kind, bool knownWhole = false);

    struct FreeChunk {
        void operator()(Mix_Chunk* c) const;
    };
    struct FreeMusic {
        void operator()(Mix_Music* m) const;
    };
    AssetLocator& assets_;
    Log* log_;
    // Null for a file that is missing or could not be decoded, so it is tried only once.
    std::map<std::string, std::unique_ptr<Mix_Chunk, FreeChunk>, std::less<>> chunks_;
    // Tunes are streamed from their files, opened once; null as above.
    std::map<std::string, std::unique_ptr<Mix_Music, FreeMusic>, std::less<>> tunes_;
    // Which playback each mixer channel was given last; a stop for an older one is ignored.
    std::vector<SoundId> channelOwner_;
    SoundId nextId_ = 1;

    // Sounds loaded ahead, by file, until they are played or the player goes.
    std::map<std::string, std::shared_ptr<Decoding>, std::less<>> decoding_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<std::shared_ptr<Decoding>> waiting_;
    bool stopping_ = false;
    std::thread decoder_;  // started with the first sound loaded ahead
};

}  // namespace eng::sdl
