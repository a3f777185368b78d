// The five activity scenes share one frame; this table is where they differ.
#include <gtest/gtest.h>

#include <algorithm>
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
#include "tests/scenes/frame/activity_fixture.h"

namespace {

using namespace activity_test;

struct SceneCase {
    std::string name;
    std::unique_ptr<eng::Scene> (*create)(eng::Director& director, const ActivityExits& exits);
    std::vector<eng::Vec2> finishAt;
    int pressedUpperCase;  // finish buttons whose pressed picture is "h_home.PNG"
    std::vector<eng::Vec2> sparkles;
    bool panelSendsAd;
};

const std::vector<SceneCase> kScenes = {
    {"TicketDesk", &TicketDesk::createScene, {{1010, 560}}, 0, {{548, 320}}, false},
    {"PictureBoard", &PictureBoard::createScene, {{998, 540}}, 0, {{388, 420}, {828, 420}, {548, 320}}, true},
    {"CleaningHall", &CleaningHall::createScene, {{998, 530}}, 0, {{968, 190}}, true},
    {"TorchRepair", &TorchRepair::createScene, {{998, 530}}, 0, {{723, 352}}, true},
    {"SnackCounter", &SnackCounter::createScene, {{998, 540}, {998, 540}, {998, 540}}, 2, {{548, 320}}, true},
};

// A new activity needs its row here: where its frame differs is not something to guess.
TEST(FrameDifferences, EveryActivityOfTheTableHasItsRow) {
    for (const ActivityDef& activity : activities()) {
        EXPECT_TRUE(std::any_of(kScenes.begin(), kScenes.end(),
                                [&](const SceneCase& c) { return c.name == activity.sceneName; }))
            << activity.sceneName;
    }
}

TEST(FrameDifferences, EachSceneBuildsItsFrameAndRoutesItsPanel) {
    for (const SceneCase& c : kScenes) {
        SCOPED_TRACE(c.name);
        GameHarness h(unbooted());
        open(h, c.create(h.director(), menuExits()));
        ASSERT_EQ(h.sceneName(), c.name);
        EXPECT_EQ(h.commands, std::vector<std::string>{"cacheSlot1"});

        // Before anything has moved: the finish buttons wait hidden at their place.
        const auto finish = buttonsWithPicture(h, "h_home.png");
        ASSERT_EQ(finish.size(), c.finishAt.size());
        for (std::size_t i = 0; i < finish.size(); ++i) {
            EXPECT_EQ(finish[i]->position(), c.finishAt[i]) << "finish button " << i + 1;
            EXPECT_FALSE(GameHarness::shown(finish[i]));
        }
        EXPECT_EQ(static_cast<int>(h.nodesWithPicture("h_home.PNG").size()), c.pressedUpperCase);

        const auto sparkles = emitters(h, "p_done.plist");
        ASSERT_EQ(sparkles.size(), c.sparkles.size());
        for (std::size_t i = 0; i < sparkles.size(); ++i) {
            EXPECT_EQ(sparkles[i]->position(), c.sparkles[i]) << "emitter " << i + 1;
            EXPECT_FALSE(sparkles[i]->emitting());
        }
        const auto confetti = emitters(h, "p_final_scene.plist");
        ASSERT_EQ(confetti.size(), 1u);
        EXPECT_EQ(confetti[0]->position(), (eng::Vec2{548, 570}));
        EXPECT_FALSE(confetti[0]->emitting());

        // The wiggle: 10 points to the right in 0.3 s and back.
        h.advance(0.3);
        EXPECT_NEAR(finish[0]->position().x, c.finishAt[0].x + 10, 0.01);
        h.advance(0.3);
        EXPECT_NEAR(finish[0]->position().x, c.finishAt[0].x, 0.01);

        // The ending brings the panel down; rate us keeps it, play again builds the scene anew.
        const FrameView f = frame(h);
        startEnding(f->completePanel, f->finalParticles);
        h.advance(5.3);
        ASSERT_TRUE(GameHarness::shown(f->completePanel));
        h.commands.clear();
        h.tap(*h.nodeWithPicture("c_rate_us.png"));
        std::vector<std::string> rate = {"rateUs"};
        if (c.panelSendsAd) rate.insert(rate.begin(), "showSlot1");
        EXPECT_EQ(h.commands, rate);
        EXPECT_EQ(h.sceneStarts.size(), 1u);

        h.commands.clear();
        h.tap(*h.nodeWithPicture("c_play_again.png"));
        // The fresh scene asks for its own interstitial as it is built.
        std::vector<std::string> again = {"cacheSlot1"};
        if (c.panelSendsAd) again.insert(again.begin(), "showSlot1");
        EXPECT_EQ(h.commands, again);
        ASSERT_EQ(h.sceneStarts.size(), 2u);
        EXPECT_EQ(h.sceneStarts.back().name, c.name);
        EXPECT_FLOAT_EQ(h.sceneStarts.back().fade, 1.0f);
        h.advance(1.1);
        ASSERT_EQ(h.sceneName(), c.name);

        // In the fresh scene the back key leads home at once, with an interstitial; every
        // activity listens for it, the snack counter too.
        h.commands.clear();
        h.back();
        ASSERT_EQ(h.sceneStarts.size(), 3u);
        EXPECT_EQ(h.sceneStarts.back().name, "Home");
        EXPECT_FLOAT_EQ(h.sceneStarts.back().fade, 1.0f);
        EXPECT_TRUE(startsWith(h.commands, {"showSlot1"}));

        // A second press while the fade runs is ignored: no second click, advert or fade.
        const std::size_t soundsAtFirst = h.sound.played.size();
        const std::vector<std::string> commandsAtFirst = h.commands;
        h.advance(0.5);
        h.back();
        EXPECT_EQ(h.sceneStarts.size(), 3u);
        EXPECT_EQ(h.sound.played.size(), soundsAtFirst);
        EXPECT_EQ(h.commands, commandsAtFirst);
        h.advance(0.6);
        EXPECT_EQ(h.sceneName(), "Home");
    }
}

// The four scenes that end with the frame's own finish tap (the snack counter's three taps
// belong to its sub-games).
struct FinishCase {
    std::string name;
    std::unique_ptr<eng::Scene> (*create)(eng::Director& director, const ActivityExits& exits);
    std::vector<std::string> tapSounds;
    std::vector<std::string> tapCommands;
    std::vector<std::string> lateCommands;  // 0.5 s after the tap
    bool late;                              // the panel sequence starts 0.5 s after the tap
    bool confettiAtTap;
    bool hiddenAtTap;
};

const std::vector<FinishCase> kFinishes = {
    {"TicketDesk", &TicketDesk::createScene, {"m_click.mp3"}, {"showSlot1"}, {}, false, false, true},
    {"PictureBoard", &PictureBoard::createScene, {"m_done.mp3"}, {"showSlot3"}, {}, true, true, false},
    {"CleaningHall", &CleaningHall::createScene, {"m_click.mp3", "m_done.mp3"}, {"showSlot3"}, {}, false, false, true},
    {"TorchRepair", &TorchRepair::createScene, {"m_click.mp3", "m_done.mp3"}, {}, {"showSlot3"}, true, true, true},
};

TEST(FrameDifferences, EachSceneEndsWithItsFinishTap) {
    for (const FinishCase& c : kFinishes) {
        SCOPED_TRACE(c.name);
        GameHarness h(unbooted());
        open(h, c.create(h.director(), menuExits()));
        h.advance(0.1);
        activityDone(h);
        const FrameView f = frame(h);
        const std::size_t soundsBefore = h.sound.played.size();
        h.commands.clear();

        h.tap(*f->finishButton);
        EXPECT_EQ(soundsSince(h, soundsBefore), c.tapSounds);
        EXPECT_EQ(h.commands, c.tapCommands);
        EXPECT_EQ(f->finalParticles->emitting(), c.confettiAtTap);
        EXPECT_EQ(GameHarness::shown(f->finishButton), !c.hiddenAtTap);

        // The panel sequence: "m_scene_done.mp3" and the confetti, at once or half a second late.
        std::vector<std::string> withPanel = c.tapSounds;
        withPanel.push_back("m_scene_done.mp3");
        h.advance(0.45);
        EXPECT_EQ(soundsSince(h, soundsBefore), c.late ? c.tapSounds : withPanel);
        h.advance(0.1);
        EXPECT_EQ(soundsSince(h, soundsBefore), withPanel);
        std::vector<std::string> allCommands = c.tapCommands;
        allCommands.insert(allCommands.end(), c.lateCommands.begin(), c.lateCommands.end());
        EXPECT_EQ(h.commands, allCommands);
        EXPECT_FALSE(GameHarness::shown(f->finishButton));
        EXPECT_TRUE(f->finalParticles->emitting());

        // The panel comes 3.0 s after its sequence began and settles 2.2 s later.
        const double start = c.late ? 0.5 : 0.0;
        h.advance(start + 2.9 - 0.55);
        EXPECT_FALSE(GameHarness::shown(f->completePanel));
        h.advance(0.2);
        EXPECT_TRUE(GameHarness::shown(f->completePanel));
        EXPECT_FALSE(f->finalParticles->emitting());
        h.advance(2.2);
        EXPECT_EQ(f->completePanel->position(), (eng::Vec2{548, 320}));
    }
}

}  // namespace
