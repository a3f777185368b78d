#include <cstddef>
#include <string>

#include <gtest/gtest.h>

#include "scenes/activities.h"
#include "scenes/menu/activity_picker.h"
#include "tests/scenes/menu/menu_fixture.h"

namespace {

// The picker's picture of each activity leads, through the loading screen, to that activity.
TEST(ActivitiesTable, EachPickerPictureLeadsThroughLoadingToItsActivity) {
    const auto table = activities();
    ASSERT_FALSE(table.empty());
    for (std::size_t i = 0; i < table.size(); ++i) {
        SCOPED_TRACE(std::string(table[i].sceneName));
        GameHarness h(screenOnly());
        h.director().runWithScene(ActivityPicker::createScene(h.director()));
        h.advance(table[i].growAfter + 1.1);
        const eng::Node* picture = h.nodeWithPicture(table[i].pickerPicture);
        ASSERT_NE(picture, nullptr);
        h.tap(centreOf(h.screenBox(*picture)));
        EXPECT_EQ(h.settings().getInt("character"), static_cast<int>(i));
        // The picker waits 1.0 s, the loading bar takes at most 3.3 s, each fade 0.8 s.
        h.advance(1.0 + 3.3 + 2 * 0.8 + 0.2);
        ASSERT_FALSE(h.sceneStarts.empty());
        EXPECT_EQ(lastStart(h).name, table[i].sceneName);
        EXPECT_EQ(h.sceneName(), table[i].sceneName);
    }
}

}  // namespace
