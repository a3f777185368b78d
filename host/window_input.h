#pragma once

#include <functional>
#include <string_view>

#include "engine/backend/sdl/sdl_window.h"
#include "engine/core/geometry.h"
#include "engine/render/design_place.h"
#include "host/grown_up_gate.h"
#include "host/script_command.h"

class MuteSwitch;
class Session;

// Where the window's events go: to the game, or to the grown-up gate while it is up (the game
// then hears nothing and its clock stands still); M mutes whatever is up.
class WindowInput {
public:
    // `gate` and `mute` may be null. `onGate` hears "passed" and "cancelled".
    WindowInput(Session& session, GrownUpGate* gate, MuteSwitch* mute,
                std::function<void(std::string_view)> onGate = {});

    // A window of `size` (the coordinates of its events): the game's picture takes its place
    // in it, the Director's frame becomes that rectangle, and a touch that starts in the
    // margins reaches nothing. Until then the picture is the Director's whole frame.
    void fitTo(eng::Size size, eng::DesignFit fit);
    const eng::Rect& area() const { return area_; }
    // Hears each touch the game is handed ("down", "move", "up"), in design points: for tools
    // that check where a window's touches land.
    std::function<void(std::string_view what, eng::Vec2 design)> onGameTouch;
    // While a script drives, the mouse and the back key are the script's; the gate still
    // answers the mouse, since no script asks it anything.
    void handle(const eng::sdl::WindowEvent& event, bool scripted);
    // The game's frame runs only while the gate is down.
    bool gameRuns() const;
    // One frame of the game, unless the gate stands in front of it (its clock then
    // stands still). A link asked for in the frame brings the gate up and lets go of the
    // game's finger.
    void step();
    // A script's command while the gate is up: taps answer it, the back key cancels it,
    // other touches and keys are swallowed. False (not taken) while the gate is down, and for
    // commands that are not input.
    bool takeScriptCommand(const ScriptCommand& command);

private:
    void tell(GrownUpGate::Outcome outcome);
    // A window position in design points, measured from the picture's corner.
    eng::Vec2 toDesign(eng::Vec2 windowPixels) const;
    void touch(const eng::sdl::WindowEvent& event);

    Session& session_;
    GrownUpGate* gate_;
    MuteSwitch* mute_;
    std::function<void(std::string_view)> onGate_;
    eng::Rect area_;
    // The finger went down in the margins: its moves and its release go nowhere.
    bool inMargin_ = false;
};
