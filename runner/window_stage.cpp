#include "runner/window_stage.h"

#include "engine/backend/sdl/sdl_window.h"
#include "engine/input/listeners.h"
#include "runner/session.h"

namespace {
// The mouse is one finger.
constexpr int kMouseFinger = 1;
// Behind by more than this (a debugger stop, a busy machine), the clock starts afresh
// rather than rushing frames to catch up.
constexpr double kMostBehind = 0.25;
}  // namespace

WindowStage::WindowStage(eng::sdl::SdlWindow& window, Session& session)
    : window_(window), session_(session), nextFrame_(eng::sdl::SdlWindow::wallSeconds()) {
    fitToWindow();
}

void WindowStage::fitToWindow() { session_.director().setFrameSize(window_.size()); }

bool WindowStage::frame(bool scripted) {
    using Kind = eng::sdl::WindowEvent::Kind;
    eng::Director& d = session_.director();
    while (auto e = window_.nextEvent()) {
        switch (e->kind) {
            case Kind::Close: closed_ = true; break;
            case Kind::Minimised: session_.background(); break;
            case Kind::Restored: session_.foreground(); break;
            case Kind::Resized: fitToWindow(); break;
            case Kind::FingerDown:
                if (!scripted) d.touchDown(kMouseFinger, d.toDesign(e->pixels));
                break;
            case Kind::FingerMove:
                if (!scripted) d.touchMove(kMouseFinger, d.toDesign(e->pixels));
                break;
            case Kind::FingerUp:
                if (!scripted) d.touchUp(kMouseFinger, d.toDesign(e->pixels));
                break;
            case Kind::Back:
                if (!scripted) d.keyReleased(eng::kKeyBack);
                break;
        }
    }
    if (closed_) return false;
    if (d.ended()) return true;  // the game ended on an event; the caller sees it
    session_.frame();

    nextFrame_ += Session::kFrame;
    const double now = eng::sdl::SdlWindow::wallSeconds();
    if (now > nextFrame_ + kMostBehind) nextFrame_ = now;
    eng::sdl::SdlWindow::waitUntil(nextFrame_);
    return true;
}

RunEnd WindowStage::playFreely() {
    RunEnd end{RunEnd::Why::WindowClosed, 0};
    while (true) {
        if (!frame(false)) break;
        if (session_.director().ended()) {
            end = {RunEnd::Why::GameEnded, session_.director().exitStatus()};
            break;
        }
    }
    session_.trace().exit(end.status);
    return end;
}
