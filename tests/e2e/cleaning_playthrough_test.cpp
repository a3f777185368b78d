// Runs the cleaning demo through the real pellavo program and reads its trace: launch to the
// hall, the trash and lost items, the three rubbing stages, the springs, the sewing, the finish,
// the panel and home.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/e2e/pellavo_process.h"

namespace {

namespace fs = std::filesystem;

// The trace's times have millisecond resolution; a step that starts a chain sounds one frame
// later.
constexpr double kTraceTol = 0.0015;
constexpr double kFrame = 1.0 / 60;

class CleaningPlaythrough : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        folder = new RunFolder();
        run = new PellavoRun(
            runScript(*folder, fileBytes(fs::path(PELLAVO_SOURCE_DIR) / "demo" / "05_cleaning.txt")));
        events = new std::vector<TraceEvent>(readTrace(*folder / "trace.jsonl"));
    }
    static void TearDownTestSuite() {
        delete events;
        delete run;
        delete folder;
    }

    // Sounds played while the hall was the running scene, `file` only when given.
    static std::vector<TraceEvent> hallSounds(const std::string& file = {}) {
        std::vector<TraceEvent> out;
        bool inHall = false;
        for (const auto& e : *events) {
            if (e.type == "scene") {
                if (inHall) break;
                inHall = e.text("name") == "Play5";
            }
            if (inHall && e.type == "sound" && (file.empty() || e.text("file") == file)) out.push_back(e);
        }
        return out;
    }

    static RunFolder* folder;
    static PellavoRun* run;
    static std::vector<TraceEvent>* events;
};

RunFolder* CleaningPlaythrough::folder = nullptr;
PellavoRun* CleaningPlaythrough::run = nullptr;
std::vector<TraceEvent>* CleaningPlaythrough::events = nullptr;

TEST_F(CleaningPlaythrough, EndsNormallyWithEveryAssetFound) {
    EXPECT_EQ(run->status, 0) << run->err;
    ASSERT_FALSE(events->empty()) << run->err;
    EXPECT_EQ(ofType(*events, "exit").size(), 1u);
    for (const auto& e : ofType(*events, "missing-asset")) ADD_FAILURE() << e.line;
}

TEST_F(CleaningPlaythrough, ThePickerLeadsToTheHallAndThePanelHome) {
    const auto scenes = ofType(*events, "scene");
    struct Expected {
        const char* name;
        std::optional<double> fade;
    };
    const Expected expected[] = {{"SplashScene", std::nullopt}, {"Home", 1.2}, {"Selection1", 1.0},
                                 {"ProgressClassScene", 0.8},  {"Play5", 0.8}, {"Home", 1.0}};
    ASSERT_EQ(scenes.size(), std::size(expected)) << run->err;
    for (std::size_t i = 0; i < scenes.size(); ++i) {
        SCOPED_TRACE(scenes[i].line);
        EXPECT_EQ(scenes[i].text("name"), expected[i].name);
        EXPECT_EQ(scenes[i].has("fade"), expected[i].fade.has_value());
        if (expected[i].fade && scenes[i].has("fade")) {
            EXPECT_NEAR(scenes[i].number("fade"), *expected[i].fade, 1e-6);
        }
    }
    const auto settings = ofType(*events, "setting");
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
// tap comes after the whole 16.5 s of sewing.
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
    std::vector<std::string> words;
    for (const auto& e : ofType(*events, "command")) words.push_back(e.text("word"));
    const std::vector<std::string> expected = {"cacheSlot1", "cacheSlot1", "showSlot1", "cacheSlot1",
                                               "showSlot3",  "showSlot1"};
    EXPECT_EQ(words, expected);
}

}  // namespace
