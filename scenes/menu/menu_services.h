#pragma once

// The sounds and settings the menu screens use, through the running Director's services.

#include <string_view>

#include "engine/audio/sound_player.h"

namespace menu {

// A sound effect: once, at full volume. Without a Director or a player it stays silent.
void playEffect(std::string_view file);

// Starts `file` looping at full volume; 0 when nothing could be started.
eng::SoundId playLoop(std::string_view file);

// Stops one playback; 0 is ignored.
void stopSound(eng::SoundId id);

// Sets an integer in the settings store; without one nothing is kept.
void writeSetting(std::string_view key, int value);

// An integer from the settings store; 0 when absent or when there is no store.
int readSetting(std::string_view key);

}  // namespace menu
