#pragma once

namespace eng {
class SettingsStore;
}
class MutingSoundPlayer;

// M on the desktop, and --mute: the game's own sound flag goes off (or on again), the
// speakers follow at once, and the choice is kept in the settings for the next launch.
class MuteSwitch {
public:
    // Kept under this key, 1 for muted; the game itself never reads it.
    static constexpr const char* kSettingsKey = "desktopMute";

    // `player` may be null (no speakers): the flag and the setting still follow.
    MuteSwitch(MutingSoundPlayer* player, eng::SettingsStore& settings);
    // After launch (which turns the game's sound flag on): the stored choice, or mute when
    // `mute` asks for it.
    void applyStored(bool mute);
    void toggle();
    bool muted() const;

private:
    void set(bool mute);

    MutingSoundPlayer* player_;
    eng::SettingsStore& settings_;
};
