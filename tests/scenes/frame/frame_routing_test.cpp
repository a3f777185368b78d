// Where the completion panel's buttons and the back key lead, in any activity.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/director.h"
#include "engine/scene/sprite.h"
#include "scenes/cleaning/cleaning_hall.h"
#include "scenes/choice/picture_board.h"
#include "tests/scenes/frame/activity_fixture.h"

namespace {

using namespace activity_test;

// The cleaning scene, finished, with the panel settled on screen.
void openPanel(GameHarness& h) {
    open(h, CleaningHall::createScene(h.director(), menuExits()));
    h.advance(0.1);
    activityDone(h);
    finishAndWaitForPanel(h, 0.0);
    ASSERT_TRUE(GameHarness::shown(frame(h)->completePanel));
    h.commands.clear();
    h.sound.played.clear();
}

struct RouteCase {
    std::string button;
    std::string leadsTo;  // empty: the panel stays
    std::string command;  // sent after "showSlot1"; empty: none
};

TEST(PanelRouting, EachButtonLeadsWhereItSays) {
    const std::vector<RouteCase> cases = {
        {"c_home.png", "Home", ""},
        {"c_rate_us.png", "", "rateUs"},
        {"c_play_again.png", "CleaningHall", ""},
        {"c_next.png", "ActivityPicker", ""},
        {"c_more_games.png", "", "moreGames"},
    };
    for (const RouteCase& c : cases) {
        SCOPED_TRACE(c.button);
        GameHarness h(unbooted());
        openPanel(h);
        eng::Scene* activity = h.scene();
        ASSERT_GT(runningUnder(*activity), 0u);  // the finish button still wiggles

        std::vector<std::string> sent = {"showSlot1"};
        if (!c.command.empty()) sent.push_back(c.command);
        h.tap(*h.nodeWithPicture(c.button));
        EXPECT_TRUE(startsWith(h.commands, sent));
        EXPECT_TRUE(startsWith(h.sound.files(), {"m_click.mp3"}));

        if (c.leadsTo.empty()) {
            // The panel stays and answers again, with another interstitial.
            EXPECT_EQ(h.sceneStarts.size(), 1u);
            h.advance(1.0);
            EXPECT_EQ(h.scene(), activity);
            EXPECT_TRUE(GameHarness::shown(frame(h)->completePanel));
            EXPECT_EQ(frame(h)->completePanel->position(), (eng::Vec2{548, 320}));
            EXPECT_EQ(h.commands, sent);
            EXPECT_EQ(h.sound.files(), std::vector<std::string>{"m_click.mp3"});
            h.tap(*h.nodeWithPicture(c.button));
            const std::vector<std::string> once = sent;
            sent.insert(sent.end(), once.begin(), once.end());
            EXPECT_EQ(h.commands, sent);
            continue;
        }
        ASSERT_EQ(h.sceneStarts.size(), 2u);
        EXPECT_EQ(h.sceneStarts.back().name, c.leadsTo);
        EXPECT_FLOAT_EQ(h.sceneStarts.back().fade, 1.0f);
        // Everything of the activity stopped before the fade began.
        EXPECT_EQ(runningUnder(*activity), 0u);
        h.advance(1.05);
        EXPECT_EQ(h.sceneName(), c.leadsTo);
    }
}

TEST(PanelRouting, TheHiddenPanelCannotBePressed) {
    GameHarness h(unbooted());
    open(h, CleaningHall::createScene(h.director(), menuExits()));
    h.advance(0.1);
    // Even brought to where it will settle, the hidden panel ignores every touch.
    eng::Sprite* panel = frame(h)->completePanel;
    panel->setPosition({548, 320});
    const char* buttons[] = {"c_home.png", "c_rate_us.png", "c_play_again.png", "c_next.png", "c_more_games.png"};
    for (const char* b : buttons) h.tap(*h.nodeWithPicture(b));
    h.advance(0.1);
    EXPECT_EQ(h.commands, std::vector<std::string>{"cacheSlot1"});
    EXPECT_TRUE(h.sound.played.empty());
    EXPECT_EQ(h.sceneStarts.size(), 1u);

    // Shown, the same tap leads home.
    panel->setVisible(true);
    h.tap(*h.nodeWithPicture("c_home.png"));
    ASSERT_EQ(h.sceneStarts.size(), 2u);
    EXPECT_EQ(h.sceneStarts.back().name, "Home");
}

// From every state of an activity the back key goes home at once.
TEST(BackKey, LeadsHomeFromPlayingFinishingAndThePanel) {
    struct StateCase {
        std::string state;
        bool finish;
        double after;  // seconds after the finish tap
    };
    const std::vector<StateCase> states = {
        {"playing", false, 0.0},
        {"finishing, before the panel", true, 1.0},
        {"panel shown", true, 6.0},
    };
    for (const StateCase& s : states) {
        SCOPED_TRACE(s.state);
        GameHarness h(unbooted());
        open(h, PictureBoard::createScene(h.director(), menuExits()));
        h.advance(0.1);
        if (s.finish) {
            activityDone(h);
            h.tap(*frame(h)->finishButton);
            h.advance(s.after);
        }
        h.commands.clear();
        h.sound.played.clear();

        h.back();
        ASSERT_EQ(h.sceneStarts.size(), 2u);
        EXPECT_EQ(h.sceneStarts.back().name, "Home");
        EXPECT_FLOAT_EQ(h.sceneStarts.back().fade, 1.0f);
        EXPECT_TRUE(startsWith(h.commands, {"showSlot1"}));
        EXPECT_TRUE(startsWith(h.sound.files(), {"m_click.mp3"}));
        h.advance(1.05);
        EXPECT_EQ(h.sceneName(), "Home");
    }
}

TEST(BackKey, IsGuardedWhileTheFadeRuns) {
    GameHarness h(unbooted());
    open(h, PictureBoard::createScene(h.director(), menuExits()));
    h.advance(0.1);
    ActivityFrame* activity = activityLayer(h);
    h.back();
    h.advance(0.5);
    h.back();
    // Even if a press reached the scene during the fade, it would be ignored.
    activity->onKeyReleased(eng::kKeyBack);
    EXPECT_EQ(h.sceneStarts.size(), 2u);
    EXPECT_EQ(played(h, "m_click.mp3"), 1);
    int ads = 0;
    for (const auto& c : h.commands) ads += c == "showSlot1";
    EXPECT_EQ(ads, 1);
}

// Back during the half second before the picture board's ending: the ending never sounds
// over the fade.
TEST(BackKey, StopsAPendingEndingBeforeTheFade) {
    GameHarness h(unbooted());
    open(h, PictureBoard::createScene(h.director(), menuExits()));
    h.advance(0.1);
    activityDone(h);
    h.tap(*frame(h)->finishButton);
    h.advance(0.2);
    h.back();
    h.advance(1.5);
    EXPECT_EQ(played(h, "m_scene_done.mp3"), 0);
    EXPECT_EQ(h.sceneName(), "Home");
}

TEST(BackKey, OtherKeysDoNothing) {
    GameHarness h(unbooted());
    open(h, PictureBoard::createScene(h.director(), menuExits()));
    h.advance(0.1);
    h.director().keyReleased(4);
    h.advance(0.1);
    EXPECT_EQ(h.sceneStarts.size(), 1u);
    EXPECT_EQ(h.commands, std::vector<std::string>{"cacheSlot1"});
    EXPECT_TRUE(h.sound.played.empty());
}

}  // namespace
