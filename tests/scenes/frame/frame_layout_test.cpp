// The frame every activity shares, as a child sees it: the panel, its buttons, the finish
// button and the ending's sparkles, in their draw order.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "effects/completion_panel.h"
#include "scenes/activities.h"
#include "scenes/choice/picture_board.h"
#include "scenes/cleaning/cleaning_hall.h"
#include "scenes/snack/snack_counter.h"
#include "scenes/tickets/ticket_desk.h"
#include "scenes/torch/torch_repair.h"
#include "tests/harness/temp_folder.h"
#include "tests/scenes/frame/activity_fixture.h"

namespace {

using namespace activity_test;

const char* const kPanelButtons[] = {"c_home.png", "c_rate_us.png", "c_play_again.png", "c_next.png",
                                     "c_more_games.png"};
// Where the next button is once the panel has come down.
constexpr eng::Vec2 kNextOnScreen{658, 285};

bool within(const eng::Rect& inner, const eng::Rect& outer) {
    return inner.minX() >= outer.minX() && inner.maxX() <= outer.maxX() && inner.minY() >= outer.minY() &&
           inner.maxY() <= outer.maxY();
}

bool apart(const eng::Rect& a, const eng::Rect& b) {
    return a.maxX() <= b.minX() || b.maxX() <= a.minX() || a.maxY() <= b.minY() || b.maxY() <= a.minY();
}

// In every activity: the panel waits hidden above the screen and, come down, shows its five
// buttons on it, apart and on the screen; the ending's sparkles show over the finish button
// and the panel over everything.
TEST(FrameLayout, ThePanelComesDownOverEverythingWithItsButtonsOnIt) {
    const eng::Rect screen{{0, 0}, {1096, 640}};
    for (const ActivityDef& activity : activities()) {
        GameHarness h(unbooted());
        open(h, activity.create(h.director(), menuExits()));
        SCOPED_TRACE(h.sceneName());
        const FrameView f = frame(h);
        ASSERT_NE(f.completePanel, nullptr);
        EXPECT_FALSE(f->completePanel->visible());
        EXPECT_GT(f->completePanel->position().y, 640) << "waits above the screen";

        // The panel draws over everything of the activity, then the sparkles, then the finish button.
        const auto& layer = f->completePanel->parent()->children();
        EXPECT_EQ(layer.back().get(), f->completePanel);
        const int finish = drawIndex(f->finishButton->parent());
        for (auto* e : emitters(h, "p_done.plist")) EXPECT_GT(drawIndex(e), finish);
        EXPECT_GT(drawIndex(f->finalParticles), finish);
        EXPECT_TRUE(screen.contains(f->finalParticles->position()));

        // Come down, it shows its five buttons on it, apart and on the screen.
        startEnding(f->completePanel, f->finalParticles);
        h.advance(5.3);
        ASSERT_TRUE(GameHarness::shown(f->completePanel));
        const eng::Rect panel = h.screenBox(*f->completePanel);
        EXPECT_TRUE(within(panel, screen));
        std::vector<eng::Rect> boxes;
        for (const char* picture : kPanelButtons) {
            SCOPED_TRACE(picture);
            const auto buttons = buttonsWithPicture(h, picture);
            ASSERT_EQ(buttons.size(), 1u);
            EXPECT_TRUE(GameHarness::shown(buttons.front()));
            boxes.push_back(h.screenBox(*buttons.front()));
            EXPECT_TRUE(within(boxes.back(), panel));
        }
        for (std::size_t a = 0; a < boxes.size(); ++a)
            for (std::size_t b = a + 1; b < boxes.size(); ++b)
                EXPECT_TRUE(apart(boxes[a], boxes[b])) << kPanelButtons[a] << " and " << kPanelButtons[b];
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
    open(h, CleaningHall::createScene(h.director(), menuExits()));
    EXPECT_EQ(h.missingAssets, std::vector<std::string>{"c_complete.png"});

    activityDone(h);
    finishAndWaitForPanel(h, 0);
    h.tap(kNextOnScreen);
    EXPECT_EQ(h.sceneStarts.back().name, "ActivityPicker");
}

}  // namespace
