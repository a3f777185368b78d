// The grown-up gate in a real window under Xvfb: a child's tap on "rate" brings it up over the
// game, and the cross takes it away again with no browser opened.
#include <string>

#include <gtest/gtest.h>

#include "engine/backend/sdl/image_stats.h"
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

}  // namespace
