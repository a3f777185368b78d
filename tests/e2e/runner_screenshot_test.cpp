// Screenshots of the real pellavo program, headless and in a window under Xvfb: the size asked
// for, and a picture of a game screen rather than a blank one.

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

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

// The picture keeps its shape on a frame of any other shape: Home at 844 x 390 (a phone held
// sideways) and 390 x 844 (upright) is the same picture as at its own size, scaled into the
// middle, with the curtain's deep red in the margins; --stretch fills the frame with it.
struct FrameShapeCase {
    const char* name;
    std::vector<std::string> options;
    int width, height;
    int left, top, pictureWidth, pictureHeight;  // where the picture is
};

int channelGap(std::uint32_t a, std::uint32_t b) {
    int most = 0;
    for (int shift : {0, 8, 16})
        most = std::max(most, std::abs(static_cast<int>((a >> shift) & 0xff) - static_cast<int>((b >> shift) & 0xff)));
    return most;
}

void expectThePictureInItsPlace(const eng::sdl::ImagePixels& own, const eng::sdl::ImagePixels& shot, const FrameShapeCase& c) {
    ASSERT_EQ(shot.width, c.width);
    ASSERT_EQ(shot.height, c.height);
    // A grid of design points: the pixel under each must be the reference's at that point.
    int samples = 0, alike = 0;
    for (int gy = 1; gy < 20; ++gy)
        for (int gx = 1; gx < 20; ++gx) {
            const double fx = gx / 20.0, fy = gy / 20.0;
            const std::uint32_t want = own.at(static_cast<int>(fx * own.width), static_cast<int>(fy * own.height));
            const std::uint32_t got = shot.at(c.left + static_cast<int>(fx * c.pictureWidth), c.top + static_cast<int>(fy * c.pictureHeight));
            ++samples;
            alike += channelGap(want, got) < 48;
        }
    EXPECT_GT(alike, samples * 9 / 10) << alike << " of " << samples << " alike";
    // The margins: curtain red, never black.
    const bool sideways = c.pictureWidth < c.width;
    for (int i = 0; i < 40; ++i) {
        const int along = (sideways ? c.height : c.width) * (2 * i + 1) / 80;
        for (const bool before : {true, false}) {
            const int margin = sideways ? (before ? c.left : c.width - c.left - c.pictureWidth)
                                        : (before ? c.top : c.height - c.top - c.pictureHeight);
            if (margin <= 0) continue;
            const int across = before ? margin / 2 : (sideways ? c.left + c.pictureWidth : c.top + c.pictureHeight) + margin / 2;
            const std::uint32_t p = sideways ? shot.at(across, along) : shot.at(along, across);
            const int r = (p >> 16) & 0xff, g = (p >> 8) & 0xff, b = p & 0xff;
            EXPECT_GT(r, 20) << "x/y " << across << " " << along;
            EXPECT_GT(r, g + 10);
            EXPECT_GT(r, b + 5);
        }
    }
}

TEST(RunnerScreenshot, TheFrameKeepsThePicturesShapeUnlessStretched) {
    const FrameShapeCase cases[] = {
        {"a phone held sideways", {"--size", "844x390"}, 844, 390, 88, 0, 668, 390},
        {"a phone held upright", {"--size", "390x844"}, 390, 844, 0, 308, 390, 228},
        {"stretched", {"--size", "844x390", "--stretch"}, 844, 390, 0, 0, 844, 390},
    };
    const std::string script = "wait 4\nscreenshot home.png\n";
    RunFolder own;
    ASSERT_EQ(runScript(own, script).status, 0);
    const auto reference = eng::sdl::readPixels(own / "home.png");
    ASSERT_TRUE(reference);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RunFolder folder;
        const PellavoRun run = runScript(folder, script, c.options);
        ASSERT_EQ(run.status, 0) << run.err;
        const auto shot = eng::sdl::readPixels(folder / "home.png");
        ASSERT_TRUE(shot);
        expectThePictureInItsPlace(*reference, *shot, c);
    }
    // A real window of another shape draws the same way, and its screenshot shows the curtains.
    if (!haveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
    RunFolder folder;
    PellavoLaunch launch = windowedScript(folder, "wait 4\nscreenshot home.png\nquit\n");
    launch.args.insert(launch.args.end(), {"--size", "844x390"});
    launch.wrapper = xvfbRun();
    const PellavoRun run = runPellavo(launch);
    ASSERT_EQ(run.status, 0) << run.err;
    const auto shot = eng::sdl::readPixels(folder / "home.png");
    ASSERT_TRUE(shot);
    expectThePictureInItsPlace(*reference, *shot, cases[0]);
}

}  // namespace
