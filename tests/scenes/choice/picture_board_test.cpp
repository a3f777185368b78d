// The picture choice board, played through the harness.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/particles/particle_emitter.h"
#include "engine/scene/sprite.h"
#include "engine/settings/settings_store.h"
#include "scenes/choice/picture_board.h"
#include "tests/scenes/frame/activity_fixture.h"

namespace {

using namespace activity_test;

enum List { kPos = 0, kName = 1, kBoy = 2, kGirl = 3 };
const char* const kStems[] = {"p4_pos_btn", "p4_name_btn", "p4_boy_btn", "p4_girl_btn"};
const eng::Vec2 kOptionPlaces[] = {{1008, 535}, {1008, 430}, {1008, 320}, {1008, 210}, {1008, 100}};

std::string chosen(int list, int k) { return std::string(kStems[list]) + "_" + std::to_string(k) + ".png"; }
std::string option(int list, int k) { return std::string(kStems[list]) + std::to_string(k) + ".png"; }
std::string listButton(int list) { return "p4_btn" + std::to_string(list + 1) + ".png"; }

// One harness with the board on it; one per test (harnesses are not to overlap).
struct Board : ActivityOnHarness {
    // Opens the board; by default waits until the list buttons have slid in (3.0 s).
    void start(double settle = 3.05) {
        open(h, PictureBoard::createScene(h.director(), menuExits()));
        h.advance(settle);
    }

    void openList(int list) { h.tap(*h.nodeWithPicture(listButton(list))); }
    void tapOption(int k) { h.tap(kOptionPlaces[k - 1]); }
    void choose(int list, int k) {
        openList(list);
        tapOption(k);
    }
    void chooseOnceInEveryList() {
        for (int list : {kPos, kName, kBoy, kGirl}) choose(list, 2);
    }

    // The picture in the middle for `list`, when it shows option k.
    bool showsChosen(int list, int k) const { return GameHarness::shown(h.nodeWithPicture(chosen(list, k))); }
    bool anyChosenShown() const {
        for (int list = 0; list < 4; ++list)
            for (int k = 1; k <= 5; ++k)
                if (showsChosen(list, k)) return true;
        return false;
    }
    bool optionShown(int list, int k) const { return GameHarness::shown(h.nodeWithPicture(option(list, k))); }
    eng::ParticleEmitter* emitter(int n) { return emitters(h, "p_done.plist").at(n - 1); }
};

TEST(PictureChoice, TheBarAndListButtonsSlideIn) {
    Board b;
    b.start(0);
    eng::Node* bar = b.h.nodeWithPicture("p4_bar.png");
    eng::Node* pos = b.h.nodeWithPicture("p4_btn1.png");
    eng::Node* girl = b.h.nodeWithPicture("p4_btn4.png");
    EXPECT_EQ(bar->position(), (eng::Vec2{-52, 320}));
    EXPECT_EQ(pos->position(), (eng::Vec2{-152, 320}));
    b.h.advance(1.5);
    EXPECT_EQ(bar->position(), (eng::Vec2{548, 320}));
    EXPECT_EQ(pos->position(), (eng::Vec2{-152, 320}));
    b.h.advance(1.5);
    EXPECT_EQ(pos->position(), (eng::Vec2{98, 510}));
    EXPECT_EQ(girl->position(), (eng::Vec2{98, 145}));
    EXPECT_FALSE(GameHarness::shown(b.h.nodeWithPicture("p4_bar1.png")));
}

TEST(PictureChoice, OptionsCannotBeTouchedWhileNoListIsOpen) {
    Board b;
    b.start();
    for (int k = 1; k <= 5; ++k) b.tapOption(k);
    EXPECT_FALSE(b.anyChosenShown());
    EXPECT_EQ(b.played("m_click.mp3"), 0);

    // After a choice the list is closed again: its places do nothing.
    b.choose(kPos, 2);
    ASSERT_TRUE(b.showsChosen(kPos, 2));
    for (int k = 1; k <= 5; ++k) b.tapOption(k);
    EXPECT_TRUE(b.showsChosen(kPos, 2));
    EXPECT_EQ(b.played("m_click.mp3"), 2);
}

TEST(PictureChoice, OpeningAListShowsItsOptionsAndReplacesTheOpenOne) {
    Board b;
    b.start();
    b.openList(kPos);
    EXPECT_TRUE(b.optionShown(kPos, 5));
    EXPECT_TRUE(GameHarness::shown(b.h.nodeWithPicture("p4_bar1.png")));
    EXPECT_FLOAT_EQ(b.h.nodeWithPicture(option(kPos, 1))->scale(), 1.3f);
    EXPECT_FLOAT_EQ(b.h.nodeWithPicture(option(kName, 5))->scale(), 0.5f);
    EXPECT_FLOAT_EQ(b.h.nodeWithPicture(option(kBoy, 1))->scale(), 1.0f);

    b.openList(kName);
    EXPECT_FALSE(b.optionShown(kPos, 1));
    EXPECT_TRUE(b.optionShown(kName, 1));
    // The tapped list button pulses once: 1.3 at 0.2 s, back to 1.0 at 0.4 s.
    eng::Node* nameButton = b.h.nodeWithPicture(listButton(kName));
    b.h.advance(0.2);
    EXPECT_NEAR(nameButton->scale(), 1.3f, 1e-4);
    b.h.advance(0.2);
    EXPECT_NEAR(nameButton->scale(), 1.0f, 1e-4);

    b.tapOption(1);
    EXPECT_TRUE(b.showsChosen(kName, 1));
    EXPECT_FALSE(b.showsChosen(kPos, 1));
    EXPECT_FALSE(b.optionShown(kName, 1));
    EXPECT_FALSE(GameHarness::shown(b.h.nodeWithPicture("p4_bar1.png")));
}

TEST(PictureChoice, AChangedChoiceShowsTheNewPictureAndCountsOnce) {
    Board b;
    b.start();
    b.choose(kName, 3);
    EXPECT_TRUE(b.showsChosen(kName, 3));
    b.choose(kName, 5);
    EXPECT_TRUE(b.showsChosen(kName, 5));
    EXPECT_EQ(b.h.nodeWithPicture(chosen(kName, 3)), nullptr);

    // Two choices in one list and two more lists make three lists: not done yet.
    b.choose(kPos, 1);
    b.choose(kBoy, 4);
    EXPECT_FALSE(b.finishShown());
    b.choose(kGirl, 2);
    EXPECT_TRUE(b.finishShown());
}

TEST(PictureChoice, TheFinishButtonComesWithTheFourthFirstChoiceInAnyOrder) {
    const std::vector<std::vector<int>> orders = {
        {kPos, kName, kBoy, kGirl}, {kGirl, kBoy, kName, kPos}, {kBoy, kPos, kGirl, kName}, {kName, kGirl, kPos, kBoy}};
    for (const auto& order : orders) {
        SCOPED_TRACE(::testing::PrintToString(order));
        Board b;
        b.start();
        for (std::size_t i = 0; i < order.size(); ++i) {
            EXPECT_FALSE(b.finishShown()) << "after " << i << " lists";
            b.choose(order[i], 3);
        }
        EXPECT_TRUE(b.finishShown());
        EXPECT_EQ(b.h.settings().getInt("heighestLevel"), 1);
    }
}

TEST(PictureChoice, CompletedPlaysAreCountedUpToFour) {
    struct Case {
        int stored;
        int afterwards;
    };
    for (const Case c : {Case{0, 1}, Case{3, 4}, Case{4, 4}}) {
        SCOPED_TRACE(c.stored);
        Board b;
        if (c.stored) b.h.settings().setInt("heighestLevel", c.stored);
        b.start();
        for (int list : {kPos, kName, kBoy, kGirl}) b.choose(list, 1);
        // Changing a picture after the board is done counts nothing more.
        b.choose(kBoy, 5);
        b.h.reopenSettings();
        EXPECT_EQ(b.h.settings().getInt("heighestLevel"), c.afterwards);
    }
}

TEST(PictureChoice, TheBoySparklesWhereTheLastFirstChoiceLeftEmitterOne) {
    struct Case {
        std::vector<int> before;
        eng::Vec2 sparkle;
    };
    const std::vector<Case> cases = {
        {{}, {388, 420}},
        {{kPos}, {518, 160}},
        {{kName}, {518, 270}},
        {{kGirl}, {518, 120}},
        {{kPos, kGirl}, {518, 120}},
        {{kGirl, kName}, {518, 270}},
        // A second choice in a list moves nothing.
        {{kPos, kName, kPos}, {518, 270}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.before));
        Board b;
        b.start();
        for (int list : c.before) b.choose(list, 2);
        b.h.advance(1.2);  // earlier sparkles are over
        b.choose(kBoy, 4);
        b.h.frames(1);
        EXPECT_TRUE(b.emitter(1)->emitting());
        EXPECT_EQ(b.emitter(1)->position(), c.sparkle);
        EXPECT_FALSE(b.emitter(2)->emitting());
        EXPECT_FALSE(b.emitter(3)->emitting());
    }
}

TEST(PictureChoice, EachListSparklesWithItsOwnEmitter) {
    Board b;
    b.start();
    const int emitterOf[] = {3, 3, 1, 2};
    for (int list : {kPos, kName, kBoy, kGirl}) {
        SCOPED_TRACE(list);
        b.choose(list, 1);
        b.h.frames(1);
        for (int n = 1; n <= 3; ++n) EXPECT_EQ(b.emitter(n)->emitting(), n == emitterOf[list]) << "emitter " << n;
        b.h.advance(1.1);
    }
}

TEST(PictureChoice, WhereTwoOptionsOverlapTheLowerNumberedIsChosen) {
    Board b;
    b.start();
    // Option 3 laid over option 2 (and drawn on top of it).
    b.h.nodeWithPicture(option(kGirl, 3))->setPosition(kOptionPlaces[1]);
    b.choose(kGirl, 2);
    EXPECT_TRUE(b.showsChosen(kGirl, 2));
    EXPECT_EQ(b.h.nodeWithPicture(chosen(kGirl, 3)), nullptr);
    EXPECT_EQ(b.played("m_click.mp3"), 2);
}

TEST(PictureChoice, TheFinishTapPulsesAndSendsTheListButtonsAway) {
    Board b;
    b.start();
    b.chooseOnceInEveryList();
    eng::Node* finish = frame(b.h)->finishButton;
    b.h.tap(*finish);
    for (int list = 0; list < 4; ++list) EXPECT_FALSE(GameHarness::shown(b.h.nodeWithPicture(listButton(list))));
    EXPECT_FALSE(GameHarness::shown(b.h.nodeWithPicture("p4_bar.png")));

    b.h.advance(0.2);
    EXPECT_NEAR(finish->scale(), 1.3f, 1e-4);
    // A second tap while it pulses starts no second ending.
    b.h.tap(*finish);
    b.h.advance(0.2);
    EXPECT_NEAR(finish->scale(), 1.0f, 1e-4);
    EXPECT_EQ(b.played("m_done.mp3"), 1);

    b.h.advance(1.15);
    for (int list = 0; list < 4; ++list)
        EXPECT_EQ(b.h.nodeWithPicture(listButton(list))->position(), (eng::Vec2{748, 820}));
    // The list buttons are gone: where they were, nothing opens.
    b.h.tap({98, 510});
    EXPECT_FALSE(b.optionShown(kPos, 1));
    b.h.advance(3.0);
    EXPECT_EQ(b.played("m_scene_done.mp3"), 1);
}

// Once the board is done, the finish button stands over option 1 of every list.
TEST(PictureChoice, WhenDoneOptionOneStillChangesTheChoice) {
    Board b;
    b.start();
    b.chooseOnceInEveryList();
    ASSERT_TRUE(b.finishShown());
    b.openList(kPos);
    EXPECT_FALSE(b.finishShown());
    b.tapOption(1);
    EXPECT_TRUE(b.showsChosen(kPos, 1));
    EXPECT_TRUE(b.finishShown());
    b.h.advance(4.0);
    EXPECT_EQ(b.played("m_done.mp3"), 0);
    EXPECT_EQ(b.played("m_scene_done.mp3"), 0);
}

// After the finish tap the list buttons fly off hidden for 1.5 s; a tap where they pass, or
// where a list's options would be, must not open or choose anything.
TEST(PictureChoice, HiddenListButtonsAndOptionsDoNotAnswerTouches) {
    Board b;
    b.start();
    b.chooseOnceInEveryList();
    b.h.tap(*frame(b.h)->finishButton);
    const int clicks = b.played("m_click.mp3");
    b.h.advance(0.1);
    for (eng::Vec2 at : {eng::Vec2{98, 510}, eng::Vec2{98, 410}, eng::Vec2{98, 280}, eng::Vec2{98, 145}}) {
        b.h.tap(at);
        for (int k = 1; k <= 5; ++k) b.tapOption(k);
    }
    // Over the panel once it is down, too.
    b.h.advance(5.5);
    ASSERT_TRUE(GameHarness::shown(frame(b.h)->completePanel));
    b.h.tap({300, 200});
    for (int k = 1; k <= 5; ++k) b.tapOption(k);
    EXPECT_EQ(b.played("m_click.mp3"), clicks);
    for (int list = 0; list < 4; ++list) EXPECT_TRUE(b.showsChosen(list, 2));
}

TEST(PictureChoice, PlayAgainStartsTheBoardOver) {
    Board b;
    b.start();
    b.chooseOnceInEveryList();
    finishAndWaitForPanel(b.h, 0.5);
    b.h.tap(*b.h.nodeWithPicture("c_play_again.png"));
    b.h.advance(1.05);
    ASSERT_EQ(b.h.sceneName(), "PictureBoard");
    ASSERT_EQ(b.h.sceneStarts.size(), 2u);
    EXPECT_FALSE(b.anyChosenShown());
    EXPECT_FALSE(b.finishShown());
    EXPECT_FALSE(GameHarness::shown(frame(b.h)->completePanel));
    EXPECT_EQ(b.emitter(1)->position(), (eng::Vec2{388, 420}));

    // Nothing is remembered: three lists are not enough, the fourth brings the finish button.
    b.h.advance(2.0);  // the list buttons slide in again
    for (int list : {kGirl, kName, kPos}) b.choose(list, 4);
    EXPECT_FALSE(b.finishShown());
    b.choose(kBoy, 4);
    EXPECT_TRUE(b.finishShown());
    EXPECT_EQ(b.h.settings().getInt("heighestLevel"), 2);
}

}  // namespace
