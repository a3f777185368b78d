/*
 * Checks the start of the app through the harness: the start hook, the view, the music flag, and
 * the splash giving way to Home. The harness records log entries and scene starts, and advance
 * moves its clock, so the tests can check times to the frame. A scene start is recorded when the
 * change begins, while sceneName changes only when the fade is over.
 */
#include <gtest/gtest.h>

#include "app/game_app.h"
#include "bridge/music_state.h"
#include "app/start_hook.h"
#include "engine/scene/director.h"
#include "scenes/menu/splash.h"
#include "tests/harness/game_harness.h"

namespace {

TEST(StartupTest, TheStartHookLogsOnceAndLaunchSetsUpTheViewAndTheSplash) {
    GameHarness h;
    // The game's own log holds one line; the engine's lines (a fresh settings file) differ in tag.
    std::vector<eng::RecordingLog::Entry> game;
    for (const auto& e : h.log.entries)
        if (e.tag != "engine" && e.tag != "settings") game.push_back(e);
    ASSERT_EQ(game.size(), 1u);
    EXPECT_EQ(game[0].priority, eng::LogPriority::Debug);
    EXPECT_EQ(game[0].tag, "main");
    EXPECT_EQ(game[0].text, "pellavo_android_app_init");

    EXPECT_EQ(h.director().designSize(), (eng::Size{1096, 640}));
    EXPECT_NEAR(h.director().frameInterval(), 1.0 / 60.0, 1e-12);
    EXPECT_EQ(h.sceneName(), "Splash");
    ASSERT_EQ(h.sceneStarts.size(), 1u);
    EXPECT_EQ(h.sceneStarts[0].fade, -1.0f);
    EXPECT_EQ(getMusicState(), 1);
}

TEST(StartupTest, ASecondStartHookReplacesTheAppAndResetsTheSoundFlag) {
    GameHarness h;
    GameApp* first = currentGameApp();
    // Any value but 1 would do: the 1 read after the second hook can then come only from the hook.
    setMusicState(7);
    EXPECT_EQ(getMusicState(), 7);
    pellavo_android_app_init(nullptr);
    EXPECT_NE(currentGameApp(), first);
    EXPECT_EQ(getMusicState(), 1);
}

TEST(StartupTest, BackgroundFreezesTheSceneAndForegroundGoesOnWhereItWas) {
    GameHarness h;
    // Set to 0, so a return to the foreground that reset the flag to 1 would show.
    setMusicState(0);
    h.advance(0.5);
    h.background();
    // Far longer than the splash lasts; a scene still running in the background would have moved
    // on to Home.
    h.advance(10);
    EXPECT_EQ(h.sceneName(), "Splash");
    EXPECT_EQ(h.sceneStarts.size(), 1u);
    h.foreground();
    EXPECT_EQ(getMusicState(), 0);
    h.advance(0.5);
    ASSERT_EQ(h.sceneStarts.size(), 2u);
    EXPECT_EQ(h.sceneStarts[1].name, "Home");
    EXPECT_NEAR(h.sceneStarts[1].time, 11.0, 1e-9);  // 1.0 s of running time, 10 s frozen
    // The flag is reached through free functions, not through the harness, so it is put back for
    // the tests that follow.
    setMusicState(1);
}

TEST(SplashTest, ShowsTheSplashForASecondThenFadesToHomeInTwelveTenths) {
    GameHarness h;
    eng::Node* splash = h.nodeWithPicture("splash.jpg");
    ASSERT_NE(splash, nullptr);
    // The middle of the 1096 x 640 design size.
    EXPECT_EQ(splash->position(), (eng::Vec2{548, 320}));
    EXPECT_EQ(splash->z(), 1);

    // One frame short of the second nothing may have started; the next frame must start the
    // change. The same pair of steps below brackets the end of the 1.2 s fade.
    h.advance(1.0 - GameHarness::kFrame);
    EXPECT_EQ(h.sceneStarts.size(), 1u);
    h.advance(GameHarness::kFrame);
    ASSERT_EQ(h.sceneStarts.size(), 2u);
    EXPECT_EQ(h.sceneStarts[1].name, "Home");
    EXPECT_NEAR(h.sceneStarts[1].time, 1.0, 1e-9);
    EXPECT_FLOAT_EQ(h.sceneStarts[1].fade, 1.2f);
    h.advance(1.2 - GameHarness::kFrame);
    EXPECT_EQ(h.sceneName(), "Splash");
    h.advance(GameHarness::kFrame);
    EXPECT_EQ(h.sceneName(), "Home");
}

TEST(SplashTest, TouchesAndTheBackKeyChangeNothing) {
    GameHarness h;
    h.advance(0.3);
    h.tap({548, 320});
    h.back();
    h.drag({100, 100}, {900, 500}, 0.3);
    h.back();
    h.advance(0.3);  // 0.9 s: still the splash, and nothing was heard or sent
    EXPECT_EQ(h.sceneStarts.size(), 1u);
    EXPECT_TRUE(h.commands.empty());
    EXPECT_TRUE(h.sound.played.empty());
    // This completes the second. A start at exactly 1.0 shows that the input neither hurried the
    // splash nor held it back.
    h.advance(0.1);
    ASSERT_EQ(h.sceneStarts.size(), 2u);
    EXPECT_NEAR(h.sceneStarts[1].time, 1.0, 1e-9);
}

}  // namespace
