// Runs the menu demo through the real pellavo program and reads its trace: every screen from
// the splash to the chosen activity, at its time and with its fade, and what the shell was told.

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// The trace's times have millisecond resolution.
constexpr double kTraceTol = 0.0015;

// One line of the trace: a flat JSON object. Only what this test reads is kept.
struct Event {
    std::string type;
    double t = 0;
    std::string line;

    // The raw text of a field ("Home" without its quotes), or nothing.
    std::optional<std::string> field(const std::string& key) const {
        const std::string tag = "\"" + key + "\":";
        const auto at = line.find(tag);
        if (at == std::string::npos) return std::nullopt;
        std::size_t begin = at + tag.size();
        while (begin < line.size() && line[begin] == ' ') ++begin;
        if (begin < line.size() && line[begin] == '"') {
            const auto end = line.find('"', begin + 1);
            return line.substr(begin + 1, end - begin - 1);
        }
        const auto end = line.find_first_of(",}", begin);
        return line.substr(begin, end - begin);
    }
    std::string text(const std::string& key) const { return field(key).value_or(""); }
    std::optional<double> number(const std::string& key) const {
        const auto f = field(key);
        if (!f) return std::nullopt;
        return std::stod(*f);
    }
};

Event parse(const std::string& line) {
    Event e;
    e.line = line;
    e.type = e.text("type");
    e.t = e.number("t").value_or(-1);
    return e;
}

struct ScriptRun {
    int status = -1;
    std::vector<Event> events;
    std::string stderrText;

    std::vector<Event> ofType(const std::string& type) const {
        std::vector<Event> out;
        for (const auto& e : events)
            if (e.type == type) out.push_back(e);
        return out;
    }
    std::vector<Event> commands(const std::string& word) const {
        std::vector<Event> out;
        for (const auto& e : ofType("command"))
            if (e.text("word") == word) out.push_back(e);
        return out;
    }
};

// Runs `pellavo --headless` on a script of the repository in a fresh folder (screenshots land
// there) with a settings file of its own.
ScriptRun runScript(const std::string& script) {
    static std::atomic<int> counter{0};
    const fs::path dir = fs::temp_directory_path() /
                         ("pellavo-e2e-menu-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path trace = dir / "trace.jsonl";
    const fs::path err = dir / "stderr.txt";
    const std::string source = PELLAVO_SOURCE_DIR;
    const std::string command = "cd '" + dir.string() + "' && SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy '" +
                                PELLAVO_BINARY + "' --headless --script '" + source + "/" + script +
                                "' --trace '" + trace.string() + "' --settings '" + (dir / "settings.xml").string() +
                                "' --assets '" + source + "/assets/pack' 2> '" + err.string() + "'";
    ScriptRun run;
    const int raw = std::system(command.c_str());
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    std::ifstream in(trace);
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) run.events.push_back(parse(line));
    std::ifstream errIn(err);
    run.stderrText.assign(std::istreambuf_iterator<char>(errIn), {});
    std::error_code ec;
    fs::remove_all(dir, ec);
    return run;
}

class MenuPlaythrough : public ::testing::Test {
protected:
    static void SetUpTestSuite() { trace = new ScriptRun(runScript("demo/02_menu.txt")); }
    static void TearDownTestSuite() {
        delete trace;
        trace = nullptr;
    }
    static ScriptRun* trace;
};

ScriptRun* MenuPlaythrough::trace = nullptr;

TEST_F(MenuPlaythrough, EndsNormallyWithEveryAssetFound) {
    EXPECT_EQ(trace->status, 0) << trace->stderrText;
    ASSERT_FALSE(trace->events.empty()) << trace->stderrText;
    for (const auto& e : trace->ofType("missing-asset")) ADD_FAILURE() << e.line;
}

// The splash at launch, Home at 1.0 s, the picker 1.2 s after play (t 6.0), the loading screen
// 1.0 s after the pick (t 10.8), the activity 2.3 or 3.3 s later.
TEST_F(MenuPlaythrough, EveryScreenComesAtItsTimeWithItsFade) {
    const auto scenes = trace->ofType("scene");
    ASSERT_EQ(scenes.size(), 5u) << trace->stderrText;
    struct Expected {
        const char* name;
        double t;
        std::optional<double> fade;
    };
    const Expected expected[] = {{"SplashScene", 0.0, std::nullopt},
                                 {"Home", 1.0, 1.2},
                                 {"Selection1", 7.2, 1.0},
                                 {"ProgressClassScene", 11.8, 0.8},
                                 {"Play4", 0, 0.8}};
    for (std::size_t i = 0; i < scenes.size(); ++i) {
        SCOPED_TRACE(scenes[i].line);
        EXPECT_EQ(scenes[i].text("name"), expected[i].name);
        if (expected[i].fade) {
            ASSERT_TRUE(scenes[i].number("fade").has_value());
            EXPECT_NEAR(*scenes[i].number("fade"), *expected[i].fade, 1e-6);
        } else {
            EXPECT_FALSE(scenes[i].number("fade").has_value());
        }
        if (i + 1 < scenes.size()) {
            EXPECT_NEAR(scenes[i].t, expected[i].t, kTraceTol);
        }
    }
    const double loading = scenes[4].t - scenes[3].t;
    EXPECT_TRUE(std::abs(loading - 2.3) < kTraceTol || std::abs(loading - 3.3) < kTraceTol) << loading;
}

// "cacheSlot1" as the picker, the loading screen and the activity are built; "showSlot1" when
// Home's exit dialog opens and at the end of loading, 0.3 s before the activity.
TEST_F(MenuPlaythrough, AdvertsAreAskedForWhereTheScreensSendThem) {
    const auto scenes = trace->ofType("scene");
    ASSERT_EQ(scenes.size(), 5u);
    const auto cached = trace->commands("cacheSlot1");
    ASSERT_EQ(cached.size(), 3u);
    for (std::size_t i = 0; i < cached.size(); ++i) EXPECT_NEAR(cached[i].t, scenes[i + 2].t, kTraceTol);

    const auto shown = trace->commands("showSlot1");
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_NEAR(shown[0].t, 4.5, kTraceTol);
    EXPECT_NEAR(shown[1].t, scenes[4].t - 0.3, kTraceTol);
}

TEST_F(MenuPlaythrough, ThePickStoresTheActivityASecondBeforeLoading) {
    std::vector<Event> character;
    for (const auto& e : trace->ofType("setting"))
        if (e.text("key") == "character") character.push_back(e);
    ASSERT_EQ(character.size(), 1u);
    EXPECT_EQ(character[0].number("value"), 3.0);
    EXPECT_NEAR(character[0].t, 10.8, kTraceTol);
}

TEST_F(MenuPlaythrough, TheHomeTuneLoopsOnceAndKeepsPlaying) {
    std::vector<Event> loops;
    for (const auto& e : trace->ofType("sound"))
        if (e.text("loop") == "true") loops.push_back(e);
    ASSERT_EQ(loops.size(), 1u);
    EXPECT_EQ(loops[0].text("file"), "m_bg.mp3");
    EXPECT_NEAR(loops[0].t, 1.0, kTraceTol);
    for (const auto& e : trace->ofType("stop-sound")) EXPECT_NE(e.text("id"), loops[0].text("id")) << e.line;
}

}  // namespace
