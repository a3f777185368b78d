// A run stopped by INT, TERM or HUP ends as the end of its script does: the whole trace up to
// an exit event that names the signal, and its settings on disk.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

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

// A script read from a pipe whose writer never finishes: a signal ends the wait for its next
// line at once. The test's writes block until the program has read past a pipe's worth, so
// the signal comes while it reads.
TEST(RunnerSignals, ARunWaitingForItsScriptsLinesEndsAtASignal) {
    RunFolder folder;
    const auto pipe = folder / "script.fifo";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    PellavoLaunch launch;
    launch.workDir = folder.path();
    launch.input = pipe;
    launch.args = {"--headless", "--settings", (folder / "settings.xml").string(), "--trace", "-", "--script", "-"};
    bool read = false;
    bool endedWhileOpen = false;
    launch.whileRunning = [&](pid_t pid) {
        const int process = static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
        const int writer = ::open(pipe.c_str(), O_WRONLY | O_CLOEXEC);
        if (writer < 0) return;
        const std::string lines(1 << 17, '\n');  // twice what a pipe holds
        read = ::write(writer, lines.data(), lines.size()) == static_cast<ssize_t>(lines.size());
        ::kill(pid, SIGTERM);
        // The pipe stays open until the program is gone (or long past the moment it should
        // be): an end of the file would end its wait as well.
        pollfd gone{process, POLLIN, 0};
        endedWhileOpen = process >= 0 && ::poll(&gone, 1, 60'000) == 1;
        ::close(writer);
        if (process >= 0) ::close(process);
    };
    const PellavoRun run = runPellavo(launch);
    ASSERT_TRUE(read);
    EXPECT_TRUE(endedWhileOpen) << "it waited for the script's end";
    EXPECT_TRUE(run.killedBy == SIGTERM || run.status == 128 + SIGTERM) << run.status << " " << run.err;
    EXPECT_EQ(run.out.find("\"type\":\"exit\",\"code\":0"), std::string::npos) << "it played on: " << run.out;
}

}  // namespace
