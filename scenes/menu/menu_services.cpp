/*
 * Passes the menu's sound and settings calls on to the current Director's services, turning a
 * missing Director or service into a silent no-op or a 0.
 */
#include "scenes/menu/menu_services.h"

#include "engine/scene/director.h"
#include "engine/settings/settings_store.h"

namespace menu {

namespace {

eng::SoundPlayer* player() {
    // Looked up afresh on every call, so no service pointer is kept between calls.
    eng::Director* director = eng::Director::current();
    return director ? director->services().sound : nullptr;
}

eng::SettingsStore* store() {
    eng::Director* director = eng::Director::current();
    return director ? director->services().settings : nullptr;
}

}  // namespace

void playEffect(std::string_view file) {
    if (eng::SoundPlayer* p = player()) p->play(file, false, 1.0f);
}

eng::SoundId playLoop(std::string_view file) {
    eng::SoundPlayer* p = player();
    return p ? p->play(file, true, 1.0f) : 0;
}

void stopSound(eng::SoundId id) {
    // The 0 playLoop gives without a player can be passed here unchecked.
    if (eng::SoundPlayer* p = player(); p && id != 0) p->stop(id);
}

void writeSetting(std::string_view key, int value) {
    if (eng::SettingsStore* s = store()) s->setInt(key, value);
}

int readSetting(std::string_view key) {
    const eng::SettingsStore* s = store();
    return s ? s->getInt(key) : 0;
}

}  // namespace menu
