#include "runner/window_screen.h"

#include <string_view>

#include "engine/render/design_place.h"
#include "engine/scene/picture_cache.h"
#include "host/curtains.h"
#include "host/grown_up_gate.h"

namespace {
constexpr eng::Size kDesign{1096, 640};
constexpr std::string_view kWindowIcon = "h_play.png";
}  // namespace

std::unique_ptr<WindowScreen> WindowScreen::open(eng::Size size, std::string& error) {
    auto window = eng::sdl::SdlWindow::open("pellavo", size, kDesign, error);
    if (!window) return nullptr;
    return std::unique_ptr<WindowScreen>(new WindowScreen(std::move(window)));
}

void WindowScreen::connect(Session& session, eng::DesignFit fit, GrownUpGate* gate, Session::Backends& backends) {
    eng::sdl::SdlRenderer& r = window_->renderer();
    r.setFit(fit);
    hangCurtains(r, session.assets().root());
    backends.renderer = &r;
    backends.frameSize = eng::placeDesign(window_->size(), kDesign, fit).size;
    backends.picturesMayComeLate = true;
    backends.screenshot = [&r, &session, gate](const std::filesystem::path& file) {
        // A window's frame can be read back only before it is shown.
        r.setPresenting(false);
        session.director().pictures().awaitShown();
        session.director().drawFrame();
        if (gate) gate->draw(r);
        eng::WriteError written = r.saveScreenshot(file);
        r.present();
        r.setPresenting(true);
        return written;
    };
}

void WindowScreen::showIcon(Session& session) {
    // The icon comes with the game's own play button, read once for both off the thread that
    // draws; a damaged one is reported as the game's is, and the window has none.
    if (const auto icon = session.assets().find(kWindowIcon))
        window_->renderer().lendPixels(*icon, [w = window_.get()](SDL_Surface& pixels) { w->setIcon(pixels); });
}

void WindowScreen::sayOpened(Session& session) {
    session.log().write(eng::LogPriority::Info, "runner",
                        "window " + std::to_string(static_cast<int>(window_->size().width)) + "x" +
                            std::to_string(static_cast<int>(window_->size().height)) + " drawn by " +
                            window_->rendererName());
}
