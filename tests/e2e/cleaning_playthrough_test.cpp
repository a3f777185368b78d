// Runs the cleaning demo through the real pellavo program and reads its trace: launch to the
// hall, the trash and lost items, the three rubbing stages, the springs, the sewing, the finish,
// the panel and home.

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/e2e/playthrough.h"
#include "tests/e2e/trace_queries.h"

namespace {

class CleaningPlaythrough : public ::testing::Test {
protected:
    static const Playthrough& play() {
        static const Playthrough once = playDemo("05_cleaning.txt");
        return once;
    }
    // Sounds of `file` played while the hall was the running scene.
    static std::vector<TraceEvent> hallSounds(const std::string& file) {
        return sounds(whileScene(play().events, "CleaningHall"), file);
    }
};

TEST_F(CleaningPlaythrough, EndsNormallyWithEveryAssetFound) { expectEndsNormallyWithEveryAssetFound(play()); }

TEST_F(CleaningPlaythrough, ThePickerLeadsToTheHallAndThePanelHome) {
    const ExpectedScene expected[] = {{"Splash", std::nullopt}, {"Home", 1.2}, {"ActivityPicker", 1.0},
                                      {"LoadingScreen", 0.8},  {"CleaningHall", 0.8}, {"Home", 1.0}};
    expectScenes(play(), expected);
    const auto settings = ofType(play().events, "setting");
    ASSERT_FALSE(settings.empty());
    EXPECT_EQ(settings.front().text("key"), "character");
    EXPECT_EQ(settings.front().number("value"), 1.0);
}

// Every grab clicks once: 12 items, 3 tools, the broken spring, 3 springs, the seat and the
// needle; then 27 stitches, the finish tap and the panel's home button.
TEST_F(CleaningPlaythrough, EveryGrabStitchAndButtonClicksOnce) {
    EXPECT_EQ(hallSounds("m_click.mp3").size(), 21u + 27u + 1u + 1u);
    // The cloth and wiper sound every fourth rub of 69 and 46, the vacuum every sixth of 276.
    EXPECT_EQ(hallSounds("m_towel.mp3").size(), 17u + 11u);
    EXPECT_EQ(hallSounds("m_brush.mp3").size(), 46u);
    EXPECT_EQ(hallSounds("m_done.mp3").size(), 1u);
    EXPECT_EQ(hallSounds("m_scene_done.mp3").size(), 1u);
}

// The needle's 27 clicks come half a second apart (the last stitch clicks twice); the finish
// tap comes after the whole 16.5 s of sewing. The tap starts the chain, so its first stitch
// sounds one frame later.
TEST_F(CleaningPlaythrough, TheSewingStitchesEveryHalfSecond) {
    const auto clicks = hallSounds("m_click.mp3");
    ASSERT_EQ(clicks.size(), 50u);
    // The needle tap, its 27 stitches, the finish tap, the panel button.
    const std::size_t tap = clicks.size() - 30;
    EXPECT_NEAR(clicks[tap + 1].t - clicks[tap].t, 0.5 + kFrame, kTraceTol);
    for (std::size_t i = tap + 2; i < tap + 27; ++i) EXPECT_NEAR(clicks[i].t - clicks[i - 1].t, 0.5, kTraceTol) << i;
    EXPECT_NEAR(clicks[tap + 27].t, clicks[tap + 26].t, kTraceTol);
    const auto done = hallSounds("m_done.mp3");
    ASSERT_EQ(done.size(), 1u);
    EXPECT_GE(done[0].t - clicks[tap].t, 16.5);
}

// What the shell hears from the hall: its preload, "showSlot3" at the finish tap and the
// panel button's interstitial.
TEST_F(CleaningPlaythrough, TheShellIsToldInOrder) {
    const std::vector<std::string> expected = {"cacheSlot1", "cacheSlot1", "showSlot1", "cacheSlot1",
                                               "showSlot3",  "showSlot1"};
    EXPECT_EQ(commandWords(play().events), expected);
}

}  // namespace
