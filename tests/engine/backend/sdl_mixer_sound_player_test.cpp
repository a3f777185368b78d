// Real sound through SDL_mixer on SDL's dummy audio driver, which the tests choose themselves
// (run alone, outside ctest, they must not look for a sound card): the pack's MP3 files decode
// and play, missing and broken files play nothing and say so once.

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>
#include <unistd.h>

#include "engine/backend/sdl/mp3_check.h"
#include "engine/backend/sdl/sdl_drivers.h"
#include "engine/backend/sdl/sdl_mixer_sound_player.h"
#include "engine/core/asset_locator.h"
#include "engine/platform/log.h"

namespace {

namespace fs = std::filesystem;

class MixerSoundPlayer : public ::testing::Test {
protected:
    void SetUp() override {
        static std::atomic<int> counter{0};
        dir = fs::temp_directory_path() / ("pellavo-mixer-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        fs::create_directories(dir);
        // One sound of the pack, and one that only has the name of a sound.
        fs::copy_file(fs::path(PELLAVO_ASSETS_DIR) / "m_click.mp3", dir / "m_click.mp3");
        std::ofstream(dir / "m_broken.mp3") << "this is not an mp3 file at all";
        assets = std::make_unique<eng::AssetLocator>(dir, &log);
        assets->onMissing = [this](std::string_view) { ++missing; };
        // Whatever the environment says: no sound card, and no driver that writes a file.
        ::unsetenv("SDL_AUDIODRIVER");
        eng::sdl::chooseHeadlessDrivers();
        std::string error;
        player = eng::sdl::SdlMixerSoundPlayer::open(*assets, &log, error);
        ASSERT_TRUE(player) << error;
    }
    void TearDown() override {
        player.reset();
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    int logLinesWith(const std::string& part) const {
        int n = 0;
        for (const auto& e : log.entries) n += e.text.find(part) != std::string::npos;
        return n;
    }

    fs::path dir;
    eng::RecordingLog log;
    std::unique_ptr<eng::AssetLocator> assets;
    std::unique_ptr<eng::sdl::SdlMixerSoundPlayer> player;
    int missing = 0;
};

TEST_F(MixerSoundPlayer, EachPlaybackOfAGoodFileHasItsOwnId) {
    const eng::SoundId once = player->play("m_click.mp3", false, 1.0f);
    const eng::SoundId looped = player->play("m_click.mp3", true, 0.5f);
    EXPECT_NE(once, 0);
    EXPECT_NE(looped, 0);
    EXPECT_NE(once, looped);
    player->stop(looped);
    player->stop(looped);  // stopping twice, or an id never given, is harmless
    player->stop(12345);
    EXPECT_NE(player->play("m_click.mp3", false, 1.0f), 0);
    EXPECT_TRUE(log.entries.empty());
}

TEST_F(MixerSoundPlayer, AMissingFilePlaysNothingAndIsReportedOnce) {
    EXPECT_EQ(player->play("m_nothere.mp3", false, 1.0f), 0);
    EXPECT_EQ(player->play("m_nothere.mp3", true, 1.0f), 0);
    EXPECT_EQ(missing, 1);
    EXPECT_EQ(logLinesWith("m_nothere.mp3"), 1);
}

TEST_F(MixerSoundPlayer, AFileThatDoesNotDecodePlaysNothingAndIsReportedOnce) {
    EXPECT_EQ(player->play("m_broken.mp3", false, 1.0f), 0);
    EXPECT_EQ(player->play("m_broken.mp3", false, 1.0f), 0);
    EXPECT_EQ(logLinesWith("unreadable sound: m_broken.mp3"), 1);
    EXPECT_EQ(missing, 1);  // shown as missing, like a file that is not there
    // The good file still plays after it.
    EXPECT_NE(player->play("m_click.mp3", false, 1.0f), 0);
}

// Loaded ahead (decoded on the player's own thread), a sound plays and is reported exactly as
// one played cold: a missing one is told once when it is looked up, a broken one once when it
// is wanted. Asked for ahead twice, or played while still decoding, changes nothing.
TEST_F(MixerSoundPlayer, ASoundLoadedAheadPlaysAndIsReportedAsOnePlayedCold) {
    struct Case {
        const char* file;
        bool plays;
        int missingAfter;
        int logLines;
    };
    const Case cases[] = {{"m_click.mp3", true, 0, 0}, {"m_broken.mp3", false, 1, 1}, {"m_nothere.mp3", false, 2, 1}};
    for (const Case& c : cases) {
        player->preload(c.file);
        player->preload(c.file);
        for (int round = 0; round < 2; ++round)
            EXPECT_EQ(player->play(c.file, false, 1.0f) != 0, c.plays) << c.file << ", play " << round + 1;
        EXPECT_EQ(missing, c.missingAfter) << c.file;
        EXPECT_EQ(logLinesWith(c.file), c.logLines) << c.file;
    }
    // Many at once, some still waiting when the player goes.
    for (int i = 0; i < 8; ++i) {
        const std::string name = "m_copy" + std::to_string(i) + ".mp3";
        fs::copy_file(dir / "m_click.mp3", dir / name);
        player->preload(name);
    }
    player.reset();
}

// The music channel is apart from the effects': a tune plays while effects come and go, a new
// tune takes its place, and bad tunes play nothing and are told once, like bad effects.
TEST_F(MixerSoundPlayer, MusicHasAChannelOfItsOwn) {
    player->playMusic("m_click.mp3", true, 1.0f);
    EXPECT_TRUE(player->musicPlaying());
    const eng::SoundId effect = player->play("m_click.mp3", false, 1.0f);
    EXPECT_NE(effect, 0);
    player->stop(effect);
    EXPECT_TRUE(player->musicPlaying()) << "stopping an effect leaves the music";
    player->stopMusic();
    EXPECT_FALSE(player->musicPlaying());
    player->stopMusic();  // with none playing: harmless

    player->playMusic("m_click.mp3", true, 1.0f);
    for (const char* bad : {"m_nothere.mp3", "m_broken.mp3"}) {
        SCOPED_TRACE(bad);
        player->playMusic(bad, true, 1.0f);
        EXPECT_FALSE(player->musicPlaying()) << "the old tune gave way";
        player->playMusic(bad, false, 1.0f);
    }
    EXPECT_EQ(missing, 2) << "each bad tune is shown as missing once";
    EXPECT_EQ(logLinesWith("m_nothere.mp3"), 1);
    EXPECT_EQ(logLinesWith("unreadable music: m_broken.mp3"), 1);
}

}  // namespace

std::string bytesOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string noise(std::size_t n) {
    std::string bytes;
    std::uint32_t x = 2463534242u;
    for (std::size_t i = 0; i < n; ++i) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        bytes += static_cast<char>(x & 0xFF);
    }
    return bytes;
}

// The desktop's MP3 decoder prints lines of its own on stderr for every frame it has to skip
// or resync over, each time the sound is decoded: a damaged file must be one log line of ours.
TEST_F(MixerSoundPlayer, ADamagedMp3IsOneLogLineAndTheDecoderSaysNothing) {
    const std::string tune = bytesOf(fs::path(PELLAVO_ASSETS_DIR) / "m_bg.mp3");
    ASSERT_GT(tune.size(), 60000u);
    struct Case {
        const char* what;
        std::string bytes;
        bool damaged;
    };
    std::string flipped = tune;
    for (std::size_t i = 40000; i < flipped.size(); i += 97) flipped[i] = static_cast<char>(~flipped[i]);
    const Case cases[] = {
        {"garbage behind one frame header", std::string("\xFF\xF3\x80\xC4", 4) + noise(3000), true},
        {"a stretch of garbage inside", tune.substr(0, 50000) + noise(2000) + tune.substr(52000), true},
        {"every 97th byte turned", flipped, true},
        {"a whole tune", tune, false},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string name = "m_case" + std::to_string(n++) + ".mp3";
        std::ofstream(dir / name, std::ios::binary) << c.bytes;
        const int missingBefore = missing;
        ::testing::internal::CaptureStderr();
        const eng::SoundId once = player->play(name, false, 1.0f);
        const eng::SoundId again = player->play(name, false, 1.0f);
        const std::string printed = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(printed, "");
        EXPECT_EQ(once != 0 && again != 0, !c.damaged);
        EXPECT_EQ(missing - missingBefore, c.damaged ? 1 : 0);
        EXPECT_EQ(logLinesWith("unreadable sound: " + name), c.damaged ? 1 : 0);
    }
}

TEST(Mp3Check, EverySoundWeShipIsWhole) {
    for (const auto& entry : fs::directory_iterator(PELLAVO_ASSETS_DIR)) {
        if (entry.path().extension() != ".mp3") continue;
        SCOPED_TRACE(entry.path().filename().string());
        EXPECT_EQ(eng::sdl::mp3Damage(entry.path()), std::nullopt);
    }
}
