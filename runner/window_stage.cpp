#include "runner/window_stage.h"

#include "engine/backend/sdl/sdl_renderer.h"
#include "engine/backend/sdl/sdl_window.h"
#include "host/grown_up_gate.h"
#include "host/session.h"

namespace {
// Behind by more than this (a debugger stop, a busy machine), the clock starts afresh
// rather than rushing frames to catch up.
constexpr double kMostBehind = 0.25;
}  // namespace

WindowStage::WindowStage(eng::sdl::SdlWindow& window, Session& session, GrownUpGate* gate, MuteSwitch* mute,
                         std::function<void(std::string_view)> onGate)
    : window_(window),
      session_(session),
      gate_(gate),
      input_(session, gate, mute, std::move(onGate)),
      nextFrame_(eng::sdl::SdlWindow::wallSeconds()) {
    fitToWindow();
}

// The picture's place in the window's own coordinates, where its events are; the renderer
// places it the same way in its pixels.
void WindowStage::fitToWindow() { input_.fitTo(window_.size(), window_.renderer().fit()); }

bool WindowStage::frame(bool scripted) {
    using Kind = eng::sdl::WindowEvent::Kind;
    eng::Director& d = session_.director();
    while (auto e = window_.nextEvent()) {
        if (e->kind == Kind::Close) closed_ = true;
        else if (e->kind == Kind::Resized) fitToWindow();
        else if (e->kind == Kind::Stats) showStats_ = !showStats_;
        else input_.handle(*e, scripted);
    }
    if (closed_) return false;
    if (d.ended()) return true;  // the game ended on an event; the caller sees it
    eng::sdl::SdlRenderer& r = window_.renderer();
    const bool stats = showStats_ && input_.gameRuns();
    if (stats) r.setPresenting(false);
    input_.step();
    if (!input_.gameRuns()) {
        drawGate();
    } else if (stats) {
        drawStats();
        r.present();
    }
    r.setPresenting(true);

    nextFrame_ += session_.director().frameInterval();
    const double now = eng::sdl::SdlWindow::wallSeconds();
    if (now > nextFrame_ + kMostBehind) nextFrame_ = now;
    eng::sdl::SdlWindow::waitUntil(nextFrame_);
    return true;
}

void WindowStage::drawStats() {
    eng::sdl::SdlRenderer& r = window_.renderer();
    if (!statsText_ || ++statsAge_ >= 30) {
        statsAge_ = 0;
        if (const auto font = session_.assets().find("f_MarkerFelt.ttf"))
            statsText_ = r.renderText(*font, 16, session_.frameReport().brief());
    }
    if (!statsText_) return;
    const eng::Size size = statsText_->size();
    const eng::Size design = session_.director().designSize();
    // A dark strip under the text, in the top-left corner.
    r.fillRect(eng::Rect{{0, design.height - size.height - 8}, {size.width + 12, size.height + 8}}, {0, 0, 0}, 0.6f);
    const eng::Affine place{1, 0, 0, 1, 6, design.height - size.height - 4};
    r.drawTexture(*statsText_, eng::Rect{{0, 0}, size}, place, eng::QuadStyle{{255, 255, 120}, 1, false});
}

void WindowStage::drawGate() {
    eng::sdl::SdlRenderer& r = window_.renderer();
    r.setPresenting(false);
    session_.director().drawFrame();
    gate_->draw(r);
    r.present();
    r.setPresenting(true);
}

RunEnd WindowStage::playFreely(const std::function<int()>& stopSignal) {
    RunEnd end{RunEnd::Why::WindowClosed, 0};
    while (true) {
        if (const int signal = stopSignal ? stopSignal() : 0) {
            end = {RunEnd::Why::Signalled, 128 + signal};
            break;
        }
        if (!frame(false)) break;
        if (session_.director().ended()) {
            end = {RunEnd::Why::GameEnded, session_.director().exitStatus()};
            break;
        }
    }
    session_.trace().exit(end.status);
    return end;
}
