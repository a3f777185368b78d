// Runs the picture choice demo through the real pellavo program and reads its trace: launch to
// the board, four lists chosen, the finish and the panel, play again, a second board, and next
// back to the picker.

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

// One line of the trace, a flat JSON object; fields are read from its text as needed.
struct Event {
    std::string line;
    std::string type;
    double t = -1;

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

struct Trace {
    int status = -1;
    std::string stderrText;
    std::vector<Event> events;

    std::vector<Event> ofType(const std::string& type) const {
        std::vector<Event> out;
        for (const auto& e : events)
            if (e.type == type) out.push_back(e);
        return out;
    }
    std::vector<Event> where(const std::string& type, const std::string& key, const std::string& value) const {
        std::vector<Event> out;
        for (const auto& e : ofType(type))
            if (e.text(key) == value) out.push_back(e);
        return out;
    }
};

// `pellavo --headless` on the demo script, in a fresh folder (the screenshots land there), with a
// settings file of its own.
Trace runDemo(const std::string& script) {
    static std::atomic<int> counter{0};
    const fs::path dir = fs::temp_directory_path() /
                         ("pellavo-e2e-choice-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path trace = dir / "trace.jsonl";
    const fs::path err = dir / "stderr.txt";
    const std::string source = PELLAVO_SOURCE_DIR;
    const std::string command = "cd '" + dir.string() + "' && SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy '" +
                                PELLAVO_BINARY + "' --headless --script '" + source + "/" + script +
                                "' --trace '" + trace.string() + "' --settings '" + (dir / "settings.xml").string() +
                                "' --assets '" + source + "/assets/pack' 2> '" + err.string() + "'";
    Trace run;
    const int raw = std::system(command.c_str());
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    std::ifstream in(trace);
    for (std::string line; std::getline(in, line);) {
        if (line.empty()) continue;
        Event e;
        e.line = line;
        e.type = e.text("type");
        e.t = e.number("t").value_or(-1);
        run.events.push_back(std::move(e));
    }
    std::ifstream errIn(err);
    run.stderrText.assign(std::istreambuf_iterator<char>(errIn), {});
    std::error_code ec;
    fs::remove_all(dir, ec);
    return run;
}

class PictureChoicePlaythrough : public ::testing::Test {
protected:
    static void SetUpTestSuite() { trace = new Trace(runDemo("demo/03_picture_choice.txt")); }
    static void TearDownTestSuite() {
        delete trace;
        trace = nullptr;
    }
    static Trace* trace;
};

Trace* PictureChoicePlaythrough::trace = nullptr;

TEST_F(PictureChoicePlaythrough, EndsNormallyWithEveryAssetFound) {
    EXPECT_EQ(trace->status, 0) << trace->stderrText;
    ASSERT_FALSE(trace->events.empty()) << trace->stderrText;
    for (const auto& e : trace->ofType("missing-asset")) ADD_FAILURE() << e.line;
}

// Launch, Home, the picker after play (t 5.0), loading after the pick (t 9.8), the board 2.3 or
// 3.3 s later; play again on the first panel, next on the second.
TEST_F(PictureChoicePlaythrough, TheScreensComeInOrderWithTheirFades) {
    const auto scenes = trace->ofType("scene");
    struct Expected {
        const char* name;
        std::optional<double> fade;
    };
    const Expected expected[] = {{"SplashScene", std::nullopt}, {"Home", 1.2}, {"Selection1", 1.0},
                                 {"ProgressClassScene", 0.8},  {"Play4", 0.8}, {"Play4", 1.0},
                                 {"Selection1", 1.0}};
    ASSERT_EQ(scenes.size(), std::size(expected)) << trace->stderrText;
    for (std::size_t i = 0; i < scenes.size(); ++i) {
        SCOPED_TRACE(scenes[i].line);
        EXPECT_EQ(scenes[i].text("name"), expected[i].name);
        EXPECT_EQ(scenes[i].number("fade").has_value(), expected[i].fade.has_value());
        if (expected[i].fade && scenes[i].number("fade")) {
            EXPECT_NEAR(*scenes[i].number("fade"), *expected[i].fade, 1e-6);
        }
    }
    EXPECT_NEAR(scenes[2].t, 6.2, kTraceTol);
    EXPECT_NEAR(scenes[3].t, 10.8, kTraceTol);
    const double loading = scenes[4].t - scenes[3].t;
    EXPECT_TRUE(std::abs(loading - 2.3) < kTraceTol || std::abs(loading - 3.3) < kTraceTol) << loading;
}

// Each completed board counts once: 1 on the first, 2 on the second, while each board is up.
TEST_F(PictureChoicePlaythrough, EachCompletedBoardRaisesTheCount) {
    const auto scenes = trace->ofType("scene");
    ASSERT_EQ(scenes.size(), 7u);
    const auto counted = trace->where("setting", "key", "heighestLevel");
    ASSERT_EQ(counted.size(), 2u);
    EXPECT_EQ(counted[0].number("value"), 1.0);
    EXPECT_GT(counted[0].t, scenes[4].t);
    EXPECT_LT(counted[0].t, scenes[5].t);
    EXPECT_EQ(counted[1].number("value"), 2.0);
    EXPECT_GT(counted[1].t, scenes[5].t);
    EXPECT_LT(counted[1].t, scenes[6].t);
}

// What the shell hears, in order: the three builds' preloads and loading's interstitial, then for
// each board its preload, "showSlot3" at the finish tap and the panel button's interstitial.
TEST_F(PictureChoicePlaythrough, TheShellIsToldInOrder) {
    std::vector<std::string> words;
    for (const auto& e : trace->ofType("command")) words.push_back(e.text("word"));
    const std::vector<std::string> expected = {"cacheSlot1", "cacheSlot1", "showSlot1", "cacheSlot1", "showSlot3",
                                               "showSlot1",  "cacheSlot1", "showSlot3", "showSlot1",  "cacheSlot1"};
    EXPECT_EQ(words, expected);

    // The panel buttons' interstitials go with the scene they lead to.
    const auto scenes = trace->ofType("scene");
    const auto shown = trace->where("command", "word", "showSlot1");
    ASSERT_EQ(scenes.size(), 7u);
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_NEAR(shown[1].t, scenes[5].t, kTraceTol);
    EXPECT_NEAR(shown[2].t, scenes[6].t, kTraceTol);
}

// The finish tap sounds "m_done.mp3"; the panel's sequence begins half a second later.
TEST_F(PictureChoicePlaythrough, ThePanelSequenceStartsHalfASecondAfterTheFinishTap) {
    const auto finishes = trace->where("command", "word", "showSlot3");
    const auto done = trace->where("sound", "file", "m_done.mp3");
    const auto panel = trace->where("sound", "file", "m_scene_done.mp3");
    ASSERT_EQ(finishes.size(), 2u);
    ASSERT_EQ(done.size(), 2u);
    ASSERT_EQ(panel.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_NEAR(done[i].t, finishes[i].t, kTraceTol);
        // The late call runs in the frame its wait ends; the panel's own sequence first ticks
        // in the frame after that.
        const double late = panel[i].t - done[i].t;
        EXPECT_GE(late, 0.5 - kTraceTol);
        EXPECT_LE(late, 0.5 + 2.0 / 60 + kTraceTol);
    }
}

}  // namespace
