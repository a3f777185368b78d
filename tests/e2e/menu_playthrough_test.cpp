// Runs the menu demo through the real pellavo program and reads its trace: every screen from
// the splash to the chosen activity, at its time and with its fade, and what the shell was told.

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/e2e/playthrough.h"
#include "tests/e2e/trace_queries.h"

namespace {

class MenuPlaythrough : public ::testing::Test {
protected:
    static const Playthrough& play() {
        static const Playthrough once = playDemo("02_menu.txt");
        return once;
    }
    static std::vector<TraceEvent> ofType(const std::string& type) { return ::ofType(play().events, type); }
    static std::vector<TraceEvent> where(const std::string& type, const std::string& key, const std::string& value) {
        return ::where(play().events, type, key, value);
    }
};

TEST_F(MenuPlaythrough, EndsNormallyWithEveryAssetFound) { expectEndsNormallyWithEveryAssetFound(play()); }

// The splash at launch, Home at 1.0 s, the picker 1.2 s after play (t 6.0), the loading screen
// 1.0 s after the pick (t 10.8), the activity 2.3 or 3.3 s later.
TEST_F(MenuPlaythrough, EveryScreenComesAtItsTimeWithItsFade) {
    const ExpectedScene expected[] = {{"Splash", std::nullopt, 0.0},
                                      {"Home", 1.2, 1.0},
                                      {"ActivityPicker", 1.0, 7.2},
                                      {"LoadingScreen", 0.8, 11.8},
                                      {"PictureBoard", 0.8}};
    expectScenes(play(), expected);
    const auto scenes = ofType("scene");
    ASSERT_EQ(scenes.size(), std::size(expected));
    const double loading = scenes[4].t - scenes[3].t;
    EXPECT_TRUE(std::abs(loading - 2.3) < kTraceTol || std::abs(loading - 3.3) < kTraceTol) << loading;
}

// "cacheSlot1" as the picker, the loading screen and the activity are built; "showSlot1" when
// Home's exit dialog opens and at the end of loading, 0.3 s before the activity.
TEST_F(MenuPlaythrough, AdvertsAreAskedForWhereTheScreensSendThem) {
    const auto scenes = ofType("scene");
    ASSERT_EQ(scenes.size(), 5u);
    const auto cached = where("command", "word", "cacheSlot1");
    ASSERT_EQ(cached.size(), 3u);
    for (std::size_t i = 0; i < cached.size(); ++i) EXPECT_NEAR(cached[i].t, scenes[i + 2].t, kTraceTol);

    const auto shown = where("command", "word", "showSlot1");
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_NEAR(shown[0].t, 4.5, kTraceTol);
    EXPECT_NEAR(shown[1].t, scenes[4].t - 0.3, kTraceTol);
}

TEST_F(MenuPlaythrough, ThePickStoresTheActivityASecondBeforeLoading) {
    const auto character = where("setting", "key", "character");
    ASSERT_EQ(character.size(), 1u);
    EXPECT_EQ(character[0].number("value"), 3.0);
    EXPECT_NEAR(character[0].t, 10.8, kTraceTol);
}

TEST_F(MenuPlaythrough, TheHomeTuneLoopsOnceAndKeepsPlaying) {
    const auto music = ofType("music");
    ASSERT_EQ(music.size(), 1u);
    EXPECT_EQ(music[0].text("file"), "m_bg.mp3");
    EXPECT_TRUE(music[0].json.get("loop")->boolean);
    EXPECT_NEAR(music[0].t, 1.0, kTraceTol);
    // Home stops an earlier Home's tune before its own; nothing stops its own.
    for (const auto& e : ofType("stop-music")) EXPECT_LE(e.t, music[0].t) << e.line;
    for (const auto& e : ofType("sound")) EXPECT_FALSE(e.json.get("loop")->boolean) << e.line;
}

}  // namespace
