// The trace of the real pellavo program: what a script sees of launch, time, input and the
// game's own ending, and that the same run always writes the same bytes.

#include <signal.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/e2e/pellavo_process.h"

namespace {

namespace fs = std::filesystem;

constexpr double kFrame = 1.0 / 60.0;

std::vector<std::string> keysOf(const TraceEvent& e) { return e.json.keys(); }

TEST(RunnerTrace, SplashThenHomeAtTheirTimesWithNothingMissing) {
    RunFolder folder;
    const PellavoRun run = runScript(folder, "wait 3\n");
    ASSERT_EQ(run.status, 0) << run.err;
    const auto events = readTrace(folder / "trace.jsonl");
    ASSERT_FALSE(events.empty());

    const auto scenes = ofType(events, "scene");
    ASSERT_EQ(scenes.size(), 2u);
    EXPECT_EQ(scenes[0].text("name"), "Splash");
    EXPECT_EQ(scenes[0].t, 0.0);
    EXPECT_EQ(keysOf(scenes[0]), (std::vector<std::string>{"t", "type", "name"})) << "the first scene has no fade";
    EXPECT_EQ(scenes[1].text("name"), "Home");
    EXPECT_NEAR(scenes[1].t, 1.0, kFrame);
    EXPECT_EQ(keysOf(scenes[1]), (std::vector<std::string>{"t", "type", "name", "fade"}));
    EXPECT_EQ(scenes[1].json.get("fade")->text, "1.2");

    for (const auto& e : ofType(events, "missing-asset")) ADD_FAILURE() << e.line;
    EXPECT_EQ(events.back().line, R"({"t":3.000,"type":"exit","code":0})");
}

// Every line starts with t (three decimals) and type, in that order, and time never goes back.
TEST(RunnerTrace, EveryLineHasTimeThenTypeAndTimeOnlyGrows) {
    RunFolder folder;
    const PellavoRun run = runScript(folder, "wait 1.5\ntap 548 370\ndump\nwait 2\nback\nwait 0.5\ndump\n");
    ASSERT_EQ(run.status, 0) << run.err;
    double last = 0;
    for (const auto& e : readTrace(folder / "trace.jsonl")) {
        ASSERT_GE(e.json.members.size(), 2u) << e.line;
        EXPECT_EQ(e.json.members[0].key, "t") << e.line;
        EXPECT_EQ(e.json.members[1].key, "type") << e.line;
        const std::string& t = e.json.members[0].value.text;
        ASSERT_GE(t.size(), 5u) << e.line;
        EXPECT_EQ(t[t.size() - 4], '.') << "three decimals: " << e.line;
        EXPECT_GE(e.t, last) << e.line;
        last = e.t;
    }
}

// The frozen app: background at 0.5 s holds the splash's second still for 2 s.
TEST(RunnerTrace, TheBackgroundFreezesTheGameUntilItComesBack) {
    RunFolder folder;
    const PellavoRun run = runScript(folder, "wait 0.5\nbackground\nwait 2\nforeground\nwait 1\n");
    ASSERT_EQ(run.status, 0) << run.err;
    const auto scenes = ofType(readTrace(folder / "trace.jsonl"), "scene");
    ASSERT_EQ(scenes.size(), 2u);
    EXPECT_NEAR(scenes[1].t, 3.0, kFrame);
}

TEST(RunnerTrace, TheSameScriptAndSeedWriteTheSameBytes) {
    const std::string script =
        "wait 5\ntap 548 370\nwait 0.3\ndump\ndrag 100 100 900 500 0.4\nback\nwait 0.5\nback\nwait 2\n"
        "screenshot shot.png\nwait 6\ndump\ntap 248 160\nwait 5\ndump\n";
    // One folder for both, so the settings file (whose path the trace mentions) is the same;
    // each run starts without it.
    RunFolder folder;
    ASSERT_EQ(runScript(folder, script, {"--seed", "7"}, "first.jsonl").status, 0);
    std::filesystem::remove(folder / "settings.xml");
    ASSERT_EQ(runScript(folder, script, {"--seed", "7"}, "second.jsonl").status, 0);
    EXPECT_GT(ofType(readTrace(folder / "first.jsonl"), "dump").size(), 2u);
    EXPECT_EQ(fileBytes(folder / "first.jsonl"), fileBytes(folder / "second.jsonl"));
}

// A finger the platform takes away ends without a lift: the play button it held does not
// fire, though the same finger is later lifted over it.
TEST(RunnerTrace, ACancelledTouchFiresNoButton) {
    const struct {
        const char* between;
        bool fires;
    } cases[] = {{"", true}, {"cancel\n", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fires ? "lifted" : "cancelled");
        RunFolder folder;
        const PellavoRun run = runScript(folder, std::string("wait 5\ndown 548 370\n") + c.between + "up 548 370\nwait 1.5\n");
        ASSERT_EQ(run.status, 0) << run.err;
        const auto events = readTrace(folder / "trace.jsonl");
        bool clicked = false;
        for (const auto& e : ofType(events, "sound")) clicked = clicked || e.text("file") == "m_click.mp3";
        EXPECT_EQ(clicked, c.fires);
        const auto scenes = ofType(events, "scene");
        EXPECT_EQ(scenes.back().text("name"), c.fires ? "ActivityPicker" : "Home");
    }
}

// Home's exit dialog: back opens it, its yes button ends the game's main loop. The script
// stops there, even with lines left.
TEST(RunnerTrace, TheExitDialogsYesEndsTheRunWithTheGamesStatus) {
    RunFolder folder;
    const PellavoRun run = runScript(folder, "wait 5\nback\nwait 0.5\ntap 350 515\nwait 1\nscreenshot after.png\n");
    EXPECT_EQ(run.status, 0) << run.err;
    const auto events = readTrace(folder / "trace.jsonl");
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back().type, "exit");
    EXPECT_NEAR(events.back().t, 5.5, 1e-9);
    EXPECT_FALSE(std::filesystem::exists(folder / "after.png"));
}

// The tree of the running scene, in draw order, each node with its place and look.
TEST(RunnerTrace, ADumpListsTheRunningScenesNodes) {
    RunFolder folder;
    ASSERT_EQ(runScript(folder, "wait 0.5\ndump\n").status, 0);
    const auto dumps = ofType(readTrace(folder / "trace.jsonl"), "dump");
    ASSERT_EQ(dumps.size(), 1u);
    const JsonValue* nodes = dumps[0].json.get("nodes");
    ASSERT_TRUE(nodes && nodes->kind == JsonValue::Kind::Array);
    ASSERT_FALSE(nodes->items.empty());
    EXPECT_EQ(nodes->items[0].get("depth")->number, 0);

    const JsonValue* splash = nullptr;
    for (const auto& n : nodes->items)
        if (const JsonValue* p = n.get("picture"); p && p->text == "splash.jpg") splash = &n;
    ASSERT_NE(splash, nullptr) << dumps[0].line;
    EXPECT_EQ(splash->keys(), (std::vector<std::string>{"depth", "kind", "picture", "x", "y", "scale", "rotation",
                                                        "opacity", "visible", "z"}));
    EXPECT_EQ(splash->get("kind")->text, "sprite");
    EXPECT_EQ(splash->get("x")->text, "548");
    EXPECT_EQ(splash->get("y")->text, "320");
    EXPECT_EQ(splash->get("z")->number, 1);
    EXPECT_TRUE(splash->get("visible")->boolean);
    EXPECT_EQ(splash->get("opacity")->number, 255);
}

// An asset folder that is not there: the game still runs, and each missing file is one event.
TEST(RunnerTrace, AMissingAssetFolderGivesOneEventPerFileAndPlayGoesOn) {
    RunFolder folder;
    const PellavoRun run = runScript(folder, "wait 3\n", {"--assets", (folder / "no-such-pack").string()});
    ASSERT_EQ(run.status, 0) << run.err;
    const auto events = readTrace(folder / "trace.jsonl");
    std::vector<std::string> missing;
    for (const auto& e : ofType(events, "missing-asset")) missing.push_back(e.text("file"));
    ASSERT_FALSE(missing.empty());
    std::vector<std::string> unique = missing;
    std::sort(unique.begin(), unique.end());
    unique.erase(std::unique(unique.begin(), unique.end()), unique.end());
    EXPECT_EQ(unique.size(), missing.size()) << "a file is reported once";
    EXPECT_NE(std::find(missing.begin(), missing.end(), "splash.jpg"), missing.end());
    EXPECT_NE(std::find(missing.begin(), missing.end(), "m_bg.mp3"), missing.end());
    // The tune is still asked for; it plays nothing.
    EXPECT_EQ(ofType(events, "music").size(), 1u);
    EXPECT_EQ(ofType(events, "scene").size(), 2u);
}

// Text from outside the program (here a settings path with quotes, a backslash and a tab)
// comes out as valid JSON with the same characters.
TEST(RunnerTrace, StringsAreEscaped) {
    RunFolder folder;
    const std::string odd = "odd \"name\" \\ with\ttab.xml";
    PellavoLaunch launch;
    launch.workDir = folder.path();
    launch.args = {"--headless", "--settings", (folder / odd).string(), "--trace", (folder / "trace.jsonl").string(),
                   "--script", folder.write("s.txt", "wait 0.1\n").string()};
    ASSERT_EQ(runPellavo(launch).status, 0);
    bool seen = false;
    for (const auto& e : ofType(readTrace(folder / "trace.jsonl"), "log"))
        if (e.text("text").find(odd) != std::string::npos) seen = true;
    EXPECT_TRUE(seen) << fileBytes(folder / "trace.jsonl");
}

// A run killed outright (kill -9, a crash) leaves every event before it in the file: here the
// run is killed while it waits far longer than the test, once its dump is in the trace.
TEST(RunnerTrace, AKilledRunLeavesEveryEventBeforeTheKill) {
    RunFolder folder;
    const fs::path trace = folder / "trace.jsonl";
    PellavoLaunch launch = windowedScript(folder, "wait 5\ntap 548 370\nwait 2\ndump\nwait 100000\n");
    launch.allowDisplay = false;
    launch.args.insert(launch.args.begin(), "--headless");
    bool dumped = false;
    launch.whileRunning = [&](pid_t pid) {
        dumped = awaitLine(trace, "\"type\":\"dump\"");
        ::kill(pid, SIGKILL);
    };
    const PellavoRun run = runPellavo(launch);
    EXPECT_EQ(run.killedBy, SIGKILL) << run.err;
    ASSERT_TRUE(dumped) << "the dump never reached the trace: " << fileBytes(trace);
    const std::string bytes = fileBytes(trace);
    EXPECT_EQ(bytes.back(), '\n') << "the last line is whole";
    const auto events = readTrace(trace);  // every line parses
    const auto dumps = ofType(events, "dump");
    ASSERT_EQ(dumps.size(), 1u);
    // Everything before the dump (what came after it, before the kill, may be there too): the
    // play button's two sounds, and the picker at 6.2 s.
    std::vector<std::string> before;
    for (const auto& e : events)
        if (e.t < dumps[0].t && (e.type == "scene" || e.type == "sound"))
            before.push_back(e.type == "scene" ? e.text("name") : e.text("file"));
    EXPECT_EQ(before, (std::vector<std::string>{"Splash", "Home", "m_click.mp3", "m_play.mp3", "ActivityPicker"}));
}

}  // namespace
