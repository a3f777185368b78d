/*
 * Assembles one run of the game and drives it. The constructor prepares the trace, log, assets and
 * settings; launch() wraps the sound, Java and link backends in tracing versions, builds the
 * director on top of them and starts the app. After that, frame() steps the director once and
 * records the cost. launch() has to come before frame(), background() and foreground(), which work
 * on the director.
 */
#include "host/session.h"

#include "app/game_app.h"
#include "app/start_hook.h"
#include "bridge/java_shell_connection.h"
#include "engine/diagnostics/allocation_counter.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene.h"
#include "engine/settings/file_settings_store.h"
#include "engine/scene/picture_cache.h"

// Without a trace from the caller, events go to nullTrace_, so the code below can use trace_
// without testing it.
Session::Session(Setup setup)
    : trace_(setup.trace ? setup.trace : &nullTrace_),
      log_(*trace_, setup.echo),
      assets_(std::move(setup.assets), &log_),
      stopRequested_(setup.stopRequested) {
    assets_.onMissing = [this](std::string_view name) { trace_->missingAsset(name); };
    std::unique_ptr<eng::SettingsStore> store;
    if (setup.settingsFile)
        store = std::make_unique<eng::FileSettingsStore>(
            *setup.settingsFile, &log_, setup.settingsFiles ? *setup.settingsFiles : eng::diskSettingsFiles(),
            setup.stopRequested);
    else {
        if (setup.warnMemorySettings)
            log_.write(eng::LogPriority::Warn, "runner", "no home folder: settings are kept only while the game runs");
        store = std::make_unique<eng::MemorySettingsStore>();
    }
    settings_ = std::make_unique<TracingSettingsStore>(std::move(store), *trace_);
}

// Undoes launch() in reverse, the shell connection before the director. The trace clock reads the
// director, so it is replaced by one holding a copy of the final time before the director goes.
Session::~Session() {
    // The connection before this session's is back, with its own observer.
    shell_.reset();
    // Events after the session (its exit) keep the time it ended at.
    if (director_) trace_->setClock([t = director_->time()] { return t; });
    // The scenes go first: their pictures belong to the renderer, their sounds to the player.
    director_.reset();
}

void Session::launch(Backends backends) {
    backends_ = std::move(backends);
    // Sound and Java are filled in when absent because the tracing wrappers below take them by
    // reference. Links may stay null, as that wrapper takes a pointer.
    if (!backends_.sound) backends_.sound = std::make_unique<SilentSoundPlayer>(assets_, log_);
    if (!backends_.java) backends_.java = std::make_unique<NoJavaVm>(log_);
    sound_ = std::make_unique<TracingSoundPlayer>(*backends_.sound, assets_, *trace_);
    java_ = std::make_unique<TracingJavaCalls>(*backends_.java, *trace_);
    links_ = std::make_unique<TracingLinkOpener>(backends_.links.get(), *trace_);

    eng::Services services;
    services.log = &log_;
    services.settings = settings_.get();
    services.sound = sound_.get();
    services.java = java_.get();
    services.links = links_.get();
    services.assets = &assets_;
    services.renderer = backends_.renderer;
    services.packs = backends_.packs;
    director_ = std::make_unique<eng::Director>(services);
    director_->random().seed(backends_.seed);
    director_->setFrameSize(backends_.frameSize);
    director_->setDrawing(backends_.drawEveryFrame);
    director_->pictures().setLateFrames(backends_.picturesMayComeLate ? eng::PictureCache::kNeverWait : 0);
    director_->pictures().stopWaitingWhen(stopRequested_);
    trace_->setClock([d = director_.get()] { return d->time(); });
    director_->onSceneStart = [this](const eng::Scene& scene, std::optional<float> fade) {
        trace_->scene(scene.name(), fade);
    };
    shell_ = std::make_unique<bridge::JavaShellConnection>(
        director_->services(), [this](std::string_view word) { trace_->command(word); });

    // The clock, the scene hook and the shell connection are set up before this call, so what the
    // app does while starting can already reach the trace.
    pellavo_android_app_init(nullptr);
    if (GameApp* app = currentGameApp()) app->launchFinished(*director_);
}

eng::WriteError Session::screenshot(const std::filesystem::path& file) {
    // A backend's own way of taking pictures comes first. Otherwise a renderer is required, and a
    // frame is drawn just before saving, so the picture does not depend on whether the last step
    // drew one.
    if (backends_.screenshot) return backends_.screenshot(file);
    if (!backends_.renderer) return eng::WriteError("nothing is drawn in this run");
    director_->drawFrame();
    return backends_.renderer->saveScreenshot(file);
}

void Session::background() {
    if (GameApp* app = currentGameApp()) app->enteredBackground(*director_);
}

void Session::foreground() {
    if (GameApp* app = currentGameApp()) app->willEnterForeground(*director_);
}

void Session::frame() {
    // The counter is read on both sides of the step, so the difference is what this frame
    // allocated on this thread.
    const std::uint64_t before = eng::diag::threadAllocations();
    director_->step(director_->frameInterval());
    const std::uint64_t made = eng::diag::threadAllocations() - before;
    // Tested after the step, so a frozen frame still runs but is left out of the report's counts
    // and averages.
    if (!director_->animating()) return;  // a frozen frame costs nothing
    const auto& cost = director_->lastFrameCost();
    report_.add(cost.updateSeconds, cost.drawSeconds, cost.drawn, made);
}
