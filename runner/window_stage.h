#pragma once

#include "runner/script_player.h"

namespace eng::sdl {
class SdlWindow;
}
class Session;

// Real-time play in a window: each frame takes in the window's events, runs one 1/60 s frame
// and waits for the next frame's moment on the wall clock.
class WindowStage {
public:
    WindowStage(eng::sdl::SdlWindow& window, Session& session);

    // One frame. While a script drives, the mouse and keys are left alone (the script is the
    // finger); closing, minimising and resizing still count. False once the window is closed.
    bool frame(bool scripted);
    // Plays until the window is closed or the game ends; writes the trace's exit event.
    RunEnd playFreely();

private:
    void fitToWindow();

    eng::sdl::SdlWindow& window_;
    Session& session_;
    double nextFrame_;
    bool closed_ = false;
};
