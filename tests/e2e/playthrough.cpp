/*
 * Runs a demo script headless and checks its trace. playDemo hands back the run's result together
 * with the parsed events, and the expect functions compare those with the exit status, scenes and
 * assets a test wants, so one Playthrough can serve many checks without another run.
 */
#include "tests/e2e/playthrough.h"

#include <filesystem>

#include <gtest/gtest.h>

#include "tests/e2e/trace_queries.h"

namespace fs = std::filesystem;

Playthrough playDemo(const std::string& script, const std::vector<std::string>& extra) {
    const RunFolder folder;
    Playthrough play;
    play.run = runScript(folder, fileBytes(fs::path(PELLAVO_SOURCE_DIR) / "demo" / script), extra);
    // Parsed here because `folder` deletes the trace on return.
    play.events = readTrace(folder / "trace.jsonl");
    return play;
}

void expectEndsNormallyWithEveryAssetFound(const Playthrough& play) {
    EXPECT_EQ(play.run.status, 0) << play.run.err;
    ASSERT_FALSE(play.events.empty()) << play.run.err;
    EXPECT_EQ(ofType(play.events, "exit").size(), 1u);
    for (const auto& e : ofType(play.events, "missing-asset")) ADD_FAILURE() << e.line;
}

void expectScenes(const Playthrough& play, std::span<const ExpectedScene> expected) {
    const auto scenes = ofType(play.events, "scene");
    // A wrong count must stop here, as the loop indexes `expected` by scene.
    ASSERT_EQ(scenes.size(), expected.size()) << play.run.err;
    for (std::size_t i = 0; i < scenes.size(); ++i) {
        SCOPED_TRACE(scenes[i].line);
        EXPECT_EQ(scenes[i].text("name"), expected[i].name);
        EXPECT_EQ(scenes[i].has("fade"), expected[i].fade.has_value());
        if (expected[i].fade && scenes[i].has("fade")) {
            EXPECT_NEAR(scenes[i].number("fade"), *expected[i].fade, 1e-6);
        }
        if (expected[i].at) {
            EXPECT_NEAR(scenes[i].t, *expected[i].at, kTraceTol);
        }
    }
}
