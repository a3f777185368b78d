#pragma once

#include <string_view>

#include "engine/audio/sound_player.h"
#include "engine/platform/log.h"

// Short ways to the running Director's sound player, settings store and log. Without a
// Director or the service they do nothing (sounds stay silent, settings read 0).
namespace eng {

// A sound effect: played once, at full volume.
void playEffect(std::string_view file);
// Starts `file` looping at full volume; 0 when nothing could be started.
SoundId playLoop(std::string_view file);
// Stops one playback; 0 is ignored.
void stopSound(SoundId id);
// Plays `file` on the music channel at full volume, looping unless `loop` is false; a tune
// already playing gives way to it.
void playMusic(std::string_view file, bool loop = true);
void stopMusic();

int readSetting(std::string_view key);
void writeSetting(std::string_view key, int value);

void writeLog(LogPriority priority, std::string_view tag, std::string_view text);

}  // namespace eng
