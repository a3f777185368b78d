// Runs the picture choice demo through the real pellavo program and reads its trace: launch to
// the board, four lists chosen, the finish and the panel, play again, a second board, and next
// back to the picker.

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/e2e/playthrough.h"
#include "tests/e2e/trace_queries.h"

namespace {

class PictureChoicePlaythrough : public ::testing::Test {
protected:
    static const Playthrough& play() {
        static const Playthrough once = playDemo("03_picture_choice.txt");
        return once;
    }
    static std::vector<TraceEvent> ofType(const std::string& type) { return ::ofType(play().events, type); }
    static std::vector<TraceEvent> where(const std::string& type, const std::string& key, const std::string& value) {
        return ::where(play().events, type, key, value);
    }
};

TEST_F(PictureChoicePlaythrough, EndsNormallyWithEveryAssetFound) { expectEndsNormallyWithEveryAssetFound(play()); }

// Launch, Home, the picker after play (t 5.0), loading after the pick (t 9.8), the board 2.3 or
// 3.3 s later; play again on the first panel, next on the second.
TEST_F(PictureChoicePlaythrough, TheScreensComeInOrderWithTheirFades) {
    const ExpectedScene expected[] = {{"Splash", std::nullopt},
                                      {"Home", 1.2},
                                      {"ActivityPicker", 1.0, 6.2},
                                      {"LoadingScreen", 0.8, 10.8},
                                      {"PictureBoard", 0.8},
                                      {"PictureBoard", 1.0},
                                      {"ActivityPicker", 1.0}};
    expectScenes(play(), expected);
    const auto scenes = ofType("scene");
    ASSERT_EQ(scenes.size(), std::size(expected));
    const double loading = scenes[4].t - scenes[3].t;
    EXPECT_TRUE(std::abs(loading - 2.3) < kTraceTol || std::abs(loading - 3.3) < kTraceTol) << loading;
}

// Each completed board counts once: 1 on the first, 2 on the second, while each board is up.
TEST_F(PictureChoicePlaythrough, EachCompletedBoardRaisesTheCount) {
    const auto scenes = ofType("scene");
    ASSERT_EQ(scenes.size(), 7u);
    const auto counted = where("setting", "key", "heighestLevel");
    ASSERT_EQ(counted.size(), 2u);
    EXPECT_EQ(counted[0].number("value"), 1.0);
    EXPECT_GT(counted[0].t, scenes[4].t);
    EXPECT_LT(counted[0].t, scenes[5].t);
    EXPECT_EQ(counted[1].number("value"), 2.0);
    EXPECT_GT(counted[1].t, scenes[5].t);
    EXPECT_LT(counted[1].t, scenes[6].t);
}

// What the shell hears, in order: the three builds' preloads and loading's interstitial, then for
// each board its preload, "showSlot3" at the finish tap and the panel button's interstitial.
TEST_F(PictureChoicePlaythrough, TheShellIsToldInOrder) {
    const std::vector<std::string> expected = {"cacheSlot1", "cacheSlot1", "showSlot1", "cacheSlot1", "showSlot3",
                                               "showSlot1",  "cacheSlot1", "showSlot3", "showSlot1",  "cacheSlot1"};
    EXPECT_EQ(commandWords(play().events), expected);

    // The panel buttons' interstitials go with the scene they lead to.
    const auto scenes = ofType("scene");
    const auto shown = where("command", "word", "showSlot1");
    ASSERT_EQ(scenes.size(), 7u);
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_NEAR(shown[1].t, scenes[5].t, kTraceTol);
    EXPECT_NEAR(shown[2].t, scenes[6].t, kTraceTol);
}

// The finish tap sounds "m_done.mp3"; the panel's sequence begins half a second later.
TEST_F(PictureChoicePlaythrough, ThePanelSequenceStartsHalfASecondAfterTheFinishTap) {
    const auto finishes = where("command", "word", "showSlot3");
    const auto done = where("sound", "file", "m_done.mp3");
    const auto panel = where("sound", "file", "m_scene_done.mp3");
    ASSERT_EQ(finishes.size(), 2u);
    ASSERT_EQ(done.size(), 2u);
    ASSERT_EQ(panel.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_NEAR(done[i].t, finishes[i].t, kTraceTol);
        // The late call runs in the frame its wait ends; the panel's own sequence first ticks
        // in the frame after that.
        const double late = panel[i].t - done[i].t;
        EXPECT_GE(late, 0.5 - kTraceTol);
        EXPECT_LE(late, 0.5 + 2 * kFrame + kTraceTol);
    }
}

}  // namespace
