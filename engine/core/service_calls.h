#pragma once

#include <string_view>

#include "engine/audio/sound_player.h"
#include "engine/platform/log.h"

// Short ways to a director's sound player, settings store and log. Without the service they
// do nothing (sounds stay silent, settings read 0).
namespace eng {

class Director;

// A sound effect: played once, at full volume.
void playEffect(Director& director, std::string_view file);
// Starts `file` looping at full volume; 0 when nothing could be started.
SoundId playLoop(Director& director, std::string_view file);
// Stops one playback; 0 is ignored.
void stopSound(Director& director, SoundId id);
// Plays `file` on the music channel at full volume, looping unless `loop` is false; a tune
// already playing gives way to it.
void playMusic(Director& director, std::string_view file, bool loop = true);
void stopMusic(Director& director);

int readSetting(Director& director, std::string_view key);
void writeSetting(Director& director, std::string_view key, int value);

void writeLog(Director& director, LogPriority priority, std::string_view tag, std::string_view text);

}  // namespace eng
