/*
 * Keeps the game's sound flag, the stored setting and the player in step: every change goes
 * through set(), which updates the flag first and refreshes the player last.
 */
#include "host/mute_switch.h"

#include "bridge/music_state.h"
#include "engine/settings/settings_store.h"
#include "host/muting_sound_player.h"

MuteSwitch::MuteSwitch(MutingSoundPlayer* player, eng::SettingsStore& settings)
    : player_(player), settings_(settings) {}

void MuteSwitch::applyStored(bool mute) {
    // Can only mute: otherwise the flag is left alone.
    if (mute || settings_.getInt(kSettingsKey) == 1) set(true);
}

void MuteSwitch::toggle() { set(!muted()); }

bool MuteSwitch::muted() const { return getMusicState() == 0; }

void MuteSwitch::set(bool mute) {
    setMusicState(mute ? 0 : 1);
    if (settings_.getInt(kSettingsKey) != (mute ? 1 : 0)) settings_.setInt(kSettingsKey, mute ? 1 : 0);
    if (player_) player_->refresh();
}
