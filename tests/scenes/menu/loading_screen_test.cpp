#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/desktop_random.h"
#include "engine/core/asset_packs.h"
#include "engine/scene/director.h"
#include "scenes/activities.h"
#include "scenes/menu/loading_screen.h"
#include "tests/scenes/menu/menu_fixture.h"

namespace {

// A seed after which the loading screen's one draw gives a pause of `seconds` (0 or 1).
unsigned seedForPause(int seconds) {
    for (unsigned seed = 1;; ++seed) {
        if (eng::DesktopRandom(seed).below(2) == seconds) return seed;
    }
}

// The loading screen alone, put on at t = 0 with "character" as the picker left it.
struct Loading {
    explicit Loading(std::optional<int> character, int pause = 0) : h(screenOnly()) {
        if (character) h.settings().setInt("character", *character);
        h.director().random().seed(seedForPause(pause));
        h.director().runWithScene(LoadingScreen::createScene(h.director()));
    }
    GameHarness h;
};

struct LoadingPath {
    int pause;
    double advertAt;
    double opensAt;
    friend void PrintTo(const LoadingPath& p, std::ostream* os) { *os << "pause " << p.pause << " s"; }
};

class LoadingPathTest : public ::testing::TestWithParam<LoadingPath> {};

// The bar slides for 2.0 s, waits 0 or 1 s, the advert is asked for, the bar finishes in
// 0.2 s, stays 0.1 s, and the activity fades in over 0.8 s.
TEST_P(LoadingPathTest, TheAdvertAndTheActivityComeAtTheirTimes) {
    const LoadingPath& p = GetParam();
    Loading l(3, p.pause);
    GameHarness& h = l.h;
    EXPECT_EQ(h.commands, std::vector<std::string>{"cacheSlot1"});

    const eng::Node* bar = h.nodeWithPicture("s_load_bar.png");
    ASSERT_NE(bar, nullptr);
    stepTo(h, p.advertAt - kFrame);
    EXPECT_EQ(timesSent(h, "showSlot1"), 0);
    stepTo(h, p.advertAt);
    EXPECT_NEAR(bar->position().x, 498, kPosTol);
    EXPECT_EQ(h.commands, (std::vector<std::string>{"cacheSlot1", "showSlot1"}));

    stepTo(h, p.opensAt - kFrame);
    EXPECT_EQ(lastStart(h).name, "LoadingScreen");
    EXPECT_NEAR(bar->position().x, 548, kPosTol);
    stepTo(h, p.opensAt);
    EXPECT_EQ(lastStart(h).name, "PictureBoard");
    EXPECT_NEAR(lastStart(h).time, p.opensAt, kTimeTol);
    EXPECT_FLOAT_EQ(lastStart(h).fade, 0.8f);
    EXPECT_TRUE(h.sound.played.empty());
}

INSTANTIATE_TEST_SUITE_P(Loading, LoadingPathTest,
                         ::testing::Values(LoadingPath{0, 2.0, 2.3}, LoadingPath{1, 3.0, 3.3}),
                         [](const auto& test) { return "Pause" + std::to_string(test.param.pause); });

// Packs on their way, as a web page fetches them: each stands at the share the test gives it.
struct PacksOnTheirWay final : eng::AssetPacks {
    double arrived(std::string_view pack) override {
        asked.emplace_back(pack);
        const auto it = share.find(std::string(pack));
        return it == share.end() ? 1.0 : it->second;
    }
    std::map<std::string, double> share;
    std::vector<std::string> asked;
};

// Chosen before its pack came, an activity waits on the loading screen: the bar climbs with
// what has come and stops there, no advert is asked for and nothing opens; once the pack is
// in, the bar slides on at its own pace and the rest runs as always.
TEST(LoadingWaitTest, AnActivityStillOnItsWayHoldsTheBarWhereItsPackIs) {
    GameHarness h(screenOnly());
    PacksOnTheirWay packs;
    packs.share["choice"] = 0.0;
    h.director().services().packs = &packs;
    h.settings().setInt("character", 3);  // the picture choice board
    h.director().random().seed(seedForPause(0));
    h.director().runWithScene(LoadingScreen::createScene(h.director()));
    const eng::Node* bar = h.nodeWithPicture("s_load_bar.png");
    ASSERT_NE(bar, nullptr);

    stepTo(h, 3.0);
    EXPECT_NEAR(bar->position().x, -52, kPosTol);
    EXPECT_EQ(timesSent(h, "showSlot1"), 0);
    EXPECT_EQ(lastStart(h).name, "LoadingScreen");
    ASSERT_FALSE(packs.asked.empty());
    EXPECT_EQ(packs.asked.back(), "choice");

    // Half of it: the bar climbs to halfway along its slide (at the slide's own pace) and waits.
    packs.share["choice"] = 0.5;
    stepTo(h, 4.0);
    EXPECT_NEAR(bar->position().x, -52 + 0.5 * 550, 1.0);
    stepTo(h, 6.0);
    EXPECT_NEAR(bar->position().x, -52 + 0.5 * 550, 1.0);
    EXPECT_EQ(timesSent(h, "showSlot1"), 0);

    // In: the other half of the slide takes half its time, then the pause, the advert, the finish.
    packs.share["choice"] = 1.0;
    const double in = 6.0 + kFrame;
    stepTo(h, in + 1.0 - kFrame);
    EXPECT_EQ(timesSent(h, "showSlot1"), 0);
    EXPECT_NEAR(bar->position().x, 498, 10.0);
    stepTo(h, in + 1.0 + kFrame);
    EXPECT_EQ(timesSent(h, "showSlot1"), 1);
    stepTo(h, in + 1.4);
    EXPECT_EQ(lastStart(h).name, "PictureBoard");
    EXPECT_NEAR(lastStart(h).time, in + 1.3, 2 * kFrame);
    EXPECT_TRUE(h.missingAssets.empty());
}

// Back on a bar that waits for its pack (a line that went) takes the child home; once the pack
// is in and the bar runs, back is not heard and the activity opens as ever.
TEST(LoadingWaitTest, BackWhileThePackWaitsGoesHomeAndNotOnceTheBarRuns) {
    for (const bool packIn : {false, true}) {
        GameHarness h(screenOnly());
        PacksOnTheirWay packs;
        packs.share["choice"] = packIn ? 1.0 : 0.0;
        h.director().services().packs = &packs;
        h.settings().setInt("character", 3);  // the picture choice board
        h.director().random().seed(seedForPause(0));
        h.director().runWithScene(LoadingScreen::createScene(h.director()));
        stepTo(h, 1.0);
        h.back();
        stepTo(h, 3.0);
        EXPECT_EQ(lastStart(h).name, packIn ? "PictureBoard" : "Home") << "pack in: " << packIn;
        if (!packIn) {
            EXPECT_NEAR(lastStart(h).time, 1.0, 2 * kFrame);
            EXPECT_FLOAT_EQ(lastStart(h).fade, 1.0f);
        }
        // The pack's own files were never asked for while on their way: none is missing.
        EXPECT_TRUE(h.missingAssets.empty());
    }
}

TEST(LoadingDispatchTest, OpensTheActivityStoredUnderCharacter) {
    struct Case {
        std::optional<int> character;
        std::string opens;
    };
    // Each value the picker writes opens its row of the activity table.
    std::vector<Case> cases;
    for (std::size_t i = 0; i < activities().size(); ++i)
        cases.push_back({static_cast<int>(i), std::string(activities()[i].sceneName)});
    // The store was cleared: it reads 0.
    cases.push_back({std::nullopt, std::string(activities()[0].sceneName)});
    // Not a value the picker writes: back to the picker, so the child can choose again.
    cases.push_back({static_cast<int>(activities().size()), "ActivityPicker"});
    cases.push_back({-1, "ActivityPicker"});
    for (const Case& c : cases) {
        Loading l(c.character);
        const std::string label = c.character ? std::to_string(*c.character) : "absent";
        stepTo(l.h, 2.3);
        ASSERT_EQ(l.h.sceneStarts.size(), 2u) << label;
        EXPECT_EQ(lastStart(l.h).name, c.opens) << label;
        EXPECT_FLOAT_EQ(lastStart(l.h).fade, 0.8f) << label;
        stepTo(l.h, 3.1);
        EXPECT_EQ(l.h.sceneName(), c.opens) << label;
    }
}

TEST(LoadingInputTest, TheBackKeyAndTouchesChangeNothing) {
    Loading l(1);
    GameHarness& h = l.h;
    for (double t : {0.3, 1.0, 1.8}) {
        stepTo(h, t);
        h.back();
        h.tap({548, 320});
        h.tap({20, 320});
        h.drag({100, 100}, {900, 500}, 0.1);
    }
    EXPECT_TRUE(h.sound.played.empty());
    EXPECT_EQ(h.commands, std::vector<std::string>{"cacheSlot1"});
    stepTo(h, 2.3);
    ASSERT_EQ(h.sceneStarts.size(), 2u);
    EXPECT_EQ(lastStart(h).name, "CleaningHall");
    EXPECT_NEAR(lastStart(h).time, 2.3, kTimeTol);
}

}  // namespace
