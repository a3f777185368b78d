#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "bridge/music_state.h"
#include "engine/scene/director.h"
#include "engine/scene/menu.h"
#include "scenes/menu/home.h"
#include "tests/scenes/menu/menu_fixture.h"

namespace {

// The splash asks for Home at 1.0 s with a 1.2 s fade; Home's timings count from 1.0 s.
constexpr double kHomeBuilt = 1.0;
constexpr double kHomeShown = kHomeBuilt + 1.2;
// The play button waits 2.5 s off screen, then slides in over 1.0 s.
constexpr double kPlayArrives = kHomeBuilt + 2.5 + 1.0;
constexpr eng::Vec2 kPlayStart{-252, 320};
constexpr eng::Vec2 kPlayRest{548, 370};
constexpr eng::Vec2 kPlayGone{1348, 320};

const char* const kExitPictures[] = {"e_btn_yes.png",     "e_btn_no.png",      "sh_moreGames1.png",
                                     "sh_moreGames2.png", "sh_moreGames3.png", "sh_moreGames4.png"};

class HomeTest : public ::testing::Test {
protected:
    // Home has the screen and takes input.
    void showHome() {
        stepTo(h, kHomeShown);
        ASSERT_EQ(h.sceneName(), "Home");
    }

    eng::Node* node(std::string_view picture) const {
        eng::Node* n = h.nodeWithPicture(picture);
        EXPECT_NE(n, nullptr) << picture;
        return n;
    }
    eng::Node* play() const { return node("h_play.png"); }

    // The exit dialog is the two overlays and the menu of six buttons, all shown or all hidden.
    bool dialogShown() const {
        const bool panel = GameHarness::shown(node("e_overlay.png"));
        EXPECT_EQ(GameHarness::shown(node("e_overlay_black.png")), panel);
        for (const char* p : kExitPictures) EXPECT_EQ(GameHarness::shown(node(p)), panel) << p;
        return panel;
    }

    std::vector<eng::Rect> exitButtonBoxes() const {
        std::vector<eng::Rect> boxes;
        for (const char* p : kExitPictures) boxes.push_back(h.screenBox(*node(p)));
        return boxes;
    }

    GameHarness h;
};

// The draw order of a node's branch on the layer: its own z, or its menu's.
int layerZ(const eng::Node& node) {
    const eng::Node* n = &node;
    while (n->parent() && n->parent()->parent() && n->parent()->parent()->parent()) n = n->parent();
    return n->z();
}

TEST_F(HomeTest, EveryPieceStandsWhereTheScreenIsLaidOut) {
    struct Piece {
        const char* picture;
        eng::Vec2 position;
        float scale;
        int z;
        bool shown;
        int opacity;
    };
    const Piece pieces[] = {
        {"h_bg.png", {548, 320}, 1, 0, true, 255},
        {"h_play.png", {-252, 320}, 0.7f, 50, true, 255},
        {"h_rate.png", {968, 90}, 0.75f, 50, true, 255},
        {"h_moreGames.png", {818, 90}, 1, 50, true, 255},
        {"e_btn_yes.png", {350, 515}, 1, 515, false, 255},
        {"e_btn_no.png", {680, 515}, 1, 515, false, 255},
        {"sh_moreGames1.png", {360, 360}, 1, 515, false, 255},
        {"sh_moreGames2.png", {660, 360}, 1, 515, false, 255},
        {"sh_moreGames3.png", {360, 200}, 1, 515, false, 255},
        {"sh_moreGames4.png", {660, 200}, 1, 515, false, 255},
        {"e_overlay.png", {548, 320}, 1, 513, false, 255},
        {"e_overlay_black.png", {548, 320}, 1, 512, false, 200},
    };
    stepTo(h, kHomeBuilt);  // built this frame: nothing has moved yet
    ASSERT_EQ(h.director().incomingScene()->name(), "Home");
    for (const Piece& p : pieces) {
        SCOPED_TRACE(p.picture);
        std::vector<eng::Node*> found;
        for (const auto& child : h.director().incomingScene()->children()) {
            std::vector<eng::Node*> stack{child.get()};
            while (!stack.empty()) {
                eng::Node* n = stack.back();
                stack.pop_back();
                eng::NodeDump d;
                n->describe(d);
                if (d.picture == p.picture && d.kind != "sprite") found.push_back(n);
                if (d.picture == p.picture && d.kind == "sprite" && !dynamic_cast<eng::ImageButton*>(n->parent()))
                    found.push_back(n);
                for (const auto& c : n->children()) stack.push_back(c.get());
            }
        }
        ASSERT_EQ(found.size(), 1u);
        const eng::Node& n = *found.front();
        EXPECT_NEAR(n.position().x, p.position.x, kPosTol);
        EXPECT_NEAR(n.position().y, p.position.y, kPosTol);
        EXPECT_NEAR(n.scale(), p.scale, kPosTol);
        EXPECT_EQ(layerZ(n), p.z);
        EXPECT_EQ(GameHarness::shown(&n), p.shown);
        EXPECT_EQ(n.opacity(), p.opacity);
    }
}

TEST_F(HomeTest, ThePlayButtonWaitsOffScreenThenSlidesInOverOneSecond) {
    stepTo(h, kHomeBuilt + 2.5);
    EXPECT_NEAR(play()->position().x, kPlayStart.x, kPosTol);
    EXPECT_NEAR(play()->position().y, kPlayStart.y, kPosTol);
    stepTo(h, kHomeBuilt + 3.0);
    EXPECT_NEAR(play()->position().x, (kPlayStart.x + kPlayRest.x) / 2, kPosTol);
    EXPECT_NEAR(play()->position().y, (kPlayStart.y + kPlayRest.y) / 2, kPosTol);
    stepTo(h, kPlayArrives - kFrame);
    EXPECT_LT(play()->position().x, kPlayRest.x - 1);
    stepTo(h, kPlayArrives);
    EXPECT_NEAR(play()->position().x, kPlayRest.x, kPosTol);
    EXPECT_NEAR(play()->position().y, kPlayRest.y, kPosTol);
    stepTo(h, kPlayArrives + 5);
    EXPECT_NEAR(play()->position().x, kPlayRest.x, kPosTol);
    EXPECT_NEAR(play()->position().y, kPlayRest.y, kPosTol);
}

TEST_F(HomeTest, ThePlayButtonPulsesFromSevenTenthsAndWobblesWithASpin) {
    struct Pose {
        double homeTime;
        float scale;
        float rotation;
    };
    // Pulse: 0.7 -> 0.9 -> 1.0, then 0.9 and 1.0 by turns, 0.5 s each. Wobble: to 10, to 0,
    // to -10 (0.5 s each), a 0.5 s pause, a turn of 360 in 0.2 s; the next round tilts the
    // short way from 350 to 10.
    const Pose poses[] = {{0.25, 0.8f, 5.0f},   {1.2, 0.96f, -4.0f},   {1.75, 0.95f, -10.0f},
                          {2.1, 0.98f, 170.0f}, {2.45, 0.91f, 360.0f}, {2.7, 0.94f, 10.0f}};
    for (const Pose& p : poses) {
        stepTo(h, kHomeBuilt + p.homeTime);
        // While Home fades in it is the incoming scene; it ticks all the same.
        const eng::Node* screen = h.director().fading() ? h.director().incomingScene() : h.scene();
        const eng::Node* button = findPicture(*screen, "h_play.png");
        ASSERT_NE(button, nullptr);
        EXPECT_NEAR(button->scale(), p.scale, kPosTol) << "at " << p.homeTime;
        EXPECT_NEAR(button->rotation(), p.rotation, kPosTol) << "at " << p.homeTime;
    }
}

struct PlayTap {
    const char* when;
    double at;  // seconds since launch
};

class PlayExitTest : public HomeTest, public ::testing::WithParamInterface<PlayTap> {};

// Wherever the button is when it is tapped, it spins for 0.2 s, runs to the right for 1.0 s,
// and then the picker fades in over 1.0 s. The pulse and the wobble go on meanwhile.
TEST_P(PlayExitTest, TheExitStartsWhereTheButtonIsAndLeadsToThePicker) {
    const double tapAt = GetParam().at;
    stepTo(h, tapAt);
    const eng::Vec2 from = play()->position();
    h.tap(*play());
    ASSERT_EQ(timesPlayed(h, "m_click.mp3"), 1);
    ASSERT_EQ(timesPlayed(h, "m_play.mp3"), 1);
    ASSERT_EQ(h.sound.played.back().file, "m_play.mp3");

    // The slide-in is stopped: the button holds still while it spins.
    stepTo(h, tapAt + 0.2);
    EXPECT_NEAR(play()->position().x, from.x, kPosTol);
    EXPECT_NEAR(play()->position().y, from.y, kPosTol);
    const float scaleThen = play()->scale();
    stepTo(h, tapAt + 0.3);
    EXPECT_LT(play()->scale(), scaleThen) << "the pulse keeps running";
    stepTo(h, tapAt + 0.7);
    EXPECT_NEAR(play()->position().x, (from.x + kPlayGone.x) / 2, kPosTol);
    EXPECT_NEAR(play()->position().y, (from.y + kPlayGone.y) / 2, kPosTol);

    stepTo(h, tapAt + 1.2 - kFrame);
    EXPECT_EQ(lastStart(h).name, "Home");
    stepTo(h, tapAt + 1.2);
    EXPECT_EQ(lastStart(h).name, "ActivityPicker");
    EXPECT_NEAR(lastStart(h).time, tapAt + 1.2, kTimeTol);
    EXPECT_FLOAT_EQ(lastStart(h).fade, 1.0f);
    stepTo(h, tapAt + 2.2);
    EXPECT_EQ(h.sceneName(), "ActivityPicker");
    // No other screen stops the home tune.
    ASSERT_TRUE(h.sound.music);
    EXPECT_EQ(h.sound.music->file, "m_bg.mp3");
}

INSTANTIATE_TEST_SUITE_P(Home, PlayExitTest,
                         ::testing::Values(PlayTap{"MidEntrance", kHomeBuilt + 3.0},
                                           PlayTap{"AtRest", kPlayArrives + 0.5}),
                         [](const auto& test) { return std::string(test.param.when); });

TEST_F(HomeTest, BackOpensTheDialogWithAnAdvertAndClosesItASecondLater) {
    showHome();
    EXPECT_FALSE(dialogShown());
    const double first = h.now();
    h.director().keyReleased(eng::kKeyBack + 1);
    EXPECT_FALSE(dialogShown()) << "only the back key";
    EXPECT_EQ(timesPlayed(h, "m_click.mp3"), 0);

    h.back();
    EXPECT_TRUE(dialogShown());
    EXPECT_EQ(timesSent(h, "showSlot1"), 1);
    EXPECT_EQ(timesPlayed(h, "m_click.mp3"), 1);

    // Within the second the key is ignored altogether.
    stepTo(h, first + 1.0 - kFrame);
    h.back();
    EXPECT_TRUE(dialogShown());
    EXPECT_EQ(timesPlayed(h, "m_click.mp3"), 1);

    stepTo(h, first + 1.0);
    h.back();
    EXPECT_FALSE(dialogShown());
    EXPECT_EQ(timesSent(h, "showSlot1"), 1) << "closing sends nothing";
    EXPECT_EQ(timesPlayed(h, "m_click.mp3"), 2);
}

TEST_F(HomeTest, TheNoButtonClosesTheDialogButLeavesTheBackKeyGuardAlone) {
    showHome();
    const double first = h.now();
    h.back();
    stepTo(h, first + 0.2);
    h.tap(*node("e_btn_no.png"));
    EXPECT_FALSE(dialogShown());
    EXPECT_EQ(timesPlayed(h, "m_click.mp3"), 2);

    stepTo(h, first + 0.5);
    h.back();
    EXPECT_FALSE(dialogShown()) << "still within a second of the first press";
    EXPECT_EQ(timesSent(h, "showSlot1"), 1);

    stepTo(h, first + 1.0);
    h.back();
    EXPECT_TRUE(dialogShown());
    EXPECT_EQ(timesSent(h, "showSlot1"), 2);
}

TEST_F(HomeTest, TheMenuButtonsStayActiveUnderTheDialog) {
    stepTo(h, kPlayArrives);
    h.back();
    ASSERT_TRUE(dialogShown());

    h.tap(*node("h_rate.png"));
    EXPECT_EQ(h.commands.back(), "rateUs");
    h.tap(*node("h_moreGames.png"));
    EXPECT_EQ(h.commands.back(), "moreGames");
    EXPECT_EQ(timesPlayed(h, "m_click.mp3"), 3);

    // Where the dialog's own buttons are not, play takes the touch through both overlays.
    const auto spot = pointInsideOnly(h.screenBox(*play()), exitButtonBoxes());
    ASSERT_TRUE(spot.has_value());
    h.tap(*spot);
    EXPECT_EQ(timesPlayed(h, "m_play.mp3"), 1);
    EXPECT_TRUE(dialogShown());
    stepTo(h, h.now() + 1.2);
    EXPECT_EQ(lastStart(h).name, "ActivityPicker");
}

TEST_F(HomeTest, TheTilesSendTheirWordsAndYesEndsTheGameWithStatusZero) {
    showHome();
    h.back();
    const std::vector<std::pair<const char*, const char*>> tiles = {{"sh_moreGames1.png", "icon1"},
                                                                    {"sh_moreGames2.png", "icon2"},
                                                                    {"sh_moreGames3.png", "icon3"},
                                                                    {"sh_moreGames4.png", "icon4"}};
    for (const auto& [picture, word] : tiles) {
        h.tap(*node(picture));
        EXPECT_EQ(h.commands.back(), word);
    }
    EXPECT_TRUE(dialogShown());
    EXPECT_FALSE(h.director().ended());
    EXPECT_EQ(timesPlayed(h, "m_click.mp3"), 5);

    h.tap(*node("e_btn_yes.png"));
    EXPECT_EQ(timesPlayed(h, "m_click.mp3"), 6);
    EXPECT_TRUE(h.director().ended());
    EXPECT_EQ(h.director().exitStatus(), 0);
}

TEST_F(HomeTest, TheHiddenDialogTakesNoTouches) {
    stepTo(h, kPlayArrives);
    for (const char* p : kExitPictures) h.tap(*node(p));
    EXPECT_FALSE(h.director().ended());
    for (const char* word : {"icon1", "icon2", "icon3", "icon4"}) EXPECT_EQ(timesSent(h, word), 0);
}

// The toggle would change only its icon, never the sound, so it stays off screen, and so does
// the privacy button.
TEST_F(HomeTest, TheSoundToggleAndPrivacyButtonAreNotOnScreen) {
    showHome();
    for (const char* p : {"h_sound.png", "h_mute.png", "pos_privacyPolicy.png"}) {
        eng::Node* n = node(p);
        ASSERT_NE(n, nullptr);
        EXPECT_FALSE(GameHarness::shown(n)) << p;
        h.tap(centreOf(h.screenBox(*n)));
    }
    EXPECT_TRUE(h.sound.files().empty()) << "no click";
    EXPECT_EQ(h.sound.musicPlayed.size(), 1u) << "only the tune";
    EXPECT_EQ(timesSent(h, "privacyPolicy"), 0);
    EXPECT_EQ(getMusicState(), 1);
}

TEST_F(HomeTest, OneHomeTuneLoopsHoweverOftenHomeComesBack) {
    showHome();
    // The tune is music: one channel, so one tune, which each Home stops and starts again.
    auto checkOneTune = [this](int homes) {
        ASSERT_TRUE(h.sound.music);
        EXPECT_EQ(h.sound.music->file, "m_bg.mp3");
        EXPECT_TRUE(h.sound.music->loop);
        EXPECT_FLOAT_EQ(h.sound.music->volume, 1.0f);
        EXPECT_EQ(h.sound.musicPlayed.size(), static_cast<std::size_t>(homes));
        EXPECT_EQ(h.sound.musicStops, homes);
        EXPECT_TRUE(h.sound.activeLoops().empty()) << "no looped effect";
    };
    checkOneTune(1);

    int homes = 1;
    for (int round = 0; round < 3; ++round) {
        // Through the picker and its back key ...
        stepTo(h, h.now() + 3.5);
        h.tap(*play());
        stepTo(h, h.now() + 2.2);
        ASSERT_EQ(h.sceneName(), "ActivityPicker");
        h.back();
        stepTo(h, h.now() + 1.0);
        ASSERT_EQ(h.sceneName(), "Home");
        checkOneTune(++homes);
        // ... and as an activity's home button does it.
        h.director().replaceScene(Home::createScene(h.director()), 1.0f);
        stepTo(h, h.now() + 1.0);
        checkOneTune(++homes);
    }
}

}  // namespace
