#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace eng {

// Id of one playback; 0 means "nothing is playing" (a missing file, say).
using SoundId = int;

// Plays sound effects by asset file name.
class SoundPlayer {
public:
    virtual ~SoundPlayer() = default;
    // Starts a playback of `file`; a missing or undecodable file plays nothing and returns 0.
    virtual SoundId play(std::string_view file, bool loop, float volume) = 0;
    // Stops one playback; unknown or finished ids are ignored.
    virtual void stop(SoundId id) = 0;
    // Decodes `file` ahead of its first play; players that decode nothing ignore it.
    virtual void preload(std::string_view /*file*/) {}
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

private:
    SoundId nextId_ = 1;
};

}  // namespace eng
