// Runs the menu demo through the real pellavo program and reads its trace: every screen from
// the splash to the chosen activity, at its time and with its fade, and what the shell was told.

#include <cmath>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/e2e/pellavo_process.h"

namespace {

namespace fs = std::filesystem;

// The trace's times have millisecond resolution.
constexpr double kTraceTol = 0.0015;

struct MenuRun {
    PellavoRun run;
    std::vector<TraceEvent> events;

    std::vector<TraceEvent> ofType(const std::string& type) const { return ::ofType(events, type); }
    std::vector<TraceEvent> where(const std::string& type, const std::string& key, const std::string& value) const {
        std::vector<TraceEvent> out;
        for (const auto& e : ofType(type))
            if (e.text(key) == value) out.push_back(e);
        return out;
    }
};

class MenuPlaythrough : public ::testing::Test {
protected:
    // The demo script as it is in the repository; its screenshots land in the run's folder.
    static void SetUpTestSuite() {
        folder = new RunFolder();
        trace = new MenuRun();
        trace->run = runScript(*folder, fileBytes(fs::path(PELLAVO_SOURCE_DIR) / "demo" / "02_menu.txt"));
        trace->events = readTrace(*folder / "trace.jsonl");
    }
    static void TearDownTestSuite() {
        delete trace;
        delete folder;
        trace = nullptr;
        folder = nullptr;
    }
    static RunFolder* folder;
    static MenuRun* trace;
};

RunFolder* MenuPlaythrough::folder = nullptr;
MenuRun* MenuPlaythrough::trace = nullptr;

TEST_F(MenuPlaythrough, EndsNormallyWithEveryAssetFound) {
    EXPECT_EQ(trace->run.status, 0) << trace->run.err;
    ASSERT_FALSE(trace->events.empty()) << trace->run.err;
    EXPECT_EQ(trace->ofType("exit").size(), 1u);
    for (const auto& e : trace->ofType("missing-asset")) ADD_FAILURE() << e.line;
}

// The splash at launch, Home at 1.0 s, the picker 1.2 s after play (t 6.0), the loading screen
// 1.0 s after the pick (t 10.8), the activity 2.3 or 3.3 s later.
TEST_F(MenuPlaythrough, EveryScreenComesAtItsTimeWithItsFade) {
    const auto scenes = trace->ofType("scene");
    ASSERT_EQ(scenes.size(), 5u) << trace->run.err;
    struct Expected {
        const char* name;
        double t;
        std::optional<double> fade;
    };
    const Expected expected[] = {{"SplashScene", 0.0, std::nullopt},
                                 {"Home", 1.0, 1.2},
                                 {"Selection1", 7.2, 1.0},
                                 {"ProgressClassScene", 11.8, 0.8},
                                 {"Play4", 0, 0.8}};
    for (std::size_t i = 0; i < scenes.size(); ++i) {
        SCOPED_TRACE(scenes[i].line);
        EXPECT_EQ(scenes[i].text("name"), expected[i].name);
        if (expected[i].fade) {
            EXPECT_NEAR(scenes[i].number("fade"), *expected[i].fade, 1e-6);
        } else {
            EXPECT_FALSE(scenes[i].has("fade"));
        }
        if (i + 1 < scenes.size()) {
            EXPECT_NEAR(scenes[i].t, expected[i].t, kTraceTol);
        }
    }
    const double loading = scenes[4].t - scenes[3].t;
    EXPECT_TRUE(std::abs(loading - 2.3) < kTraceTol || std::abs(loading - 3.3) < kTraceTol) << loading;
}

// "cacheSlot1" as the picker, the loading screen and the activity are built; "showSlot1" when
// Home's exit dialog opens and at the end of loading, 0.3 s before the activity.
TEST_F(MenuPlaythrough, AdvertsAreAskedForWhereTheScreensSendThem) {
    const auto scenes = trace->ofType("scene");
    ASSERT_EQ(scenes.size(), 5u);
    const auto cached = trace->where("command", "word", "cacheSlot1");
    ASSERT_EQ(cached.size(), 3u);
    for (std::size_t i = 0; i < cached.size(); ++i) EXPECT_NEAR(cached[i].t, scenes[i + 2].t, kTraceTol);

    const auto shown = trace->where("command", "word", "showSlot1");
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_NEAR(shown[0].t, 4.5, kTraceTol);
    EXPECT_NEAR(shown[1].t, scenes[4].t - 0.3, kTraceTol);
}

TEST_F(MenuPlaythrough, ThePickStoresTheActivityASecondBeforeLoading) {
    const auto character = trace->where("setting", "key", "character");
    ASSERT_EQ(character.size(), 1u);
    EXPECT_EQ(character[0].number("value"), 3.0);
    EXPECT_NEAR(character[0].t, 10.8, kTraceTol);
}

TEST_F(MenuPlaythrough, TheHomeTuneLoopsOnceAndKeepsPlaying) {
    std::vector<TraceEvent> loops;
    for (const auto& e : trace->ofType("sound")) {
        const JsonValue* loop = e.json.get("loop");
        if (loop && loop->kind == JsonValue::Kind::Bool && loop->boolean) loops.push_back(e);
    }
    ASSERT_EQ(loops.size(), 1u);
    EXPECT_EQ(loops[0].text("file"), "m_bg.mp3");
    EXPECT_NEAR(loops[0].t, 1.0, kTraceTol);
    for (const auto& e : trace->ofType("stop-sound")) EXPECT_NE(e.number("id"), loops[0].number("id")) << e.line;
}

}  // namespace
