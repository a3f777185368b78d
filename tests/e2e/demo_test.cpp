// `pellavo --demo`: every scripted playthrough in demo/ runs to its end, writes its trace and
// the screenshots it names, and asks for no file the asset pack lacks.

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "scenes/activities.h"
#include "tests/e2e/pellavo_process.h"

namespace {

namespace fs = std::filesystem;

std::vector<std::string> playthroughNames() {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(fs::path(PELLAVO_SOURCE_DIR) / "demo"))
        if (entry.path().extension() == ".txt") names.push_back(entry.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

class DemoPlaythroughs : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        folder = new RunFolder();
        run = new PellavoRun(runPellavo({.args = {"--demo", (*folder / "out").string()}}));
    }
    static void TearDownTestSuite() {
        delete run;
        delete folder;
    }
    static RunFolder* folder;
    static PellavoRun* run;
};

RunFolder* DemoPlaythroughs::folder = nullptr;
PellavoRun* DemoPlaythroughs::run = nullptr;

TEST_F(DemoPlaythroughs, EveryPlaythroughReachesItsEnd) {
    EXPECT_EQ(run->status, 0) << run->out << run->err;
    for (const auto& name : playthroughNames()) {
        SCOPED_TRACE(name);
        bool row = false;
        std::size_t from = 0;
        for (std::size_t end; (end = run->out.find('\n', from)) != std::string::npos; from = end + 1) {
            const std::string line = run->out.substr(from, end - from);
            if (line.rfind(name + " ", 0) == 0) {
                row = true;
                EXPECT_NE(line.find(" yes "), std::string::npos) << line;
            }
        }
        EXPECT_TRUE(row) << run->out;
        const auto events = readTrace(*folder / "out" / (name + ".jsonl"));
        ASSERT_FALSE(events.empty());
        EXPECT_EQ(events.front().t, 0.0);
        EXPECT_EQ(events.back().type, "exit");
        EXPECT_EQ(events.back().number("code"), 0);
    }
}

// Every row of the activity table has its scene folder, its drawings' module and a playthrough
// that opens the activity and plays it to its completion panel.
TEST_F(DemoPlaythroughs, EveryActivityIsPlayedToItsPanel) {
    const fs::path source(PELLAVO_SOURCE_DIR);
    for (const ActivityDef& activity : activities()) {
        SCOPED_TRACE(std::string(activity.sceneName));
        EXPECT_TRUE(fs::is_directory(source / "scenes" / activity.folder));
        EXPECT_TRUE(fs::is_regular_file(source / "tools" / "art" / "pictures" / (std::string(activity.folder) + ".py")));
        const fs::path script = source / "demo" / activity.playthrough;
        ASSERT_TRUE(fs::is_regular_file(script));
        const auto events = readTrace(*folder / "out" / (script.stem().string() + ".jsonl"));
        const auto opened = std::find_if(events.begin(), events.end(), [&](const TraceEvent& e) {
            return e.type == "scene" && e.text("name") == activity.sceneName;
        });
        ASSERT_NE(opened, events.end());
        // The panel comes down with its own fanfare.
        EXPECT_TRUE(std::any_of(opened, events.end(), [](const TraceEvent& e) {
            return e.type == "sound" && e.text("file") == "m_scene_done.mp3";
        }));
    }
}

// A mistyped file name in the game, or a file the pack lacks, shows up here.
TEST_F(DemoPlaythroughs, NoPlaythroughAsksForAMissingAsset) {
    for (const auto& name : playthroughNames())
        for (const auto& e : ofType(readTrace(*folder / "out" / (name + ".jsonl")), "missing-asset"))
            ADD_FAILURE() << name << ": " << e.line;
}

// Every screenshot a script names is written into the output folder as a PNG.
TEST_F(DemoPlaythroughs, EveryScreenshotIsWrittenIntoTheFolder) {
    for (const auto& name : playthroughNames()) {
        std::ifstream script(fs::path(PELLAVO_SOURCE_DIR) / "demo" / (name + ".txt"));
        for (std::string line; std::getline(script, line);) {
            if (line.rfind("screenshot ", 0) != 0) continue;
            const std::string file = line.substr(std::string("screenshot ").size());
            EXPECT_TRUE(pngSize(*folder / "out" / file)) << name << ": " << file;
        }
    }
}

// Each playthrough starts with fresh settings: none is left behind, and a run's own choices
// do not reach the next one.
TEST_F(DemoPlaythroughs, SettingsAreFreshForEachPlaythroughAndGoneAfter) {
    EXPECT_FALSE(fs::exists(*folder / "out" / ".settings"));
    for (const auto& name : playthroughNames()) {
        const auto events = readTrace(*folder / "out" / (name + ".jsonl"));
        bool fresh = false;
        for (const auto& e : ofType(events, "log"))
            if (e.text("tag") == "settings" && e.text("text").find("no settings file") != std::string::npos) fresh = true;
        EXPECT_TRUE(fresh) << name;
    }
}

// No game state outlives a playthrough: each trace of the demo is byte for byte the trace of
// the same script played on its own, with the settings file at the same place (the trace
// names it).
TEST_F(DemoPlaythroughs, EachTraceIsTheTraceOfItsScriptPlayedAlone) {
    ASSERT_EQ(run->status, 0) << run->err;
    for (const auto& name : playthroughNames()) {
        SCOPED_TRACE(name);
        RunFolder solo;
        const fs::path settingsDir = *folder / "out" / ".settings" / name;
        fs::create_directories(settingsDir);
        PellavoLaunch launch;
        launch.workDir = solo.path();  // its screenshots go here
        launch.args = {"--headless", "--settings", (settingsDir / "settings.xml").string(),
                       "--trace", (solo / "trace.jsonl").string(),
                       "--script", (fs::path(PELLAVO_SOURCE_DIR) / "demo" / (name + ".txt")).string()};
        const PellavoRun alone = runPellavo(launch);
        fs::remove_all(*folder / "out" / ".settings");
        ASSERT_EQ(alone.status, 0) << alone.err;
        const auto inDemo = readTrace(*folder / "out" / (name + ".jsonl"));
        const auto onItsOwn = readTrace(solo / "trace.jsonl");
        for (std::size_t i = 0; i < std::min(inDemo.size(), onItsOwn.size()); ++i)
            ASSERT_EQ(inDemo[i].line, onItsOwn[i].line) << "line " << i + 1;
        EXPECT_EQ(inDemo.size(), onItsOwn.size());
    }
}

}  // namespace
