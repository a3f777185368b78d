#include "runner/play.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>

#include "bridge/music_state.h"
#include "engine/backend/sdl/sdl_drivers.h"
#include "engine/backend/sdl/sdl_link_opener.h"
#include "engine/backend/sdl/sdl_mixer_sound_player.h"
#include "engine/backend/sdl/sdl_renderer.h"
#include "engine/backend/sdl/sdl_window.h"
#include "engine/render/design_place.h"
#include "host/curtains.h"
#include "runner/display.h"
#include "runner/install_paths.h"
#include "runner/java_option.h"
#include "runner/monkey_run.h"
#include "runner/script_player.h"
#include "runner/stop_signals.h"
#include "runner/trace_output.h"
#include "runner/window_stage.h"
#include "host/gated_link_opener.h"
#include "host/grown_up_gate.h"
#include "host/mute_switch.h"
#include "host/muting_sound_player.h"
#include "host/session.h"
#include "engine/scene/texture_cache.h"

namespace {

constexpr eng::Size kDesign{1096, 640};
constexpr double kDefaultHeadlessSeconds = 5.0;
// The grown-up gate writes its question in the game's own font; the window shows the play
// button as its icon.
constexpr std::string_view kGateFont = "f_MarkerFelt.ttf";
constexpr std::string_view kWindowIcon = "h_play.png";


// Nothing is traced when no --trace was given; the trace then goes nowhere.
struct TraceSink {
    std::unique_ptr<TraceOutput> output;
    Trace trace;
};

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
    const eng::Size size = options.size.value_or(kDesign);

    // The monkey plays as fast as it can: no window.
    bool headless = options.headless || options.monkey.has_value();
    if (!headless && !displayExpected()) {
        std::fprintf(stderr, "pellavo: no display here; playing headless\n");
        headless = true;
    }
    std::unique_ptr<eng::sdl::SdlWindow> window;
    if (!headless) {
        std::string error;
        window = eng::sdl::SdlWindow::open("pellavo", size, kDesign, error);
        if (!window) {
            std::fprintf(stderr, "pellavo: %s; playing headless\n", error.c_str());
            headless = true;
        }
    }
    if (headless) eng::sdl::chooseHeadlessDrivers();

    TraceSink sink;
    if (options.trace) {
        std::string error;
        sink.output = TraceOutput::open(*options.trace, error);
        if (!sink.output) {
            std::fprintf(stderr, "pellavo: %s\n", error.c_str());
            return 2;
        }
        sink.trace = Trace(sink.output->file(), {});
    }

    // Declared before the session: the session's pictures belong to the renderer, its links
    // go out through the system's opener.
    std::unique_ptr<eng::sdl::SdlRenderer> headlessRenderer;
    eng::sdl::SdlLinkOpener systemLinks;
    std::unique_ptr<GrownUpGate> gate;
    Session::Setup setup;
    setup.assets = options.assets;
    // The monkey starts from no settings, as its replay does from a fresh file; a player's own
    // settings are not its to change.
    setup.settingsFile = options.settings ? options.settings : options.monkey ? std::nullopt : defaultSettingsFile();
    setup.warnMemorySettings = !options.monkey;
    setup.trace = &sink.trace;
    setup.echo = &stderrLog;
    setup.stopRequested = [] { return StopSignals::received() != 0; };
    Session session(std::move(setup));

    Session::Backends backends;
    MutingSoundPlayer* mutingSpeakers = nullptr;
    if (options.javaClasspath) {
        backends.java = connectJavaShell(*options.javaClasspath, session.log());
        if (!backends.java) {
            std::fprintf(stderr, "pellavo: the Java shell in %s could not start\n", options.javaClasspath->c_str());
            sink.trace.exit(1);
            return 1;
        }
    }

    const eng::DesignFit fit = options.stretch ? eng::DesignFit::Stretch : eng::DesignFit::KeepShape;
    if (headless) {
        headlessRenderer = eng::sdl::SdlRenderer::createHeadless(size, kDesign);
        if (!headlessRenderer) {
            std::fprintf(stderr, "pellavo: cannot render into memory\n");
            sink.trace.exit(1);
            return 1;
        }
        headlessRenderer->setFit(fit);
        hangCurtains(*headlessRenderer, session.assets().root());
        backends.renderer = headlessRenderer.get();
        backends.frameSize = headlessRenderer->designArea().size;
        // Nothing is shown, so a frame is drawn only when a screenshot wants it.
        backends.drawEveryFrame = false;
    } else {
        eng::sdl::SdlRenderer& r = window->renderer();
        r.setFit(fit);
        hangCurtains(r, session.assets().root());
        backends.renderer = &r;
        backends.frameSize = eng::placeDesign(window->size(), kDesign, fit).size;
        backends.picturesMayComeLate = true;
        if (options.gate) {
            const auto font = session.assets().find(kGateFont);
            gate = std::make_unique<GrownUpGate>(std::random_device{}(), font.value_or(kGateFont));
            gate->onFontUnusable = [&session] {
                if (session.assets().reportUnusable(kGateFont))
                    session.log().write(eng::LogPriority::Warn, "runner",
                                        "unreadable font: " + std::string(kGateFont) + "; the grown-up gate draws its sum in bars");
            };
        }
        auto links = std::make_unique<GatedLinkOpener>(systemLinks, gate.get(), session.log());
        links->onGateShown = [&sink] { sink.trace.gate("shown"); };
        backends.links = std::move(links);
        std::string error;
        auto speakers = eng::sdl::SdlMixerSoundPlayer::open(session.assets(), &session.log(), error);
        if (speakers) {
            auto muting = std::make_unique<MutingSoundPlayer>(std::move(speakers), [] { return getMusicState() == 0; });
            mutingSpeakers = muting.get();
            backends.sound = std::move(muting);
        } else {
            session.log().write(eng::LogPriority::Warn, "runner", error + "; playing without sound");
        }
        if (const auto icon = session.assets().find(kWindowIcon)) {
            std::string problem;
            if (!window->setIcon(*icon, problem) && session.assets().reportUnusable(kWindowIcon))
                session.log().write(eng::LogPriority::Warn, "runner",
                                    "unreadable picture: " + std::string(kWindowIcon) + " " + problem + "; the window has no icon");
        }
        backends.screenshot = [&r, &session, &gate](const std::filesystem::path& file) {
            // A window's frame can be read back only before it is shown.
            r.setPresenting(false);
            session.director().textures().awaitShown();
            session.director().drawFrame();
            if (gate) gate->draw(r);
            eng::WriteError written = r.saveScreenshot(file);
            r.present();
            r.setPresenting(true);
            return written;
        };
    }

    // The game draws its random numbers from its director's generator and never seeds it.
    backends.seed = options.seed;
    session.launch(std::move(backends));
    if (window)
        session.log().write(eng::LogPriority::Info, "runner",
                            "window " + std::to_string(static_cast<int>(window->size().width)) + "x" +
                                std::to_string(static_cast<int>(window->size().height)) + " drawn by " +
                                window->rendererName());

    // The game turned its sound flag on at launch; the desktop's mute is remembered apart.
    MuteSwitch mute(mutingSpeakers, *session.director().services().settings);
    mute.applyStored(options.mute);

    RunEnd end{RunEnd::Why::ScriptDone, 0};
    const auto stopSignal = [] { return StopSignals::received(); };
    if (options.monkey) {
        ScriptPlayer player(session, [&session] {
            session.frame();
            return true;
        });
        player.stopSignal = stopSignal;
        end = playMonkey(session, player, options);
    } else if (window) {
        WindowStage stage(*window, session, gate.get(), &mute, [&sink](std::string_view what) { sink.trace.gate(what); });
        if (script) {
            ScriptPlayer player(session, [&stage] { return stage.frame(true); });
            player.intercept = [&stage](const ScriptCommand& c) { return stage.input().takeScriptCommand(c); };
            player.stopSignal = stopSignal;
            end = player.play(*script);
        } else {
            end = stage.playFreely(stopSignal);
        }
    } else {
        ScriptPlayer player(session, [&session] {
            session.frame();
            return true;
        });
        player.stopSignal = stopSignal;
        end = player.play(script ? *script : defaultHeadlessScript());
    }
    if (options.stats) std::fputs(session.frameReport().text().c_str(), stderr);
    if (!sink.trace.flush()) {
        // Like a trace that cannot be created: bad usage, as --help says.
        std::fprintf(stderr, "pellavo: the trace %s could not be written in full (%s)\n", options.trace->c_str(),
                     sink.trace.failure().message().c_str());
        return 2;
    }
    return end.status;
}
