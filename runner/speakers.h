#pragma once

#include <memory>

#include "host/muting_sound_player.h"

class Session;

// A window's sound: SDL_mixer on the audio device, through the desktop's mute. Null, with a
// log line, when there is no audio device; the game then plays silent.
std::unique_ptr<MutingSoundPlayer> openSpeakers(Session& session);
