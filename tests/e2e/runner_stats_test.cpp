// pellavo --stats: what the frames of a run cost, told at its end.

#include <string>

#include <gtest/gtest.h>

#include "tests/e2e/pellavo_process.h"

namespace {

// Two seconds of play are 120 frames; the report names them and each figure it promises.
TEST(RunnerStats, TellsTheFramesAndTheirCostsAtTheEnd) {
    RunFolder folder;
    PellavoLaunch launch;
    launch.workDir = folder.path();
    launch.args = {"--headless", "--stats", "--settings", (folder / "settings.xml").string(), "--script",
                   folder.write("s.txt", "wait 2\ntap 548 370\nwait 0.5\n").string()};
    const PellavoRun run = runPellavo(launch);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.err.find("frames: 150 stepped, 0 drawn"), std::string::npos) << run.err;
    for (const char* figure : {"update  median", "p99", "max", "draw    median", "allocations:", "a frame"})
        EXPECT_NE(run.err.find(figure), std::string::npos) << figure << " in\n" << run.err;
    EXPECT_EQ(run.out, "");
}

}  // namespace
