// Screenshots of the real pellavo program, headless and in a window under Xvfb: the size asked
// for, and a picture of a game screen rather than a blank one.

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "engine/backend/sdl/image_stats.h"
#include "tests/e2e/pellavo_process.h"

namespace {

namespace fs = std::filesystem;

// A blank or flat frame has one or two colours; a screen of the game has the many colours of
// its drawn pictures.
void expectAGameScreen(const fs::path& png, unsigned width, unsigned height) {
    const auto size = pngSize(png);
    ASSERT_TRUE(size) << png << " is not a PNG";
    EXPECT_EQ(size->width, width);
    EXPECT_EQ(size->height, height);
    const auto stats = eng::sdl::readImageStats(png);
    ASSERT_TRUE(stats);
    EXPECT_GT(stats->distinctColours, 20u);
    EXPECT_GT(stats->litFraction, 0.9) << "most of the screen is drawn";
}

TEST(RunnerScreenshot, HeadlessAtTheSizeAskedFor) {
    RunFolder folder;
    const PellavoRun run = runScript(folder, "wait 0.5\nscreenshot splash.png\nwait 3\nscreenshot home.png\n",
                                     {"--size", "548x320"});
    ASSERT_EQ(run.status, 0) << run.err;
    expectAGameScreen(folder / "splash.png", 548, 320);
    expectAGameScreen(folder / "home.png", 548, 320);
    EXPECT_NE(fileBytes(folder / "splash.png"), fileBytes(folder / "home.png"));
}

// Halfway through the fade the old scene is half covered by black: darker than before and after.
TEST(RunnerScreenshot, TheFadeIsInThePicture) {
    RunFolder folder;
    // The fade to Home runs from 1.0 s to 2.2 s; at 1.3 s the splash is half dark.
    ASSERT_EQ(runScript(folder, "wait 0.5\nscreenshot before.png\nwait 0.8\nscreenshot fading.png\n").status, 0);
    const auto before = eng::sdl::readImageStats(folder / "before.png");
    const auto fading = eng::sdl::readImageStats(folder / "fading.png");
    ASSERT_TRUE(before && fading);
    // Black at half opacity over the splash.
    EXPECT_NEAR(fading->meanBrightness, before->meanBrightness / 2, before->meanBrightness * 0.1);
}

// A real window on a virtual X display: the program opens it (its log says so), plays in it,
// and the screenshot is read back from the window's own renderer.
TEST(RunnerWindow, OpensARealWindowUnderXvfb) {
    if (!haveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
    RunFolder folder;
    PellavoLaunch launch = windowedScript(folder, "wait 1.5\nscreenshot window.png\nquit\n");
    launch.wrapper = xvfbRun();
    const PellavoRun run = runPellavo(launch);
    ASSERT_EQ(run.status, 0) << run.err;

    const auto events = readTrace(folder / "trace.jsonl");
    bool window = false;
    for (const auto& e : ofType(events, "log"))
        if (e.text("tag") == "runner" && e.text("text").rfind("window 1096x640", 0) == 0) window = true;
    EXPECT_TRUE(window) << run.err << fileBytes(folder / "trace.jsonl");
    EXPECT_EQ(ofType(events, "scene").size(), 2u);
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back().line, R"({"t":1.500,"type":"exit","code":0})");
    expectAGameScreen(folder / "window.png", 1096, 640);
}

// A display that cannot be reached: the run says so and plays headless instead.
TEST(RunnerWindow, WithoutAReachableDisplayItPlaysHeadless) {
    RunFolder folder;
    PellavoLaunch launch = windowedScript(folder, "wait 1.5\nscreenshot shot.png\n");
    launch.env = {{"DISPLAY", ":4711"}, {"WAYLAND_DISPLAY", ""}};
    const PellavoRun run = runPellavo(launch);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.err.find("playing headless"), std::string::npos) << run.err;
    EXPECT_EQ(ofType(readTrace(folder / "trace.jsonl"), "scene").size(), 2u);
    expectAGameScreen(folder / "shot.png", 1096, 640);
}

}  // namespace
