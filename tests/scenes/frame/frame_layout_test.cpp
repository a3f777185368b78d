// Where the frame's pieces stand and in which draw order, the same in every activity.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "scenes/activities.h"
#include "scenes/choice/play4.h"
#include "scenes/cleaning/play5.h"
#include "scenes/snack/selection2.h"
#include "scenes/tickets/play1.h"
#include "scenes/torch/play6.h"
#include "tests/harness/temp_folder.h"
#include "tests/scenes/frame/activity_fixture.h"

namespace {

using namespace activity_test;

struct PanelButton {
    const char* picture;
    eng::Vec2 panelPoint;  // from the panel's bottom-left corner
};
const PanelButton kPanelButtons[] = {{"c_home.png", {438, 400}},
                                     {"c_rate_us.png", {658, 400}},
                                     {"c_play_again.png", {438, 285}},
                                     {"c_next.png", {658, 285}},
                                     {"c_more_games.png", {548, 165}}};


TEST(FrameLayout, PanelFinishButtonAndParticlesStandInTheirDrawOrder) {
    for (const ActivityDef& activity : activities()) {
        GameHarness h(unbooted());
        open(h, activity.create());
        SCOPED_TRACE(h.sceneName());
        const FrameView f = frame(h);
        ASSERT_NE(f.completePanel, nullptr);

        EXPECT_EQ(f->completePanel->position(), (eng::Vec2{548, 920}));
        EXPECT_EQ(f->completePanel->z(), 500);
        EXPECT_FALSE(f->completePanel->visible());
        ASSERT_EQ(f->completePanel->children().size(), 1u);
        EXPECT_EQ(f->completePanel->children().front()->z(), 500);
        // Once dropped in, each panel button is at its screen point.
        f->completePanel->setPosition({548, 320});
        for (const PanelButton& b : kPanelButtons) {
            SCOPED_TRACE(b.picture);
            const auto buttons = buttonsWithPicture(h, b.picture);
            ASSERT_EQ(buttons.size(), 1u);
            const eng::Vec2 at = centre(h.screenBox(*buttons.front()));
            EXPECT_NEAR(at.x, b.panelPoint.x, 1e-3);
            EXPECT_NEAR(at.y, b.panelPoint.y, 1e-3);
        }

        EXPECT_EQ(f->finishButton->parent()->z(), 25);
        for (auto* e : emitters(h, "p_done.plist")) EXPECT_EQ(e->z(), 50);
        EXPECT_EQ(f->finalParticles->z(), 50);
        EXPECT_EQ(f->finalParticles->position(), (eng::Vec2{548, 570}));
    }
}

// A missing panel picture must not strand the child: its buttons still land on the screen.
TEST(FrameLayout, APanelWithoutItsPictureKeepsItsButtonsOnScreen) {
    TempFolder assets;
    for (const auto& entry : std::filesystem::directory_iterator(PELLAVO_ASSETS_DIR))
        if (entry.path().filename() != "c_complete.png")
            std::filesystem::create_symlink(entry.path(), assets.path() / entry.path().filename());
    GameHarness::Options options = unbooted();
    options.assets = assets.path();
    GameHarness h(options);
    open(h, Play5::createScene());
    EXPECT_EQ(h.missingAssets, std::vector<std::string>{"c_complete.png"});

    activityDone(h);
    finishAndWaitForPanel(h, 0);
    h.tap(kPanelButtons[3].panelPoint);  // next
    EXPECT_EQ(h.sceneStarts.back().name, "Selection1");
}

}  // namespace
