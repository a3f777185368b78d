/*
 * Routes window events and script commands either to the game or to the gate in front of it.
 * gameRuns() makes that choice, and it is asked again after the game has been given a frame or an
 * event, because either may bring the gate up. Positions pass through toDesign(), which relies on
 * area_ and the Director's frame size describing the same rectangle. Gate answers go through
 * tell() to the onGate_ callback.
 */
#include "host/window_input.h"

#include "engine/input/listeners.h"
#include "host/grown_up_gate.h"
#include "host/mute_switch.h"
#include "host/session.h"

namespace {
// The mouse is one finger.
constexpr int kMouseFinger = 1;
}  // namespace

WindowInput::WindowInput(Session& session, GrownUpGate* gate, MuteSwitch* mute,
                         std::function<void(std::string_view)> onGate)
    : session_(session),
      gate_(gate),
      mute_(mute),
      onGate_(std::move(onGate)),
      area_{{0, 0}, session.director().frameSize()} {}

// Both halves of the mapping change together: area_ gives the origin that toDesign() subtracts,
// and the Director gets the matching size. Changing one alone would make touches land in the wrong
// place.
void WindowInput::fitTo(eng::Size size, eng::DesignFit fit) {
    eng::Director& d = session_.director();
    area_ = eng::placeDesign(size, d.designSize(), fit);
    d.setFrameSize(area_.size);
}

// With the picture's corner at (100, 0), a touch at (150, 40) reaches the Director as (50, 40).
eng::Vec2 WindowInput::toDesign(eng::Vec2 px) const { return session_.director().toDesign(px - area_.origin); }

// Without a gate the game always runs. When this is false gate_ is therefore not null, and the
// gate branches below use it unchecked.
bool WindowInput::gameRuns() const { return !(gate_ && gate_->up()); }

void WindowInput::step() {
    if (!gameRuns()) return;
    session_.frame();
    if (!gameRuns()) session_.director().cancelTouch();
}

void WindowInput::tell(GrownUpGate::Outcome how) {
    using Outcome = GrownUpGate::Outcome;
    if (!onGate_ || how == Outcome::Nothing) return;
    // A wrong answer is a way back to the game as much as the cross is.
    onGate_(how == Outcome::Passed ? "passed" : "cancelled");
}

// A tap and a release each answer the gate, while a press or a move is taken without effect so
// that it cannot reach the game behind.
bool WindowInput::takeScriptCommand(const ScriptCommand& c) {
    using Kind = ScriptCommand::Kind;
    if (gameRuns()) return false;
    switch (c.kind) {
        case Kind::Tap:
        case Kind::Up: tell(gate_->tap(c.from)); return true;
        case Kind::Key:
            if (c.key == eng::kKeyBack) tell(gate_->cancel());
            return true;
        case Kind::Down:
        case Kind::Move:
        case Kind::Drag: return true;
        default: return false;
    }
}

// Expects finger events only: whatever is neither a press nor a move is handled as a release. The
// hook hears the touch before the Director does.
void WindowInput::touch(const eng::sdl::WindowEvent& e) {
    using Kind = eng::sdl::WindowEvent::Kind;
    eng::Director& d = session_.director();
    const eng::Vec2 at = toDesign(e.pixels);
    if (onGameTouch) onGameTouch(e.kind == Kind::FingerDown ? "down" : e.kind == Kind::FingerMove ? "move" : "up", at);
    if (e.kind == Kind::FingerDown) d.touchDown(kMouseFinger, at);
    else if (e.kind == Kind::FingerMove) d.touchMove(kMouseFinger, at);
    else d.touchUp(kMouseFinger, at);
}

// The order of the checks matters: mute works even with the gate up, and margin touches are
// dropped before either the gate or the game can see them.
void WindowInput::handle(const eng::sdl::WindowEvent& e, bool scripted) {
    using Kind = eng::sdl::WindowEvent::Kind;
    eng::Director& d = session_.director();
    if (e.kind == Kind::Mute) {
        if (mute_) mute_->toggle();
        return;
    }
    const bool finger = e.kind == Kind::FingerDown || e.kind == Kind::FingerMove || e.kind == Kind::FingerUp;
    // A press is judged by its position, later events by how the touch began. Pressing in the
    // margin sets inMargin_, a move onto the picture is still dropped, and the release is dropped
    // and clears the flag. A touch begun on the picture keeps being delivered when it strays into
    // the margin.
    if (finger && (e.kind == Kind::FingerDown ? !area_.contains(e.pixels) : inMargin_)) {
        inMargin_ = e.kind != Kind::FingerUp;
        return;
    }
    if (!gameRuns()) {
        // The game hears nothing while the gate is up.
        GrownUpGate::Outcome outcome = GrownUpGate::Outcome::Nothing;
        // Only the release answers the gate. Minimising and restoring still reach the session,
        // since they concern the whole program and not just the game's input.
        if (e.kind == Kind::FingerUp) outcome = gate_->tap(toDesign(e.pixels));
        else if (e.kind == Kind::Back) outcome = gate_->cancel();
        else if (e.kind == Kind::Minimised) session_.background();
        else if (e.kind == Kind::Restored) session_.foreground();
        tell(outcome);
        return;
    }
    switch (e.kind) {
        case Kind::Minimised: session_.background(); break;
        case Kind::Restored: session_.foreground(); break;
        case Kind::FocusLost:
            if (!scripted) d.cancelTouch();
            break;
        case Kind::FingerDown:
        case Kind::FingerMove:
        case Kind::FingerUp:
            if (!scripted) touch(e);
            break;
        case Kind::Back:
            if (!scripted) d.keyReleased(eng::kKeyBack);
            break;
        case Kind::Close:
        case Kind::Resized:
        case Kind::Stats:
        case Kind::Mute: break;
    }
    // A link from this very touch brought the gate up: the game's finger is let go.
    if (!gameRuns()) d.cancelTouch();
}
