/*
 * Opens the mixer's player on the session's assets and wraps it so that the game's flag can mute
 * it.
 */
#include "runner/speakers.h"

#include <string>

#include "bridge/music_state.h"
#include "engine/backend/sdl/sdl_mixer_sound_player.h"
#include "host/session.h"

std::unique_ptr<MutingSoundPlayer> openSpeakers(Session& session) {
    std::string error;
    auto speakers = eng::sdl::SdlMixerSoundPlayer::open(session.assets(), &session.log(), error);
    if (!speakers) {
        session.log().write(eng::LogPriority::Warn, "runner", error + "; playing without sound");
        // Not an error for the run: playGame passes this null on as its sound backend.
        return nullptr;
    }
    // The game's own sound flag says whether it is muted.
    return std::make_unique<MutingSoundPlayer>(std::move(speakers), [] { return getMusicState() == 0; });
}
