#include "web/web_game.h"

#include <cstdio>
#include <cstdlib>
#include <random>

#include "bridge/music_state.h"
#include "engine/backend/sdl/sdl_mixer_sound_player.h"
#include "engine/backend/sdl/sdl_renderer.h"
#include "engine/backend/sdl/sdl_window.h"
#include "engine/backend/web/browser_page.h"
#include "engine/backend/web/new_tab_link_opener.h"
#include "engine/input/listeners.h"
#include "engine/render/design_place.h"
#include "engine/scene/scene.h"
#include "host/curtains.h"
#include "host/gated_link_opener.h"
#include "host/grown_up_gate.h"
#include "host/mute_switch.h"
#include "host/muting_sound_player.h"
#include "host/session.h"
#include "host/window_input.h"

namespace {

constexpr eng::Size kDesign{1096, 640};
// The grown-up gate writes its question in the game's own font, as on the desktop.
constexpr const char* kGateFont = "f_MarkerFelt.ttf";
// Where the page's file system has the asset pack and the browser's storage.
constexpr const char* kAssets = "/assets";
constexpr const char* kStorage = "/storage";
// A tool that drives the clock gets at most this many steps in one animation frame.
constexpr int kMostAskedSteps = 600;

}  // namespace

std::unique_ptr<WebGame> WebGame::open() {
    std::unique_ptr<WebGame> game(new WebGame());
    std::string error;
    // The page's style sizes the canvas; the window follows it.
    game->window_ = eng::sdl::SdlWindow::open("pellavo", kDesign, kDesign, error);
    if (!game->window_) {
        eng::web::tellPageFailed("This browser cannot draw the game (" + error + ").");
        return nullptr;
    }
    game->storage_ = std::make_unique<eng::web::BrowserStorage>(kStorage);
    game->settingsFiles_ = std::make_unique<eng::web::BrowserSettingsFiles>(*game->storage_);
    // The trace goes to the console, a line at a time, as the runner writes it.
    game->trace_ = Trace(stdout, {});
    eng::web::listenToBackButton();
    return game;
}

WebGame::~WebGame() = default;

void WebGame::visibilityChanged(bool hidden) { setAway(hidden, upright_); }

void WebGame::setAway(bool hidden, bool upright) {
    const bool wasAway = hidden_ || upright_;
    hidden_ = hidden;
    upright_ = upright;
    const bool away = hidden_ || upright_;
    if (away == wasAway) return;
    // The game stands still in a hidden tab and under the turn picture; its tune does not
    // play on behind them.
    eng::web::holdSound(away);
    if (!session_) return;
    if (away) session_->background();
    else session_->foreground();
    trace_.flush();
}

void WebGame::watchPacks() {
    const eng::Scene* scene = session_->director().runningScene();
    if (scene && scene->name() != pageScene_) {
        pageScene_ = scene->name();
        eng::web::tellPageScene(pageScene_);
    }
    if (!homeShown_ && scene && scene->name() == "Home") {
        homeShown_ = true;
        packs_.fetchAllInBackground();
    }
    if (const int landed = packs_.landed(); landed != packsLanded_) {
        packsLanded_ = landed;
        session_->assets().filesAdded();
    }
    while (auto note = packs_.takeNote())
        session_->log().write(note->warning ? eng::LogPriority::Warn : eng::LogPriority::Info, "web", note->text);
}

// Everything of one launch, the game's finger and sound with it; the storage stays.
void WebGame::release() {
    pageScene_.clear();
    input_.reset();
    mute_.reset();
    session_.reset();
    gate_.reset();
}

void WebGame::launch() {
    Session::Setup setup;
    setup.assets = kAssets;
    setup.settingsFile = storage_->folder() / "settings.xml";
    setup.settingsFiles = settingsFiles_.get();
    setup.trace = &trace_;
    session_ = std::make_unique<Session>(std::move(setup));
    reportStorage();

    Session::Backends backends;
    eng::sdl::SdlRenderer& r = window_->renderer();
    r.setFit(eng::web::pageWants("fitStretch") ? eng::DesignFit::Stretch : eng::DesignFit::KeepShape);
    hangCurtains(r, kAssets);
    backends.renderer = &r;
    backends.packs = &packs_;
    backends.frameSize = eng::placeDesign(window_->size(), kDesign, r.fit()).size;
    // A link opens in a new tab, once a grown-up has answered the gate's question.
    const auto font = session_->assets().find(kGateFont);
    gate_ = std::make_unique<GrownUpGate>(std::random_device{}(), font.value_or(kGateFont));
    gate_->onFontUnusable = [this] {
        if (session_->assets().reportUnusable(kGateFont))
            session_->log().write(eng::LogPriority::Warn, "web",
                                  std::string("unreadable font: ") + kGateFont + "; the grown-up gate draws its sum in bars");
    };
    auto links = std::make_unique<GatedLinkOpener>(newTab_, gate_.get(), session_->log());
    links->onGateShown = [this] { trace_.gate("shown"); };
    backends.links = std::move(links);
    std::string error;
    // The browser holds the sound back until the first touch; SDL resumes it then.
    MutingSoundPlayer* muting = nullptr;
    if (auto speakers = eng::sdl::SdlMixerSoundPlayer::open(session_->assets(), &session_->log(), error)) {
        auto player = std::make_unique<MutingSoundPlayer>(std::move(speakers), [] { return getMusicState() == 0; });
        muting = player.get();
        backends.sound = std::move(player);
    } else {
        session_->log().write(eng::LogPriority::Warn, "web", error + "; playing without sound");
    }
    // The page draws once per animation frame, whatever the steps it ran.
    backends.drawEveryFrame = false;

    // The game draws its random numbers from its director's generator and never seeds it;
    // the page plays the desktop's default seed.
    backends.seed = 1;
    session_->launch(std::move(backends));
    session_->log().write(eng::LogPriority::Info, "web", "canvas drawn by " + window_->rendererName());
    mute_ = std::make_unique<MuteSwitch>(muting, *session_->director().services().settings);
    mute_->applyStored(false);
    input_ = std::make_unique<WindowInput>(*session_, gate_.get(), mute_.get(),
                                           [this](std::string_view what) { trace_.gate(what); });
    input_->fitTo(window_->size(), r.fit());
    if (eng::web::pageWants("logTouches"))
        input_->onGameTouch = [this](std::string_view what, eng::Vec2 at) {
            char line[64];
            std::snprintf(line, sizeof line, "touch %.*s %.1f %.1f", static_cast<int>(what.size()), what.data(), at.x, at.y);
            session_->log().write(eng::LogPriority::Debug, "web", line);
        };
    if (hidden_ || upright_) session_->background();
}

void WebGame::reportStorage() {
    while (auto failure = storage_->takeFailure())
        session_->log().write(eng::LogPriority::Warn, "web", *failure);
}

void WebGame::takeEvents() {
    using Kind = eng::sdl::WindowEvent::Kind;
    eng::Director& d = session_->director();
    while (auto e = window_->nextEvent()) {
        if (e->kind == Kind::Resized) input_->fitTo(window_->size(), window_->renderer().fit());
        else if (e->kind != Kind::Close) input_->handle(*e, false);  // the page closes without asking
        if (d.ended()) return;
    }
    for (int n = eng::web::takeBackPresses(); n > 0 && !d.ended(); --n)
        input_->handle(eng::sdl::WindowEvent{Kind::Back}, false);
}

void WebGame::draw() {
    eng::Director& d = session_->director();
    if (input_->gameRuns()) {
        d.drawFrame();
        return;
    }
    eng::sdl::SdlRenderer& r = window_->renderer();
    r.setPresenting(false);
    d.drawFrame();
    gate_->draw(r);
    r.present();
    r.setPresenting(true);
}

bool WebGame::animationFrame() {
    if (!session_) {
        if (!storage_->loaded()) return true;
        launch();
        draw();
        trace_.flush();
        eng::web::tellPageReady();
        return true;
    }
    setAway(hidden_, eng::web::pageWants("upright"));
    eng::Director& d = session_->director();
    takeEvents();
    // While the gate is up the game's clock stands still, as on the desktop; under the turn
    // picture no step runs at all, as in a hidden tab, and steps a tool asks for wait.
    if (!upright_) {
        const std::optional<int> asked = eng::web::takeAskedSteps(kMostAskedSteps);
        clock_.setStep(d.frameInterval());
        const int due = asked ? *asked : clock_.stepsDue(eng::sdl::SdlWindow::wallSeconds());
        for (int steps = due; steps > 0 && !d.ended(); --steps) input_->step();
    }
    reportStorage();
    watchPacks();
    if (d.ended()) {
        trace_.exit(d.exitStatus());
        trace_.flush();
        const bool again = eng::web::tellPageEnded(d.exitStatus());
        release();
        if (!again) return false;
        // Nobody can leave a page that has none behind it: the game starts again.
        trace_ = Trace(stdout, {});
        launch();
        draw();
        trace_.flush();
        return true;
    }
    draw();
    trace_.flush();
    eng::web::tellPageTime(d.time());
    return true;
}
