/*
 * Each helper fetches its service from the director at the moment of the call and checks it for
 * null, so callers need no check of their own. Nothing is kept here between calls: the id from
 * playLoop() is what stopSound() takes, and 0 means no sound to both.
 */
#include "engine/core/service_calls.h"

#include "engine/scene/director.h"
#include "engine/settings/settings_store.h"

namespace eng {

void playEffect(Director& director, std::string_view file) {
    if (SoundPlayer* p = director.services().sound) p->play(file, false, 1.0f);
}

SoundId playLoop(Director& director, std::string_view file) {
    SoundPlayer* p = director.services().sound;
    return p ? p->play(file, true, 1.0f) : 0;
}

void stopSound(Director& director, SoundId id) {
    if (SoundPlayer* p = director.services().sound; p && id != 0) p->stop(id);
}

void playMusic(Director& director, std::string_view file, bool loop) {
    if (SoundPlayer* p = director.services().sound) p->playMusic(file, loop, 1.0f);
}

void stopMusic(Director& director) {
    if (SoundPlayer* p = director.services().sound) p->stopMusic();
}

int readSetting(Director& director, std::string_view key) {
    const SettingsStore* s = director.services().settings;
    // Without a store the answer is 0, which a caller cannot tell from a stored 0.
    return s ? s->getInt(key) : 0;
}

void writeSetting(Director& director, std::string_view key, int value) {
    if (SettingsStore* s = director.services().settings) s->setInt(key, value);
}

void writeLog(Director& director, LogPriority priority, std::string_view tag, std::string_view text) {
    if (Log* log = director.services().log) log->write(priority, tag, text);
}

}  // namespace eng
