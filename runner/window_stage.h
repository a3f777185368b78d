#pragma once

#include <memory>

#include <functional>
#include <string_view>

#include "runner/script_player.h"
#include "host/window_input.h"

namespace eng::sdl {
class SdlWindow;
}
class GrownUpGate;
class MuteSwitch;
class Session;
namespace eng {
class Texture;
}

// Real-time play in a window: each frame takes in the window's events, runs one frame of the
// interval the game asks for and waits for the next frame's moment on the wall clock.
class WindowStage {
public:
    // `gate` and `mute` may be null; `onGate` hears the gate's "passed" and "cancelled".
    WindowStage(eng::sdl::SdlWindow& window, Session& session, GrownUpGate* gate = nullptr,
                MuteSwitch* mute = nullptr, std::function<void(std::string_view)> onGate = {});

    // One frame. While a script drives, the mouse and keys are left alone (the script is the
    // finger); closing, minimising and resizing still count. False once the window is closed.
    bool frame(bool scripted);
    // Plays until the window is closed, the game ends or `stopSignal` gives a signal (checked
    // each frame); writes the trace's exit event.
    RunEnd playFreely(const std::function<int()>& stopSignal = {});
    WindowInput& input() { return input_; }

private:
    void fitToWindow();
    void drawStats();
    // The game as it stood, under the gate.
    void drawGate();

    eng::sdl::SdlWindow& window_;
    Session& session_;
    GrownUpGate* gate_;
    WindowInput input_;
    double nextFrame_;
    // F3: what the frames cost, drawn in the top-left corner; the text is redone twice a second.
    bool showStats_ = false;
    std::shared_ptr<eng::Texture> statsText_;
    int statsAge_ = 0;
    bool closed_ = false;
};
