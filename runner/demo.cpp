/*
 * Plays every playthrough script in a folder without a window and prints a table of how each one
 * went. runDemo() checks scripts, folders and renderer before the first run, then playOne() gives
 * each script its own session, settings and trace while all share one renderer. The result is 2
 * when the demo could not be set up or a trace could not be created, 1 when some playthrough
 * missed its end, and 0 otherwise.
 */
#include "runner/demo.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <system_error>
#include <vector>

#include "engine/backend/sdl/sdl_drivers.h"
#include "engine/backend/sdl/sdl_renderer.h"
#include "host/curtains.h"
#include "runner/install_paths.h"
#include "runner/run_inputs.h"
#include "runner/script_player.h"
#include "runner/trace_output.h"
#include "host/session.h"

namespace fs = std::filesystem;

namespace {

// Serves as the renderer's design size, and as its output size when the options give none.
constexpr eng::Size kDesign{1096, 640};

// The text in end is also the verdict: runDemo() compares it with "yes" exactly, so a reworded
// success in describe() would count as a failure.
struct Row {
    std::string name;
    std::string end;  // "yes", or why not
    double virtualSeconds = 0;
    double wallSeconds = 0;
    double worstUpdateMs = 0;  // the dearest frame's update
};

// A folder that cannot be opened gives an empty list, which runDemo() reports. Directory order is
// unspecified, so sorting keeps the order of play and of the table steady.
std::vector<fs::path> playthroughs(const fs::path& dir) {
    std::vector<fs::path> out;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(dir, ec))
        if (entry.is_regular_file() && entry.path().extension() == ".txt") out.push_back(entry.path());
    std::sort(out.begin(), out.end());
    return out;
}

// Settings of its own, gone when the playthrough is. They sit in the output folder under a
// name that does not change from run to run, since the trace mentions the file.
class FreshSettings {
public:
    // Whatever a killed run left under this name is removed first, so the game starts without old
    // settings.
    FreshSettings(const fs::path& outDir, const std::string& name) : dir_(outDir / ".settings" / name) {
        std::error_code ec;
        fs::remove_all(dir_, ec);
        fs::create_directories(dir_, ec);
    }
    // Errors are dropped here: a leftover folder is cleared by the next run of the same
    // playthrough.
    ~FreshSettings() {
        std::error_code ec;
        fs::remove_all(dir_, ec);
        fs::remove(dir_.parent_path(), ec);  // only once it is empty
    }
    fs::path file() const { return dir_ / "settings.xml"; }

private:
    fs::path dir_;
};

// A script that quits has reached its end just like one that ran out of commands.
std::string describe(const RunEnd& end) {
    switch (end.why) {
        case RunEnd::Why::ScriptDone:
        case RunEnd::Why::Quit: return "yes";
        case RunEnd::Why::GameEnded: return "no: the game ended";
        case RunEnd::Why::WindowClosed: return "no: closed";
        case RunEnd::Why::BadScreenshot: return "no: screenshot not written";
        case RunEnd::Why::Signalled: return "no: stopped by a signal";
    }
    return "no";
}

// Plays one script; nothing when the trace could not be created.
std::optional<Row> playOne(const Options& options, const fs::path& scriptFile, const Script& script,
                           const fs::path& outDir, eng::sdl::SdlRenderer& renderer, RunInputs inputs) {
    // The script's stem names everything that belongs to it: intro.txt gives the row "intro", the
    // settings folder .settings/intro and the trace intro.jsonl.
    Row row{scriptFile.stem().string()};
    const auto wallStart = std::chrono::steady_clock::now();

    // Declared before the session and so destroyed after it: the settings folder outlives
    // everything that may use it. The same holds for the trace output below.
    FreshSettings settings(outDir, row.name);
    // inputs is this call's own copy, so the settings file added here does not carry over to the
    // next playthrough.
    inputs.add(settings.file(), "the playthrough's settings file");
    const fs::path traceFile = outDir / (row.name + ".jsonl");
    // Asked before the trace is opened, so a file the run reads from is not opened for writing.
    if (const auto clash = inputs.clash(traceFile)) {
        std::fprintf(stderr, "pellavo: cannot write the trace %s: %s\n", traceFile.c_str(), clash->c_str());
        return std::nullopt;
    }
    std::string error;
    auto output = TraceOutput::open(traceFile.string(), error);
    if (!output) {
        std::fprintf(stderr, "pellavo: %s\n", error.c_str());
        return std::nullopt;
    }
    Trace& trace = output->trace();
    eng::StderrLog stderrLog;
    Session session({.assets = options.assets, .settingsFile = settings.file(), .trace = &trace, .echo = &stderrLog});
    Session::Backends backends;
    backends.renderer = &renderer;
    // The game is told the size of the renderer's design area, which need not be the whole output.
    backends.frameSize = renderer.designArea().size;
    backends.drawEveryFrame = false;
    // Each playthrough starts from the same seed, so its random numbers do not depend on which
    // scripts ran before it.
    backends.seed = options.seed;
    session.launch(std::move(backends));
    // One step is one game frame, and the callback waits for nothing in between, so virtual time
    // can run far ahead of the wall clock.
    ScriptPlayer player(session, [&session] {
        session.frame();
        return true;
    }, outDir);
    player.inputs = &inputs;
    const RunEnd end = player.play(script);

    row.end = describe(end);
    // flush() also reports write failures from earlier in the run. An incomplete trace overrides
    // even a script that reached its end.
    if (!trace.flush()) {
        std::fprintf(stderr, "pellavo: the trace %s could not be written in full (%s)\n", traceFile.c_str(),
                     trace.failure().message().c_str());
        row.end = "no: trace not written";
    }
    row.virtualSeconds = session.director().time();
    // Counted from the top of this function, so setting up the session and its files is included,
    // but taking them down is not.
    row.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    row.worstUpdateMs = session.frameReport().worstUpdateSeconds() * 1e3;
    return row;
}

}  // namespace

// Needs options.demo to be set, since it is read unchecked as the output folder. The headless
// drivers are chosen before the renderer is created.
int runDemo(const Options& options) {
    eng::sdl::chooseHeadlessDrivers();
    const fs::path scriptsDir = demoScriptsDir();
    const auto files = playthroughs(scriptsDir);
    if (files.empty()) {
        std::fprintf(stderr, "pellavo: no playthroughs (*.txt) in %s\n", scriptsDir.c_str());
        return 2;
    }
    // Every script is read before anything runs, so a bad one stops the demo at once.
    std::vector<Script> scripts;
    for (const auto& file : files) {
        auto parsed = loadScript(file.string());
        if (auto* error = std::get_if<ScriptError>(&parsed)) {
            std::fprintf(stderr, "pellavo: %s: %s\n", file.c_str(), error->message.c_str());
            return 2;
        }
        // scripts[i] belongs to files[i]. That holds because a bad script ends the demo instead of
        // being skipped, and the loop that plays them relies on it.
        scripts.push_back(std::move(std::get<Script>(parsed)));
    }
    const fs::path outDir = *options.demo;
    // Nothing the demo writes may replace a playthrough it plays.
    RunInputs inputs;
    for (const auto& file : files) inputs.add(file, "the playthrough");
    if (const auto clash = inputs.clash(outDir)) {
        std::fprintf(stderr, "pellavo: cannot write the demo into %s: %s\n", outDir.c_str(), clash->c_str());
        return 2;
    }
    std::error_code ec;
    fs::create_directories(outDir, ec);
    // The folder itself is the test, not the result of creating it, so one that already exists is
    // fine.
    if (!fs::is_directory(outDir, ec)) {
        std::fprintf(stderr, "pellavo: cannot make the folder %s\n", outDir.c_str());
        return 2;
    }

    // The playthroughs' own settings are made and removed under DIR/.settings: only in a
    // real folder, never through a link to somewhere else.
    const fs::file_status settingsFolder = fs::symlink_status(outDir / ".settings", ec);
    // On a first run nothing is there, which passes: playOne() makes the folder later.
    if (fs::exists(settingsFolder) && settingsFolder.type() != fs::file_type::directory) {
        std::fprintf(stderr, "pellavo: %s is not a folder; the demo keeps its settings there\n",
                     (outDir / ".settings").c_str());
        return 2;
    }

    // One renderer for every playthrough: a picture is decoded once for them all.
    auto renderer = eng::sdl::SdlRenderer::createHeadless(options.size.value_or(kDesign), kDesign);
    if (!renderer) {
        std::fprintf(stderr, "pellavo: cannot render into memory\n");
        return 2;
    }
    renderer->keepPictures(true);
    renderer->setFit(options.stretch ? eng::DesignFit::Stretch : eng::DesignFit::KeepShape);
    hangCurtains(*renderer, options.assets);
    std::vector<Row> rows;
    for (std::size_t i = 0; i < files.size(); ++i) {
        auto row = playOne(options, files[i], scripts[i], outDir, *renderer, inputs);
        // A missing row ends the demo without a table, whereas a playthrough that merely fell
        // short still gets its row and the next one is played.
        if (!row) return 2;
        rows.push_back(std::move(*row));
    }

    // The name column is as wide as its heading or the longest name, whichever is greater.
    std::size_t nameWidth = std::string_view("playthrough").size();
    for (const Row& r : rows) nameWidth = std::max(nameWidth, r.name.size());
    const int w = static_cast<int>(nameWidth);
    std::printf("%-*s  %-28s %10s %8s %8s %17s\n", w, "playthrough", "reached its end", "virtual s", "wall s",
                "x real", "worst update ms");
    bool all = true;
    for (const Row& r : rows) {
        // The "x real" column is virtual over wall time: 60 virtual seconds played in 0.5 prints
        // 120. A wall time of 0 prints 0 instead of dividing by it.
        std::printf("%-*s  %-28s %10.3f %8.3f %8.0f %17.3f\n", w, r.name.c_str(), r.end.c_str(), r.virtualSeconds,
                    r.wallSeconds, r.wallSeconds > 0 ? r.virtualSeconds / r.wallSeconds : 0.0, r.worstUpdateMs);
        all = all && r.end == "yes";
    }
    std::printf("traces and screenshots: %s\n", outDir.c_str());
    return all ? 0 : 1;
}
