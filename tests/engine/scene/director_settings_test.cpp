// What the game sets on the director: the design area it draws in and the length of its frames.
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "engine/backend/sdl/image_stats.h"
#include "engine/render/renderer.h"
#include "engine/scene/director.h"
#include "tests/harness/engine_harness.h"

namespace {

using namespace eng;

// The harness draws into 1096 x 640 pixels. A game that asks for a design area half that size
// each way gets it stretched over the whole frame: its top-right quarter is the frame's, and a
// touch at a frame pixel lands at half the point.
TEST(DirectorSettings, TheDesignAreaTheGameSetsIsWhatTheFrameShowsAndTouchesMapTo) {
    EngineHarness h;
    TempFolder folder;
    Director& d = h.director();
    d.setFrameSize({1096, 640});
    d.setDesignResolution({548, 320}, Director::Fit::Exact);
    EXPECT_EQ(d.designSize(), (Size{548, 320}));
    const Vec2 corner = d.toDesign({1096, 0});
    EXPECT_FLOAT_EQ(corner.x, 548);
    EXPECT_FLOAT_EQ(corner.y, 320);

    Renderer& r = *d.services().renderer;
    r.beginFrame();
    r.fillFrame({0, 0, 0}, 1);
    r.fillRect(Rect{{274, 160}, {274, 160}}, {255, 255, 255}, 1);
    r.endFrame();
    ASSERT_TRUE(r.saveScreenshot(folder.path() / "quarter.png").ok());
    const auto shot = sdl::readPixels(folder.path() / "quarter.png");
    ASSERT_TRUE(shot);
    int wrong = 0;
    for (int py = 0; py < 640; py += 8)
        for (int px = 0; px < 1096; px += 8) {
            if (std::abs(px - 548) < 2 || std::abs(py - 320) < 2) continue;  // the edges may go either way
            const bool lit = (shot->at(px, py) & 0xffffffu) != 0;
            wrong += lit != (px > 548 && py < 320);
        }
    EXPECT_EQ(wrong, 0);
}

// A frame that is not a positive length would stop the clock or run it backwards: the shells
// step by the interval, so the director keeps the one it had.
TEST(DirectorSettings, AFrameIntervalThatIsNotAPositiveLengthIsIgnored) {
    EngineHarness h;
    Director& d = h.director();
    d.setFrameInterval(1.0 / 30);
    for (const double bad : {0.0, -1.0 / 60, std::numeric_limits<double>::quiet_NaN(),
                             std::numeric_limits<double>::infinity()}) {
        d.setFrameInterval(bad);
        EXPECT_DOUBLE_EQ(d.frameInterval(), 1.0 / 30) << "after " << bad;
    }
}

}  // namespace
