// The menus drawn leaving out what later opaque pictures hide look exactly as drawn in full:
// through the splash, its fade, Home's opening, the exit dialog over Home and the fade to the
// picker.
#include <string>

#include <gtest/gtest.h>

#include "engine/backend/sdl/image_stats.h"
#include "engine/render/renderer.h"
#include "tests/harness/game_harness.h"
#include "tests/harness/temp_folder.h"
#include "tests/scenes/menu/menu_fixture.h"

namespace {

// The frame as it stands, drawn once in full and once culled: the number of pixels that differ.
int differingPixels(GameHarness& h, const TempFolder& folder) {
    eng::Director& d = h.director();
    eng::Renderer& r = *d.services().renderer;
    d.setCulling(false);
    d.drawFrame();
    EXPECT_TRUE(r.saveScreenshot(folder.path() / "whole.png").ok());
    d.setCulling(true);
    d.drawFrame();
    EXPECT_TRUE(r.saveScreenshot(folder.path() / "culled.png").ok());
    const auto whole = eng::sdl::readPixels(folder.path() / "whole.png");
    const auto culled = eng::sdl::readPixels(folder.path() / "culled.png");
    if (!whole || !culled || whole->argb.size() != culled->argb.size()) return -1;
    int differ = 0;
    for (std::size_t i = 0; i < whole->argb.size(); ++i) differ += whole->argb[i] != culled->argb[i];
    return differ;
}

TEST(HiddenQuads, TheMenusLookTheSameWithWhatIsHiddenLeftOut) {
    GameHarness h;
    TempFolder folder;
    // The splash, its fade to Home and Home's buttons arriving, a frame every 0.25 s.
    for (int k = 1; k <= 24; ++k) {
        stepTo(h, 0.25 * k);
        EXPECT_EQ(differingPixels(h, folder), 0) << h.sceneName() << " at " << h.now() << " s";
    }
    ASSERT_EQ(h.sceneName(), "Home");
    h.back();  // the exit dialog over a veil over Home
    for (int k = 0; k < 4; ++k) {
        h.advance(0.25);
        EXPECT_EQ(differingPixels(h, folder), 0) << "exit dialog, " << h.now() << " s";
    }
    h.back();
    h.advance(1.1);
    const eng::Node* play = h.nodeWithPicture("h_play.png");
    ASSERT_NE(play, nullptr);
    h.tap(*play);
    for (int k = 0; k < 8; ++k) {
        h.advance(0.2);
        EXPECT_EQ(differingPixels(h, folder), 0) << h.sceneName() << " at " << h.now() << " s";
    }
}

}  // namespace
