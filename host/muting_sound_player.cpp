/*
 * Stands in front of the real player, passing sounds on while unmuted and remembering what to
 * silence or restart. play() hands out its own ids and files them in loops_ or effects_, where
 * stop() looks up the speakers' id. The mute is read only when a call comes in, so refresh() must
 * be called after it switches.
 */
#include "host/muting_sound_player.h"

#include <algorithm>
#include <utility>

MutingSoundPlayer::MutingSoundPlayer(std::unique_ptr<eng::SoundPlayer> speakers, std::function<bool()> muted)
    : speakers_(std::move(speakers)), muted_(std::move(muted)) {}

eng::SoundId MutingSoundPlayer::play(std::string_view file, bool loop, float volume) {
    const bool silent = muted_();
    if (!loop) {
        if (silent) return 0;
        const eng::SoundId playing = speakers_->play(file, false, volume);
        if (playing == 0) return 0;
        // Only the latest few effects can still be sounding; forget the oldest.
        constexpr std::size_t kRemembered = 32;
        if (effects_.size() >= kRemembered) effects_.erase(effects_.begin());
        effects_.emplace_back(nextId_, playing);
        return nextId_++;
    }
    const eng::SoundId playing = silent ? 0 : speakers_->play(file, true, volume);
    // A failed start is not remembered. A loop asked for while muted is: it gets a real id, with 0
    // as the speakers' id until refresh() starts it.
    if (!silent && playing == 0) return 0;
    loops_.push_back({nextId_, std::string(file), volume, playing});
    return nextId_++;
}

void MutingSoundPlayer::stop(eng::SoundId id) {
    for (auto it = loops_.begin(); it != loops_.end(); ++it) {
        if (it->id != id) continue;
        // A silent loop has nothing to stop, but its entry must still go, or lifting the mute
        // would start it.
        if (it->playing) speakers_->stop(it->playing);
        loops_.erase(it);
        return;
    }
    for (auto it = effects_.begin(); it != effects_.end(); ++it) {
        if (it->first != id) continue;
        speakers_->stop(it->second);
        effects_.erase(it);
        return;
    }
}

void MutingSoundPlayer::playMusic(std::string_view file, bool loop, float volume) {
    const bool silent = muted_();
    music_ = Music{std::string(file), loop, volume, !silent};
    if (silent) speakers_->stopMusic();
    else speakers_->playMusic(file, loop, volume);
}

void MutingSoundPlayer::stopMusic() {
    music_.reset();
    speakers_->stopMusic();
}

void MutingSoundPlayer::refresh() {
    if (muted_()) {
        if (music_ && music_->playing) {
            speakers_->stopMusic();
            music_->playing = false;
        }
        // The exchange passes the old id to stop() and leaves 0, the mark by which the unmuted
        // branch finds loops to restart.
        for (Loop& l : loops_)
            if (l.playing) speakers_->stop(std::exchange(l.playing, 0));
        for (const auto& [ours, playing] : effects_) speakers_->stop(playing);
        effects_.clear();
        return;
    }
    // Loops already playing are skipped, so a repeated refresh() does not start them twice.
    for (Loop& l : loops_)
        if (!l.playing) l.playing = speakers_->play(l.file, true, l.volume);
    // A tune played once is not started over; a looped one comes back from its start.
    if (music_ && !music_->playing && music_->loop) {
        speakers_->playMusic(music_->file, true, music_->volume);
        music_->playing = true;
    }
}
