#include "engine/backend/sdl/sdl_window.h"

#include <SDL.h>

#include <cstdlib>
#include <string_view>

#include "engine/backend/sdl/sdl_handles.h"

namespace eng::sdl {

namespace {

// A variable that is set but empty counts as not set.
bool envSet(const char* name) {
    const char* v = std::getenv(name);
    return v && *v;
}

// With no driver asked for, X11 is the one that works wherever DISPLAY is set (Xvfb too);
// SDL would otherwise try Wayland first and warn.
void chooseVideoDriver() {
    if (envSet("SDL_VIDEODRIVER")) return;
    // The hint is read when the video subsystem starts, so this must run before SDL_InitSubSystem.
    // With both displays set, the choice is left to SDL.
    if (!envSet("WAYLAND_DISPLAY") && envSet("DISPLAY")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
}

// Whether the accelerated renderer is a rasteriser in software after all (Mesa's, where there
// is no graphics card): it runs each of a frame's pixels through a shader, where SDL's own
// software renderer copies rows and can show the parts of a frame that changed alone.
bool rasterisesInSoftware(SDL_Renderer* renderer) {
#ifdef __EMSCRIPTEN__
    (void)renderer;
    return false;
#else
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name) return false;
    if (std::string_view(info.name).substr(0, 6) != "opengl") return false;
    using GetString = const unsigned char* (*)(unsigned);
    const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = getString ? getString(0x1F01) : nullptr;  // GL_RENDERER
    if (!name) return false;
    const std::string_view n(reinterpret_cast<const char*>(name));
    return n.find("llvmpipe") != n.npos || n.find("softpipe") != n.npos || n.find("Software Rasterizer") != n.npos;
#endif
}

}  // namespace

std::unique_ptr<SdlWindow> SdlWindow::open(const std::string& title, Size size, Size design,
                                           std::string& error) {
    chooseVideoDriver();
    // Signals are the program's to handle: SDL would turn INT and TERM into a closed window.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("no display: ") + SDL_GetError();
        return nullptr;
    }
    std::unique_ptr<SdlWindow> w(new SdlWindow());
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_SHOWN;
    Uint32 renderFlags = SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC;
#ifdef __EMSCRIPTEN__
    // A page's canvas is sized by the page and drawn at the screen's own pixels; the browser's
    // animation frames already keep time with the screen.
    flags |= SDL_WINDOW_ALLOW_HIGHDPI;
    renderFlags = SDL_RENDERER_ACCELERATED;
#endif
    w->window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  static_cast<int>(size.width), static_cast<int>(size.height), flags);
    if (!w->window_) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return nullptr;
    }
    // Pictures are stretched with the window: smooth them.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    w->sdlRenderer_ = SDL_CreateRenderer(w->window_, -1, renderFlags);
    bool ownSurface = false;
    if (w->sdlRenderer_ && rasterisesInSoftware(w->sdlRenderer_)) {
        SDL_DestroyRenderer(w->sdlRenderer_);
        w->sdlRenderer_ = nullptr;
    }
    if (!w->sdlRenderer_) {
        // Drawn into the window's own surface, which keeps its pixels, and shown without GL.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        w->sdlRenderer_ = SDL_CreateRenderer(w->window_, -1, SDL_RENDERER_SOFTWARE);
        ownSurface = w->sdlRenderer_ != nullptr;
    }
    if (!w->sdlRenderer_) {
        error = std::string("cannot draw into the window: ") + SDL_GetError();
        return nullptr;
    }
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(w->sdlRenderer_, &info) == 0 && info.name) w->rendererName_ = info.name;
    w->renderer_ = std::make_unique<SdlRenderer>(w->sdlRenderer_, size, design);
    // A still screen is then neither drawn nor shown again, and a moving part alone redrawn.
    w->renderer_->setKeepingFrame(true);
    w->renderer_->setOutputKeepsPixels(ownSurface);
    w->refreshOutputSize();
    return w;
}

SdlWindow::~SdlWindow() {
    // Textures belong to the SDL renderer, so their holder goes first, then that renderer, then
    // the window it draws into.
    renderer_.reset();
    if (sdlRenderer_) SDL_DestroyRenderer(sdlRenderer_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    // Lets go of what SDL set up along with the video (its D-Bus connection among it).
    if (SDL_WasInit(0) == 0) SDL_Quit();
}

void SdlWindow::refreshOutputSize() {
    int w = 0, h = 0;
    // A failed query or an empty output keeps the last good size, so the design area is never
    // fitted into nothing.
    if (SDL_GetRendererOutputSize(sdlRenderer_, &w, &h) == 0 && w > 0 && h > 0)
        renderer_->setOutputSize({static_cast<float>(w), static_cast<float>(h)});
}

Size SdlWindow::size() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

std::optional<WindowEvent> SdlWindow::nextEvent() {
    using Kind = WindowEvent::Kind;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT: return WindowEvent{Kind::Close};
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.button != SDL_BUTTON_LEFT || fingerDown_) break;
                fingerDown_ = true;
                return WindowEvent{Kind::FingerDown, {static_cast<float>(e.button.x), static_cast<float>(e.button.y)}};
            case SDL_MOUSEMOTION:
                if (!fingerDown_) break;
                return WindowEvent{Kind::FingerMove, {static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)}};
            case SDL_MOUSEBUTTONUP:
                if (e.button.button != SDL_BUTTON_LEFT || !fingerDown_) break;
                fingerDown_ = false;
                return WindowEvent{Kind::FingerUp, {static_cast<float>(e.button.x), static_cast<float>(e.button.y)}};
            case SDL_KEYUP: {
                const SDL_Keycode k = e.key.keysym.sym;
                if (k == SDLK_ESCAPE || k == SDLK_BACKSPACE || k == SDLK_AC_BACK) return WindowEvent{Kind::Back};
                if (k == SDLK_m) return WindowEvent{Kind::Mute};
                if (k == SDLK_F3) return WindowEvent{Kind::Stats};
                if (k == SDLK_F11) toggleFullScreen();
                break;
            }
            case SDL_APP_DIDENTERBACKGROUND:
                if (minimised_) break;
                minimised_ = true;
                return WindowEvent{Kind::Minimised};
            case SDL_APP_WILLENTERFOREGROUND:
                if (!minimised_) break;
                minimised_ = false;
                return WindowEvent{Kind::Restored};
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_MINIMIZED:
                        if (minimised_) break;
                        minimised_ = true;
                        return WindowEvent{Kind::Minimised};
                    case SDL_WINDOWEVENT_RESTORED:
                    case SDL_WINDOWEVENT_MAXIMIZED:
                        // Restored also follows an un-maximise; only a minimised app comes back.
                        if (!minimised_) break;
                        minimised_ = false;
                        return WindowEvent{Kind::Restored};
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        // The button's release may go to the other window: start afresh.
                        fingerDown_ = false;
                        return WindowEvent{Kind::FocusLost};
                    case SDL_WINDOWEVENT_EXPOSED:
                        // Uncovered, the window shows what the system kept, which may be nothing.
                        renderer_->outputLost();
                        break;
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                        refreshOutputSize();
                        return WindowEvent{Kind::Resized};
                    default: break;
                }
                break;
            default: break;
        }
    }
    return std::nullopt;
}

void SdlWindow::setIcon(SDL_Surface& picture) { SDL_SetWindowIcon(window_, &picture); }

void SdlWindow::toggleFullScreen() {
    // The desktop flag contains the plain full-screen bit, so either kind of full screen counts as
    // full here.
    const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    refreshOutputSize();
}

double SdlWindow::wallSeconds() {
    // The counter's frequency is fixed while the program runs, so it is asked for once. The zero
    // point is arbitrary: only differences between two readings mean anything.
    static const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    return static_cast<double>(SDL_GetPerformanceCounter()) / frequency;
}

void SdlWindow::waitUntil(double seconds) {
    const double left = seconds - wallSeconds();
    // The test also keeps a moment already past from becoming a huge unsigned delay. Fractions of
    // a millisecond are cut off: with 0.0169 s left it asks for 16 ms.
    if (left > 0.001) SDL_Delay(static_cast<Uint32>(left * 1000));
}

}  // namespace eng::sdl
