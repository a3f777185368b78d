// The grown-up gate in a real window under Xvfb: a child's tap on "rate" brings it up over the
// game, and the cross takes it away again with no browser opened.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/backend/sdl/image_stats.h"
#include "host/grown_up_gate.h"
#include "tests/e2e/json_reader.h"
#include "tests/e2e/pellavo_process.h"

namespace {

TEST(RunnerWindow, TheGateComesUpBeforeALinkAndTheCrossTakesItAway) {
    if (!haveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
    RunFolder folder;
    // Home is up at 3.5 s; its rate button is at (968, 90); the gate's cross at (808, 470).
    const std::string script = "wait 3.5\nscreenshot home.png\ntap 968 90\nwait 1\nscreenshot gate.png\n"
                               "tap 808 470\nwait 0.5\nscreenshot back.png\nquit\n";
    PellavoLaunch launch = windowedScript(folder, script);
    launch.wrapper = xvfbRun();
    const PellavoRun run = runPellavo(launch);
    ASSERT_EQ(run.status, 0) << run.err;

    const auto events = readTrace(folder / "trace.jsonl");
    std::string gate;
    for (const auto& e : ofType(events, "gate")) gate += e.text("event") + " ";
    EXPECT_EQ(gate, "shown cancelled ");
    ASSERT_EQ(ofType(events, "link").size(), 1u);
    EXPECT_EQ(ofType(events, "link")[0].text("url"), "market://details?id=com.quorrin.pellavo");
    // The clock stood still under the gate: the second of waiting there did not count.
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back().line, R"({"t":4.000,"type":"exit","code":0})");

    const auto home = eng::sdl::readImageStats(folder / "home.png");
    const auto gated = eng::sdl::readImageStats(folder / "gate.png");
    const auto back = eng::sdl::readImageStats(folder / "back.png");
    ASSERT_TRUE(home && gated && back);
    // The gate's panel is bright over a dimmed game; without it the game looks as before.
    EXPECT_NE(gated->meanBrightness, home->meanBrightness);
    EXPECT_NEAR(back->meanBrightness, home->meanBrightness, 8.0);
}

// The pixels of `rect` (design points, origin bottom-left) in a screenshot of the whole design
// area that are within `slack` of `colour` on each channel.
int pixelsOf(const eng::sdl::ImagePixels& shot, eng::Rect rect, std::uint32_t colour, int slack = 24) {
    const float sx = static_cast<float>(shot.width) / 1096, sy = static_cast<float>(shot.height) / 640;
    int count = 0;
    for (int y = static_cast<int>((640 - rect.origin.y - rect.size.height) * sy); y < static_cast<int>((640 - rect.origin.y) * sy); ++y)
        for (int x = static_cast<int>(rect.origin.x * sx); x < static_cast<int>((rect.origin.x + rect.size.width) * sx); ++x) {
            const std::uint32_t p = shot.at(x, y);
            bool near = true;
            for (int shift : {16, 8, 0})
                near = near && std::abs(static_cast<int>((p >> shift) & 0xFF) - static_cast<int>((colour >> shift) & 0xFF)) <= slack;
            count += near;
        }
    return count;
}

TEST(RunnerWindow, WithADamagedFontTheGateStillShowsItsSumAndNumbersAndReportsTheFontOnce) {
    if (!haveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
    RunFolder folder;
    const std::filesystem::path assets = folder / "assets";
    std::filesystem::create_directories(assets);
    for (const auto& entry : std::filesystem::directory_iterator(PELLAVO_ASSETS_DIR))
        if (entry.path().filename() != "f_MarkerFelt.ttf") std::filesystem::create_symlink(entry.path(), assets / entry.path().filename());
    std::ofstream(assets / "f_MarkerFelt.ttf") << "no font at all, only these words";
    // Two gates one after the other: the damage is reported the first time only.
    const std::string script = "wait 3.5\ntap 968 90\nwait 1\nscreenshot gate.png\ntap 808 470\nwait 0.5\n"
                               "tap 968 90\nwait 0.5\ntap 808 470\nquit\n";
    PellavoLaunch launch = windowedScript(folder, script);
    launch.wrapper = xvfbRun();
    launch.args.insert(launch.args.end(), {"--assets", assets.string()});
    const PellavoRun run = runPellavo(launch);
    ASSERT_EQ(run.status, 0) << run.err;

    const auto events = readTrace(folder / "trace.jsonl");
    const auto missing = ofType(events, "missing-asset");
    ASSERT_EQ(missing.size(), 1u) << run.err;
    EXPECT_EQ(missing[0].text("file"), "f_MarkerFelt.ttf");
    std::string gate;
    for (const auto& e : ofType(events, "gate")) gate += e.text("event") + " ";
    EXPECT_EQ(gate, "shown cancelled shown cancelled ");

    const auto shot = eng::sdl::readPixels(folder / "gate.png");
    ASSERT_TRUE(shot);
    // The sum in the panel's ink, the numbers in white on their buttons, the cross on its own.
    constexpr std::uint32_t kInk = 0x283246, kWhite = 0xFFFFFF;
    EXPECT_GT(pixelsOf(*shot, eng::Rect{{348, 340}, {400, 70}}, kInk), 400);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE("answer " + std::to_string(i));
        EXPECT_GT(pixelsOf(*shot, GrownUpGate::choiceBox(i), kWhite), 150);
    }
    EXPECT_GT(pixelsOf(*shot, GrownUpGate::cancelBox(), kWhite), 50);
}

}  // namespace
