#include <map>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "engine/core/asset_packs.h"
#include "engine/scene/director.h"
#include "scenes/menu/splash.h"
#include "tests/scenes/menu/menu_fixture.h"

namespace {

// The menus' pack as a web page fetches it, standing at the share the test gives it.
struct MenusPack final : eng::AssetPacks {
    double arrived(std::string_view pack) override { return pack == "menus" ? share : 1.0; }
    double share = 1.0;
};

// The splash stays its second and fades to Home over 1.2 s; where the menus' files come while it
// is up, it stays until they are in and goes the frame after, never before its second.
TEST(SplashWaitTest, HomeComesAfterTheSecondAndOnceTheMenusAreIn) {
    struct Case {
        const char* what;
        double menusInAt;  // negative: in from the start
        double homeAt;
    };
    for (const Case& c : {Case{"in from the start", -1, 1.0}, Case{"in during the second", 0.5, 1.0},
                          Case{"in after the second", 2.0, 2.0 + kFrame}}) {
        GameHarness h(screenOnly());
        MenusPack menus;
        menus.share = c.menusInAt < 0 ? 1.0 : 0.0;
        h.director().services().packs = &menus;
        h.director().runWithScene(Splash::createScene(h.director()));
        if (c.menusInAt >= 0) {
            stepTo(h, c.menusInAt);
            menus.share = 1.0;
        }
        stepTo(h, c.homeAt - kFrame);
        EXPECT_EQ(lastStart(h).name, "Splash") << c.what;
        stepTo(h, c.homeAt + kFrame / 2);
        EXPECT_EQ(lastStart(h).name, "Home") << c.what;
        EXPECT_NEAR(lastStart(h).time, c.homeAt, kFrame) << c.what;
        EXPECT_FLOAT_EQ(lastStart(h).fade, 1.2f) << c.what;
        EXPECT_TRUE(h.missingAssets.empty()) << c.what;
    }
}

}  // namespace
