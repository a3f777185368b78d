#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

// Id of one playback; 0 means "nothing is playing" (a missing file, say).
using SoundId = int;

// Plays sound effects by asset file name, and music on a channel of its own.
class SoundPlayer {
public:
    virtual ~SoundPlayer() = default;
    // Starts a playback of `file`; a missing or undecodable file plays nothing and returns 0.
    virtual SoundId play(std::string_view file, bool loop, float volume) = 0;
    // Stops one playback; unknown or finished ids are ignored.
    virtual void stop(SoundId id) = 0;
    // Decodes `file` ahead of its first play; players that decode nothing ignore it.
    virtual void preload(std::string_view /*file*/) {}

    // Music: one tune at a time, which needs no id. A new tune takes the place of the one
    // playing; a missing or undecodable file plays nothing (and the old tune stops).
    virtual void playMusic(std::string_view file, bool loop, float volume) = 0;
    // Stops the music; nothing happens when none plays.
    virtual void stopMusic() = 0;
};

// Plays nothing and remembers every call, for tests and headless runs.
class RecordingSoundPlayer final : public SoundPlayer {
public:
    struct Playback {
        std::string file;
        bool loop;
        float volume;
        SoundId id;
        bool stopped = false;
    };
    SoundId play(std::string_view file, bool loop, float volume) override {
        played.push_back({std::string(file), loop, volume, nextId_});
        return nextId_++;
    }
    void stop(SoundId id) override {
        for (auto& p : played)
            if (p.id == id) p.stopped = true;
        stops.push_back(id);
    }
    void playMusic(std::string_view file, bool loop, float volume) override {
        musicPlayed.push_back({std::string(file), loop, volume, 0});
        music = musicPlayed.back();
    }
    void stopMusic() override {
        music.reset();
        ++musicStops;
    }
    // Looped playbacks not stopped yet.
    std::vector<Playback> activeLoops() const {
        std::vector<Playback> out;
        for (const auto& p : played)
            if (p.loop && !p.stopped) out.push_back(p);
        return out;
    }
    std::vector<std::string> files() const {
        std::vector<std::string> out;
        for (const auto& p : played) out.push_back(p.file);
        return out;
    }

    std::vector<Playback> played;
    std::vector<SoundId> stops;
    // The tune on the music channel now, every tune asked for, and how often it was stopped.
    std::optional<Playback> music;
    std::vector<Playback> musicPlayed;
    int musicStops = 0;

private:
    SoundId nextId_ = 1;
};

}  // namespace eng
