#include "web/web_game.h"

#include <cstdio>
#include <cstdlib>

#include "engine/backend/sdl/sdl_mixer_sound_player.h"
#include "engine/backend/sdl/sdl_renderer.h"
#include "engine/backend/sdl/sdl_window.h"
#include "engine/backend/web/browser_page.h"
#include "engine/backend/web/new_tab_link_opener.h"
#include "engine/input/listeners.h"
#include "runner/session.h"

namespace {

constexpr eng::Size kDesign{1096, 640};
// The mouse, or the one finger SDL follows on a touch screen.
constexpr int kFinger = 1;
// Where the page's file system has the asset pack and the browser's storage.
constexpr const char* kAssets = "/assets";
constexpr const char* kStorage = "/storage";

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
    eng::web::onVisibilityChange([g = game.get()](bool hidden) {
        g->hidden_ = hidden;
        if (!g->session_) return;
        if (hidden) g->session_->background();
        else g->session_->foreground();
        g->trace_.flush();
    });
    return game;
}

WebGame::~WebGame() = default;

void WebGame::launch() {
    Session::Setup setup;
    setup.assets = kAssets;
    setup.settingsFile = storage_->folder() / "settings.xml";
    setup.settingsFiles = settingsFiles_.get();
    setup.trace = &trace_;
    session_ = std::make_unique<Session>(std::move(setup));
    reportStorage();

    Session::Backends backends;
    backends.renderer = &window_->renderer();
    backends.frameSize = window_->size();
    // The grown-up gate, once the game has one, stands between the game and this opener.
    backends.links = std::make_unique<eng::web::NewTabLinkOpener>();
    std::string error;
    // The browser holds the sound back until the first touch; SDL resumes it then.
    backends.sound = eng::sdl::SdlMixerSoundPlayer::open(session_->assets(), &session_->log(), error);
    if (!backends.sound) session_->log().write(eng::LogPriority::Warn, "web", error + "; playing without sound");
    // The page draws once per animation frame, whatever the steps it ran.
    backends.drawEveryFrame = false;

    // The game draws its random numbers from std::rand and never seeds it.
    std::srand(1);
    session_->launch(std::move(backends));
    session_->log().write(eng::LogPriority::Info, "web", "canvas drawn by " + window_->rendererName());
    if (hidden_) session_->background();
}

void WebGame::reportStorage() {
    while (auto failure = storage_->takeFailure())
        session_->log().write(eng::LogPriority::Warn, "web", *failure + "; the settings last only while the page is open");
}

void WebGame::takeEvents() {
    using Kind = eng::sdl::WindowEvent::Kind;
    eng::Director& d = session_->director();
    while (auto e = window_->nextEvent()) {
        switch (e->kind) {
            case Kind::Close: break;  // the page closes without asking
            case Kind::Minimised: session_->background(); break;
            case Kind::Restored: session_->foreground(); break;
            case Kind::Resized: d.setFrameSize(window_->size()); break;
            case Kind::FingerDown: d.touchDown(kFinger, d.toDesign(e->pixels)); break;
            case Kind::FingerMove: d.touchMove(kFinger, d.toDesign(e->pixels)); break;
            case Kind::FingerUp: d.touchUp(kFinger, d.toDesign(e->pixels)); break;
            case Kind::Back: d.keyReleased(eng::kKeyBack); break;
        }
        if (d.ended()) return;
    }
    for (int n = eng::web::takeBackPresses(); n > 0 && !d.ended(); --n) d.keyReleased(eng::kKeyBack);
}

bool WebGame::animationFrame() {
    if (!session_) {
        if (!storage_->loaded()) return true;
        launch();
        session_->director().drawFrame();
        trace_.flush();
        eng::web::tellPageReady();
        return true;
    }
    eng::Director& d = session_->director();
    takeEvents();
    for (int steps = clock_.stepsDue(eng::sdl::SdlWindow::wallSeconds()); steps > 0 && !d.ended(); --steps)
        session_->frame();
    reportStorage();
    if (d.ended()) {
        trace_.exit(d.exitStatus());
        eng::web::tellPageEnded(d.exitStatus());
        return false;
    }
    d.drawFrame();
    trace_.flush();
    eng::web::tellPageTime(d.time());
    return true;
}
