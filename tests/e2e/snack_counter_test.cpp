// Runs the snack counter demo through the real pellavo program and reads its trace: launch to
// the counter, popcorn, the milkshake, the four cones, the three finish buttons, the panel
// and home.

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/e2e/playthrough.h"
#include "tests/e2e/trace_queries.h"

namespace {

class SnackCounterPlaythrough : public ::testing::Test {
protected:
    static const Playthrough& play() {
        static const Playthrough once = playDemo("04_snack_counter.txt");
        return once;
    }
    // Events of `type` while the counter ran (from its start to the scene that replaced it).
    static std::vector<TraceEvent> duringCounter(const std::string& type) {
        return ofType(whileScene(play().events, "SnackCounter"), type);
    }
    static std::vector<double> soundTimes(const std::string& file) {
        return times(sounds(whileScene(play().events, "SnackCounter"), file));
    }
    static double counterStart() {
        const auto start = where(play().events, "scene", "name", "SnackCounter");
        return start.empty() ? -1 : start.front().t;
    }
};

TEST_F(SnackCounterPlaythrough, EndsNormallyWithEveryAssetFound) { expectEndsNormallyWithEveryAssetFound(play()); }

TEST_F(SnackCounterPlaythrough, ThePickerLeadsToTheCounterAndThePanelHome) {
    const ExpectedScene expected[] = {{"Splash", std::nullopt}, {"Home", 1.2},       {"ActivityPicker", 1.0},
                                      {"LoadingScreen", 0.8},  {"SnackCounter", 0.8}, {"Home", 1.0}};
    expectScenes(play(), expected);
    const auto stored = ofType(play().events, "setting");
    ASSERT_FALSE(stored.empty());
    EXPECT_EQ(stored.front().text("key"), "character");
    EXPECT_EQ(stored.front().number("value"), 0.0);
    // The counter greets a second after it was asked for.
    const auto greeting = soundTimes("m_select.mp3");
    ASSERT_EQ(greeting.size(), 1u);
    EXPECT_NEAR(greeting[0] - counterStart(), 1.0, kTraceTol);
}

// What the shell hears: the picker's, loading's and the counter's preloads, loading's
// interstitial; then the milkshake's finish asks for an interstitial, the ending sends
// "showSlot3" and the panel's home button one more interstitial.
TEST_F(SnackCounterPlaythrough, TheShellIsToldInOrder) {
    const std::vector<std::string> expected = {"cacheSlot1", "cacheSlot1", "showSlot1", "cacheSlot1",
                                               "showSlot1",  "showSlot3",  "showSlot1"};
    EXPECT_EQ(commandWords(play().events), expected);
}

// Each snack is made in its order and ends with its own finish tap: popcorn's pour, flavour
// and popping, the milk and the blender, then the four scoops.
TEST_F(SnackCounterPlaythrough, TheThreeSnacksAreMadeInTurn) {
    const auto done = soundTimes("m_done.mp3");
    ASSERT_EQ(done.size(), 3u);
    const auto pouring = soundTimes("m_pouring.mp3");
    const auto sugar = soundTimes("m_suger.mp3");
    const auto printer = soundTimes("m_printer.mp3");
    const auto mixer = soundTimes("m_mixer.mp3");
    ASSERT_EQ(pouring.size(), 2u);  // the oil, the milk
    ASSERT_EQ(sugar.size(), 5u);    // the flavour, four scoops
    ASSERT_EQ(printer.size(), 2u);  // the popping starts, the heap shows
    ASSERT_EQ(mixer.size(), 1u);

    // Popcorn: the heap shows 1.6 s after the popping began; the finish tap after that.
    EXPECT_LT(pouring[0], sugar[0]);
    EXPECT_NEAR(printer[1] - printer[0], 1.6, kTraceTol);
    EXPECT_LT(printer[1], done[0]);
    // Milkshake: the milk, then the blender; its finish with the interstitial.
    EXPECT_LT(done[0], pouring[1]);
    EXPECT_LT(pouring[1], mixer[0]);
    EXPECT_GT(done[1] - mixer[0], 4.2);
    const auto adverts = duringCounter("command");
    ASSERT_FALSE(adverts.empty());
    EXPECT_EQ(adverts[0].text("word"), "showSlot1");
    EXPECT_NEAR(adverts[0].t, done[1], kTraceTol);
    // Ice cream: four scoops after the milkshake, then its finish.
    for (std::size_t k = 1; k < 5; ++k) {
        EXPECT_GT(sugar[k], done[1]);
        EXPECT_LT(sugar[k], done[2]);
    }
}

// The last finish tap: the machine clears, and 2.0 s later "showSlot3", the sparkle sound and
// the panel's sequence (started from a callback, it first sounds one frame later); the panel's
// home button 1.0 s fade follows.
TEST_F(SnackCounterPlaythrough, TheEndingComesTwoSecondsAfterTheLastFinish) {
    const auto done = soundTimes("m_done.mp3");
    ASSERT_EQ(done.size(), 3u);
    // The counter's own: finish 2's interstitial, the ending, the panel's home button.
    const auto commands = duringCounter("command");
    ASSERT_EQ(commands.size(), 3u);
    EXPECT_EQ(commands[1].text("word"), "showSlot3");
    EXPECT_NEAR(commands[1].t - done[2], 2.0, kTraceTol);
    bool sparkled = false;
    for (double t : soundTimes("m_sparking.mp3")) sparkled = sparkled || std::abs(t - commands[1].t) < kTraceTol;
    EXPECT_TRUE(sparkled);
    const auto panel = soundTimes("m_scene_done.mp3");
    ASSERT_EQ(panel.size(), 1u);
    EXPECT_NEAR(panel[0] - commands[1].t, kFrame, kTraceTol);
    EXPECT_EQ(commands[2].text("word"), "showSlot1");
    EXPECT_GT(commands[2].t - panel[0], 3.0 + 2.2);
}

}  // namespace
