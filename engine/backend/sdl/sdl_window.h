#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/backend/sdl/sdl_renderer.h"
#include "engine/core/geometry.h"

struct SDL_Window;

namespace eng::sdl {

// What happened at the window, in the terms the game cares about.
struct WindowEvent {
    enum class Kind {
        FingerDown,  // the left mouse button went down: the one finger touches
        FingerMove,  // the mouse moved while the button is held
        FingerUp,
        Back,        // Esc, Backspace or AC Back was released
        Mute,        // M was released
        Stats,       // F3 was released: the frame figures in a corner, or not
        FocusLost,   // another window took the input: a finger that is down is taken away
        Minimised,   // the app went to the background
        Restored,    // and came back
        Resized,
        Close,
    };
    Kind kind;
    Vec2 pixels{};  // where the finger is, in window coordinates (origin top-left)
};

// A resizable desktop window with a renderer of its own: the accelerated one where there is
// one, the software one otherwise. The design area is stretched over the whole window.
class SdlWindow {
public:
    // Null, with the reason in `error`, when there is no display or no renderer could start.
    static std::unique_ptr<SdlWindow> open(const std::string& title, Size size, Size design,
                                           std::string& error);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // The next event that is waiting, oldest first; nothing when none is.
    std::optional<WindowEvent> nextEvent();
    // The window's size in the coordinates of its events.
    Size size() const;
    // Draws into this window. Textures it made die with the window: release them first.
    SdlRenderer& renderer() { return *renderer_; }
    // The picture the window manager shows for the window (its pixels are copied).
    void setIcon(SDL_Surface& picture);
    // F11 does this too: between a window and the whole screen. The picture keeps its exact
    // fit either way.
    void toggleFullScreen();
    // Which SDL renderer drives the window ("opengl", "software", ...).
    const std::string& rendererName() const { return rendererName_; }

    // A monotonic wall clock in seconds, for pacing real-time play.
    static double wallSeconds();
    // Gives the processor back until the wall clock reaches `seconds`.
    static void waitUntil(double seconds);

private:
    SdlWindow() = default;
    void refreshOutputSize();

    SDL_Window* window_ = nullptr;
    SDL_Renderer* sdlRenderer_ = nullptr;
    std::unique_ptr<SdlRenderer> renderer_;
    std::string rendererName_;
    bool fingerDown_ = false;
    bool minimised_ = false;
};

}  // namespace eng::sdl
