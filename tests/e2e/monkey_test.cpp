// The monkey: random play into every activity, no crash, no stuck game, and a fault that comes
// with the script that replays it.

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "scenes/activities.h"
#include "tests/e2e/pellavo_process.h"

namespace {

namespace fs = std::filesystem;

// "CleaningHall 12" in the monkey's line: how often it entered the activity.
int visitsOf(const std::string& out, const std::string& activity) {
    const auto at = out.find(" " + activity + " ");
    if (at == std::string::npos) return -1;
    return std::stoi(out.substr(at + activity.size() + 2));
}

// Seeds of their own, so the suite's runs cover different ground in parallel.
class MonkeyRun : public ::testing::TestWithParam<unsigned> {};

TEST_P(MonkeyRun, ReachesEveryActivityAndCanStillReachOneAfterwards) {
    RunFolder folder;
    const PellavoRun run = runPellavo(
        {.args = {"--monkey", "12000", "--seed", std::to_string(GetParam()), "--monkey-script",
                  (folder / "monkey.txt").string(), "--trace", (folder / "trace.jsonl").string()}});
    ASSERT_EQ(run.status, 0) << run.out << run.err;
    for (const ActivityDef& activity : activities()) {
        const std::string scene(activity.sceneName);
        EXPECT_GT(visitsOf(run.out, scene), 0) << scene << "\n" << run.out;
    }
    EXPECT_NE(run.out.find("afterwards the game reached"), std::string::npos) << run.out;
    const auto events = readTrace(folder / "trace.jsonl");
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back().type, "exit");
    EXPECT_EQ(events.back().number("code"), 0);
}

INSTANTIATE_TEST_SUITE_P(Seeds, MonkeyRun, ::testing::Values(1u, 2u, 3u));

// Without pictures nothing on Home can be touched, so no activity is reached: the monkey says
// so, and its script replays the same run.
TEST(Monkey, AFaultPrintsTheScriptThatReplaysIt) {
    RunFolder folder;
    fs::create_directory(folder / "empty");
    const std::vector<std::string> common = {"--assets", (folder / "empty").string(), "--seed", "5"};
    PellavoLaunch monkey;
    monkey.args = {"--monkey", "200", "--monkey-script", (folder / "monkey.txt").string(), "--trace",
                   (folder / "monkey.jsonl").string()};
    monkey.args.insert(monkey.args.end(), common.begin(), common.end());
    const PellavoRun run = runPellavo(monkey);
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_NE(run.err.find("did not reach an activity"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("the script that reproduces it is " + (folder / "monkey.txt").string()), std::string::npos)
        << run.err;
    const std::string script = fileBytes(folder / "monkey.txt");
    ASSERT_FALSE(script.empty());
    EXPECT_NE(run.err.find(script.substr(0, 200)), std::string::npos) << "a short script is printed whole";

    PellavoLaunch replay;
    replay.args = {"--headless", "--script", (folder / "monkey.txt").string(), "--settings",
                   (folder / "settings.xml").string(), "--trace", (folder / "replay.jsonl").string()};
    replay.args.insert(replay.args.end(), common.begin(), common.end());
    ASSERT_EQ(runPellavo(replay).status, 0);
    // The same events at the same times; only the replay's settings file says hello in its log.
    std::vector<std::string> played, replayed;
    for (const auto& e : readTrace(folder / "monkey.jsonl"))
        if (e.type != "log" && e.type != "exit") played.push_back(e.line);
    for (const auto& e : readTrace(folder / "replay.jsonl"))
        if (e.type != "log" && e.type != "exit") replayed.push_back(e.line);
    EXPECT_FALSE(played.empty());
    EXPECT_EQ(played, replayed);
}

}  // namespace
