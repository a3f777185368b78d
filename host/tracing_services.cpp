/*
 * Stands between the game and the platform: the tracing classes record requests and hand them to
 * the service they wrap, and two substitutes answer where there is no Java VM or no audio device.
 * A request whose answer belongs in its event is passed on first and traced afterwards. The others
 * are traced first, so their event precedes whatever the inner service does.
 */
#include "host/tracing_services.h"

#include <string>

#include "engine/audio/sound_file_check.h"
#include "engine/core/asset_locator.h"
#include "host/trace.h"

void TracingLog::write(eng::LogPriority priority, std::string_view tag, std::string_view text) {
    trace_.log(priority, tag, text);
    if (echo_ && priority >= eng::LogPriority::Warn) echo_->write(priority, tag, text);
}

// The event carries the id, so the inner player must answer first; an id of 0 is traced too.
eng::SoundId TracingSoundPlayer::play(std::string_view file, bool loop, float volume) {
    (void)assets_.find(file);
    const eng::SoundId id = inner_.play(file, loop, volume);
    trace_.sound(file, loop, id);
    return id;
}

void TracingSoundPlayer::stop(eng::SoundId id) {
    trace_.stopSound(id);
    inner_.stop(id);
}

void TracingSoundPlayer::playMusic(std::string_view file, bool loop, float volume) {
    (void)assets_.find(file);
    trace_.music(file, loop);
    inner_.playMusic(file, loop, volume);
}

void TracingSoundPlayer::stopMusic() {
    trace_.stopMusic();
    inner_.stopMusic();
}

void TracingSettingsStore::setInt(std::string_view key, int value) {
    trace_.setting(key, value);
    inner_->setInt(key, value);
}

bool TracingJavaCalls::callStaticVoid(const eng::JavaMethod& method) {
    const bool found = inner_.callStaticVoid(method);
    trace_.java(method, found);
    return found;
}

// A result of 0 still counts as found; only an empty one is traced as not found.
std::optional<int> TracingJavaCalls::callStaticInt(const eng::JavaMethod& method) {
    const auto result = inner_.callStaticInt(method);
    trace_.java(method, result.has_value());
    return result;
}

// With no inner opener the caller gets true, as if the link had opened.
bool TracingLinkOpener::open(std::string_view url) {
    trace_.link(url);
    return inner_ ? inner_->open(url) : true;
}

// Both kinds of call share told_, so the log names only the first method asked for.
void NoJavaVm::tell(const eng::JavaMethod& method) {
    if (told_) return;
    told_ = true;
    log_.write(eng::LogPriority::Info, "java",
               "no Java VM in this program: " + method.className + "." + method.method +
                   " and every later Java call are skipped");
}

bool NoJavaVm::callStaticVoid(const eng::JavaMethod& method) {
    tell(method);
    return false;
}

std::optional<int> NoJavaVm::callStaticInt(const eng::JavaMethod& method) {
    tell(method);
    return std::nullopt;
}

// A missing file gets no log line here. For a file that is no sound, reportUnusable() decides
// whether the warning is written, but the answer is false either way.
bool SilentSoundPlayer::usable(std::string_view file) {
    const auto path = assets_.find(file);
    if (!path) return false;
    if (!eng::looksLikeSound(*path)) {
        if (assets_.reportUnusable(file))
            log_.write(eng::LogPriority::Warn, "engine", "unreadable sound: " + std::string(file) + " (not a sound file)");
        return false;
    }
    return true;
}

// Only a usable file uses up an id: a good, a missing and another good file give 1, 0 and 2.
eng::SoundId SilentSoundPlayer::play(std::string_view file, bool, float) { return usable(file) ? nextId_++ : 0; }
