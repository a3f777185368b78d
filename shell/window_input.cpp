/*
 * Feeds window events and script commands to the game, or to the gate while that is up. gameRuns
 * makes the choice and is asked again after the game has acted, because a frame or a touch can
 * itself raise the gate. Answers from the gate pass through tell to the onGate callback. Both the
 * gate and the mute switch may be null; without a gate the game always runs.
 */
#include "shell/window_input.h"

#include "engine/input/listeners.h"
#include "shell/grown_up_gate.h"
#include "shell/mute_switch.h"
#include "shell/session.h"

namespace {
// The mouse is one finger.
constexpr int kMouseFinger = 1;
}  // namespace

WindowInput::WindowInput(Session& session, GrownUpGate* gate, MuteSwitch* mute,
                         std::function<void(std::string_view)> onGate)
    : session_(session), gate_(gate), mute_(mute), onGate_(std::move(onGate)) {}

bool WindowInput::gameRuns() const { return !(gate_ && gate_->up()); }

void WindowInput::step() {
    if (!gameRuns()) return;
    session_.frame();
    // The frame just run may have raised the gate. The finger's release would then go to the gate,
    // so the game's touch is ended here.
    if (!gameRuns()) session_.director().cancelTouch();
}

void WindowInput::tell(GrownUpGate::Outcome how) {
    using Outcome = GrownUpGate::Outcome;
    if (!onGate_ || how == Outcome::Nothing) return;
    // A wrong answer is a way back to the game as much as the cross is.
    onGate_(how == Outcome::Passed ? "passed" : "cancelled");
}

// Returns whether the gate used up the command; false leaves it to the caller. While the gate is
// up, a tap or release answers it, the back key cancels it, and other keys and finger moves are
// swallowed.
bool WindowInput::takeScriptCommand(const ScriptCommand& c) {
    using Kind = ScriptCommand::Kind;
    // Past this line gate_ is not null, since gameRuns is false only with a gate.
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

void WindowInput::handle(const eng::sdl::WindowEvent& e, bool scripted) {
    using Kind = eng::sdl::WindowEvent::Kind;
    eng::Director& d = session_.director();
    // Handled before the gate is looked at, so muting works while it is up too.
    if (e.kind == Kind::Mute) {
        if (mute_) mute_->toggle();
        return;
    }
    if (!gameRuns()) {
        // The game hears nothing while the gate is up.
        GrownUpGate::Outcome outcome = GrownUpGate::Outcome::Nothing;
        if (e.kind == Kind::FingerUp) outcome = gate_->tap(d.toDesign(e.pixels));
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
            // While a script plays, real fingers, the back key and lost focus must not disturb its
            // touches. Minimising and restoring still count.
            if (!scripted) d.cancelTouch();
            break;
        case Kind::FingerDown:
            if (!scripted) d.touchDown(kMouseFinger, d.toDesign(e.pixels));
            break;
        case Kind::FingerMove:
            if (!scripted) d.touchMove(kMouseFinger, d.toDesign(e.pixels));
            break;
        case Kind::FingerUp:
            if (!scripted) d.touchUp(kMouseFinger, d.toDesign(e.pixels));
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
