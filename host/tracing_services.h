#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include "engine/audio/sound_player.h"
#include "engine/platform/java_calls.h"
#include "engine/platform/link_opener.h"
#include "engine/platform/log.h"
#include "engine/settings/settings_store.h"

namespace eng {
class AssetLocator;
}

class Trace;

// Decorators that tell the trace what the game asks of the platform and pass each call on.

// Every line goes to the trace; warnings and errors also to `echo` (the terminal).
class TracingLog final : public eng::Log {
public:
    TracingLog(Trace& trace, eng::Log* echo) : trace_(trace), echo_(echo) {}
    void write(eng::LogPriority priority, std::string_view tag, std::string_view text) override;

private:
    Trace& trace_;
    eng::Log* echo_;
};

// Looks each file up first, so a missing sound is one missing-asset event (the locator
// reports a name once) before its sound event.
class TracingSoundPlayer final : public eng::SoundPlayer {
public:
    TracingSoundPlayer(eng::SoundPlayer& inner, eng::AssetLocator& assets, Trace& trace)
        : inner_(inner), assets_(assets), trace_(trace) {}
    eng::SoundId play(std::string_view file, bool loop, float volume) override;
    void stop(eng::SoundId id) override;
    void preload(std::string_view file) override { inner_.preload(file); }
    void playMusic(std::string_view file, bool loop, float volume) override;
    void stopMusic() override;

private:
    eng::SoundPlayer& inner_;
    eng::AssetLocator& assets_;
    Trace& trace_;
};

// Traces every write; reads are not events.
class TracingSettingsStore final : public eng::SettingsStore {
public:
    TracingSettingsStore(std::unique_ptr<eng::SettingsStore> inner, Trace& trace)
        : inner_(std::move(inner)), trace_(trace) {}
    int getInt(std::string_view key) const override { return inner_->getInt(key); }
    void setInt(std::string_view key, int value) override;

private:
    std::unique_ptr<eng::SettingsStore> inner_;
    Trace& trace_;
};

class TracingJavaCalls final : public eng::JavaCalls {
public:
    TracingJavaCalls(eng::JavaCalls& inner, Trace& trace) : inner_(inner), trace_(trace) {}
    bool callStaticVoid(const eng::JavaMethod& method) override;
    std::optional<int> callStaticInt(const eng::JavaMethod& method) override;

private:
    eng::JavaCalls& inner_;
    Trace& trace_;
};

class TracingLinkOpener final : public eng::LinkOpener {
public:
    TracingLinkOpener(eng::LinkOpener* inner, Trace& trace) : inner_(inner), trace_(trace) {}
    // Without an inner opener the link is only traced.
    bool open(std::string_view url) override;

private:
    eng::LinkOpener* inner_;
    Trace& trace_;
};

// The desktop has no Java shell: every class is missing. Says so once in the log.
class NoJavaVm final : public eng::JavaCalls {
public:
    explicit NoJavaVm(eng::Log& log) : log_(log) {}
    bool callStaticVoid(const eng::JavaMethod& method) override;
    std::optional<int> callStaticInt(const eng::JavaMethod& method) override;

private:
    void tell(const eng::JavaMethod& method);
    eng::Log& log_;
    bool told_ = false;
};

// Plays nothing: for a run without an audio device. Like a real player it hands out a new id
// for each playback of a file that exists and 0 for a missing one, or for one that is no sound
// file (shown as missing and logged once, as a real player does with a file it cannot decode).
class SilentSoundPlayer final : public eng::SoundPlayer {
public:
    SilentSoundPlayer(eng::AssetLocator& assets, eng::Log& log) : assets_(assets), log_(log) {}
    eng::SoundId play(std::string_view file, bool loop, float volume) override;
    void stop(eng::SoundId) override {}
    // Checks the file as play() does, so a bad tune is reported like a bad effect.
    void playMusic(std::string_view file, bool, float) override { (void)usable(file); }
    void stopMusic() override {}

private:
    bool usable(std::string_view file);

    eng::AssetLocator& assets_;
    eng::Log& log_;
    eng::SoundId nextId_ = 1;
};
