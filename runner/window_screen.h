#pragma once

#include <memory>
#include <string>

#include "engine/backend/sdl/sdl_window.h"
#include "engine/core/geometry.h"
#include "host/session.h"

class GrownUpGate;

// The desktop window the game is played in: its renderer with the curtains around the
// picture, its icon, and screenshots read back from its frame. Outlives the session it
// shows: the session's pictures belong to the window's renderer.
class WindowScreen {
public:
    // Null, with the reason in `error`, when no window can be opened here.
    static std::unique_ptr<WindowScreen> open(eng::Size size, std::string& error);

    // Tells the session's backends to draw here, fitted as `fit` says; screenshots show
    // `gate` too while it is up. `session` and `gate` (which may be null) must outlive the
    // backends.
    void connect(Session& session, eng::DesignFit fit, GrownUpGate* gate, Session::Backends& backends);
    // The play button as the window's icon, once the game has decoded it; a damaged one is
    // reported as the game's own use of it is.
    void showIcon(Session& session);
    // One log line: the window's size and the renderer that draws it.
    void sayOpened(Session& session);

    eng::sdl::SdlWindow& window() { return *window_; }

private:
    explicit WindowScreen(std::unique_ptr<eng::sdl::SdlWindow> window) : window_(std::move(window)) {}
    std::unique_ptr<eng::sdl::SdlWindow> window_;
};
