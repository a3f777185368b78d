#include "engine/core/service_calls.h"

#include "engine/scene/director.h"
#include "engine/settings/settings_store.h"

namespace eng {

namespace {

SoundPlayer* player() {
    Director* director = Director::current();
    return director ? director->services().sound : nullptr;
}

SettingsStore* store() {
    Director* director = Director::current();
    return director ? director->services().settings : nullptr;
}

}  // namespace

void playEffect(std::string_view file) {
    if (SoundPlayer* p = player()) p->play(file, false, 1.0f);
}

SoundId playLoop(std::string_view file) {
    SoundPlayer* p = player();
    return p ? p->play(file, true, 1.0f) : 0;
}

void stopSound(SoundId id) {
    if (SoundPlayer* p = player(); p && id != 0) p->stop(id);
}

void playMusic(std::string_view file, bool loop) {
    if (SoundPlayer* p = player()) p->playMusic(file, loop, 1.0f);
}

void stopMusic() {
    if (SoundPlayer* p = player()) p->stopMusic();
}

int readSetting(std::string_view key) {
    const SettingsStore* s = store();
    return s ? s->getInt(key) : 0;
}

void writeSetting(std::string_view key, int value) {
    if (SettingsStore* s = store()) s->setInt(key, value);
}

void writeLog(LogPriority priority, std::string_view tag, std::string_view text) {
    Director* director = Director::current();
    if (Log* log = director ? director->services().log : nullptr) log->write(priority, tag, text);
}

}  // namespace eng
