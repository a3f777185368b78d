// A run stopped by INT, TERM or HUP ends as the end of its script does: the whole trace up to
// an exit event that names the signal, and its settings on disk.
#include <signal.h>

#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "tests/e2e/pellavo_process.h"

namespace {

TEST(RunnerSignals, AStoppedRunEndsItsTraceAndSaysWhichSignal) {
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        SCOPED_TRACE(strsignal(signal));
        RunFolder folder;
        // Enough dumps to push the trace through the pipe while the script is still young, then
        // a wait far longer than the test: the signal lands in the middle of the script.
        std::string script = "wait 0.5\n";
        for (int i = 0; i < 20; ++i) script += "dump\nwait 0.1\n";
        script += "wait 100000\n";
        PellavoLaunch launch;
        launch.workDir = folder.path();
        launch.args = {"--headless", "--mute", "--settings", (folder / "settings.xml").string(), "--trace", "-",
                       "--script", folder.write("script.txt", script).string()};
        launch.signalAfterOutput = signal;
        const PellavoRun run = runPellavo(launch);

        EXPECT_EQ(run.killedBy, 0) << "the signal killed it";
        EXPECT_EQ(run.status, 128 + signal) << run.err;
        const auto trace = folder.write("trace.jsonl", run.out);
        const auto events = readTrace(trace);
        ASSERT_FALSE(events.empty());
        EXPECT_EQ(events.back().type, "exit") << events.back().line;
        EXPECT_EQ(events.back().number("code"), 128 + signal);
        // Stopped before the long wait was over.
        EXPECT_LT(events.back().t, 1000);
        EXPECT_NE(fileBytes(folder / "settings.xml").find("desktopMute"), std::string::npos);
    }
}

}  // namespace
