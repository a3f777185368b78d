#include "runner/play.h"

#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "engine/backend/sdl/sdl_drivers.h"
#include "engine/files/same_file.h"
#include "host/mute_switch.h"
#include "host/session.h"
#include "runner/display.h"
#include "runner/headless_screen.h"
#include "runner/install_paths.h"
#include "runner/java_option.h"
#include "runner/monkey_run.h"
#include "runner/run_inputs.h"
#include "runner/script_player.h"
#include "runner/speakers.h"
#include "runner/stop_signals.h"
#include "runner/trace_output.h"
#include "runner/window_links.h"
#include "runner/window_screen.h"
#include "runner/window_stage.h"

namespace {

constexpr eng::Size kDesign{1096, 640};
constexpr double kDefaultHeadlessSeconds = 5.0;

int refused(const std::string& message) {
    std::fprintf(stderr, "pellavo: %s\n", message.c_str());
    return 2;
}

// The settings file this run keeps. The monkey starts from no settings, as its replay does
// from a fresh file; a player's own settings are not its to change.
std::optional<std::filesystem::path> settingsFileFor(const Options& options) {
    if (options.settings) return options.settings;
    if (options.monkey) return std::nullopt;
    return defaultSettingsFile();
}

// What the run reads, which nothing it writes may replace.
RunInputs inputsOf(const Options& options, const std::optional<std::filesystem::path>& settingsFile) {
    RunInputs inputs;
    if (settingsFile) inputs.add(*settingsFile, "the settings file");
    if (options.script && *options.script != "-") inputs.add(*options.script, "the script");
    return inputs;
}

// Why an output the options name would replace one of the run's inputs, or nothing.
std::optional<std::string> outputOverAnInput(const Options& options, const std::optional<std::filesystem::path>& settingsFile,
                                             const RunInputs& inputs) {
    if (settingsFile && options.script && *options.script != "-" && eng::sameFile(*settingsFile, *options.script))
        return "the settings file " + settingsFile->string() + " is the script being played; saving would replace it";
    if (options.trace && *options.trace != "-")
        if (const auto clash = inputs.clash(*options.trace)) return "cannot write the trace " + *options.trace + ": " + *clash;
    if (options.monkeyScript)
        if (const auto clash = inputs.clash(*options.monkeyScript))
            return "cannot write the monkey's script " + *options.monkeyScript + ": " + *clash;
    return std::nullopt;
}

// A window where one can be had; null: the run plays headless.
std::unique_ptr<WindowScreen> openWindow(const Options& options) {
    // The monkey plays as fast as it can: no window.
    if (options.headless || options.monkey) return nullptr;
    if (!displayExpected()) {
        std::fprintf(stderr, "pellavo: no display here; playing headless\n");
        return nullptr;
    }
    std::string error;
    auto window = WindowScreen::open(options.size.value_or(kDesign), error);
    if (!window) std::fprintf(stderr, "pellavo: %s; playing headless\n", error.c_str());
    return window;
}

// Plays the launched session to its end, as the options ask; writes the trace's exit event.
RunEnd play(Session& session, const Options& options, const std::optional<Script>& script, WindowScreen* window,
            GrownUpGate* gate, MuteSwitch& mute, const RunInputs& inputs) {
    const auto stopSignal = [] { return StopSignals::received(); };
    const auto headlessFrame = [&session] {
        session.frame();
        return true;
    };
    if (options.monkey) {
        ScriptPlayer player(session, headlessFrame);
        player.stopSignal = stopSignal;
        return playMonkey(session, player, options);
    }
    if (!window) {
        ScriptPlayer player(session, headlessFrame);
        player.stopSignal = stopSignal;
        player.inputs = &inputs;
        return player.play(script ? *script : defaultHeadlessScript());
    }
    Trace& trace = session.trace();
    WindowStage stage(window->window(), session, gate, &mute, [&trace](std::string_view what) { trace.gate(what); });
    if (!script) return stage.playFreely(stopSignal);
    ScriptPlayer player(session, [&stage] { return stage.frame(true); });
    player.intercept = [&stage](const ScriptCommand& c) { return stage.input().takeScriptCommand(c); };
    player.stopSignal = stopSignal;
    player.inputs = &inputs;
    return player.play(*script);
}

}  // namespace

Script defaultHeadlessScript() {
    ScriptCommand wait{ScriptCommand::Kind::Wait};
    wait.seconds = kDefaultHeadlessSeconds;
    return {wait};
}

int playGame(const Options& options, const std::optional<Script>& script) {
    // From here on INT, TERM and HUP end the run at its next frame, trace and settings whole.
    const StopSignals signals;
    eng::StderrLog stderrLog;

    const std::optional<std::filesystem::path> settingsFile = settingsFileFor(options);
    const RunInputs inputs = inputsOf(options, settingsFile);
    if (const auto clash = outputOverAnInput(options, settingsFile, inputs)) return refused(*clash);

    // Each of these outlives the session, which draws, links and plays through them.
    std::unique_ptr<WindowScreen> window = openWindow(options);
    if (!window) eng::sdl::chooseHeadlessDrivers();
    std::unique_ptr<TraceOutput> traceOutput = std::make_unique<TraceOutput>();
    if (options.trace) {
        std::string error;
        traceOutput = TraceOutput::open(*options.trace, error);
        if (!traceOutput) return refused(error);
    }
    Trace& trace = traceOutput->trace();
    std::unique_ptr<HeadlessScreen> headless;
    std::optional<WindowLinks> links;

    Session session({.assets = options.assets,
                     .settingsFile = settingsFile,
                     .warnMemorySettings = !options.monkey,
                     .stopRequested = [] { return StopSignals::received() != 0; },
                     .trace = &trace,
                     .echo = &stderrLog});
    Session::Backends backends;
    if (options.javaClasspath) {
        backends.java = connectJavaShell(*options.javaClasspath, session.log());
        if (!backends.java) {
            std::fprintf(stderr, "pellavo: the Java shell in %s could not start\n", options.javaClasspath->c_str());
            trace.exit(1);
            return 1;
        }
    }
    const eng::DesignFit fit = options.stretch ? eng::DesignFit::Stretch : eng::DesignFit::KeepShape;
    MutingSoundPlayer* speakers = nullptr;
    if (window) {
        links.emplace(session, options.gate);
        backends.links = links->opener(session, [&trace] { trace.gate("shown"); });
        window->connect(session, fit, links->gate(), backends);
        auto sound = openSpeakers(session);
        speakers = sound.get();
        backends.sound = std::move(sound);
        window->showIcon(session);
    } else {
        headless = HeadlessScreen::create(options.size.value_or(kDesign), fit, options.assets);
        if (!headless) {
            std::fprintf(stderr, "pellavo: cannot render into memory\n");
            trace.exit(1);
            return 1;
        }
        headless->connect(backends);
    }

    // The game draws its random numbers from its director's generator and never seeds it.
    backends.seed = options.seed;
    session.launch(std::move(backends));
    if (window) window->sayOpened(session);
    // The game turned its sound flag on at launch; the desktop's mute is remembered apart.
    MuteSwitch mute(speakers, *session.director().services().settings);
    mute.applyStored(options.mute);

    const RunEnd end = play(session, options, script, window.get(), links ? links->gate() : nullptr, mute, inputs);
    if (options.stats) std::fputs(session.frameReport().text().c_str(), stderr);
    if (!trace.flush()) {
        // Like a trace that cannot be created: bad usage, as --help says.
        return refused("the trace " + *options.trace + " could not be written in full (" + trace.failure().message() + ")");
    }
    return end.status;
}
