#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/sound_player.h"

// The desktop's mute: while `muted()` says so, nothing reaches the speakers. Effects asked for
// meanwhile are dropped; a looped tune (an effect or the music) is kept in mind, silent, and
// sounds again from the start when the mute is lifted, unless the game stopped it meanwhile. Ids are its own, so the game
// can stop what it started whether it was heard or not.
class MutingSoundPlayer final : public eng::SoundPlayer {
public:
    MutingSoundPlayer(std::unique_ptr<eng::SoundPlayer> speakers, std::function<bool()> muted);
    eng::SoundId play(std::string_view file, bool loop, float volume) override;
    void stop(eng::SoundId id) override;
    // Muted or not, what is loaded ahead is decoded ahead.
    void preload(std::string_view file) override { speakers_->preload(file); }
    void playMusic(std::string_view file, bool loop, float volume) override;
    void stopMusic() override;
    // The mute was switched: silence what plays, or bring the tunes back.
    void refresh();

private:
    struct Loop {
        eng::SoundId id;
        std::string file;
        float volume;
        eng::SoundId playing;  // the speakers' id, 0 while silent
    };
    std::unique_ptr<eng::SoundPlayer> speakers_;
    std::function<bool()> muted_;
    std::vector<Loop> loops_;
    // The music the game asked for and has not stopped, and whether the speakers play it.
    struct Music {
        std::string file;
        bool loop;
        float volume;
        bool playing;
    };
    std::optional<Music> music_;
    // Effects that may still be sounding: our id and the speakers'.
    std::vector<std::pair<eng::SoundId, eng::SoundId>> effects_;
    eng::SoundId nextId_ = 1;
};
