#pragma once

#include <memory>
#include <string>

#include "engine/backend/web/browser_packs.h"
#include "engine/backend/web/browser_storage.h"
#include "engine/backend/web/new_tab_link_opener.h"
#include "engine/core/fixed_step_clock.h"
#include "host/trace.h"

namespace eng::sdl {
class SdlWindow;
}
class GrownUpGate;
class MuteSwitch;
class Session;
class WindowInput;

// The game in a web page: the canvas's window, the settings kept in the browser's storage, the
// trace on the console, and the frames the browser's animation frames call for. As on the
// desktop, links wait behind the grown-up gate and M mutes.
class WebGame {
public:
    // Opens the canvas's window and starts reading the browser's storage; null, with the page
    // told why, when there is nothing to draw into.
    static std::unique_ptr<WebGame> open();
    ~WebGame();
    WebGame(const WebGame&) = delete;
    WebGame& operator=(const WebGame&) = delete;

    // The page's tab was hidden or is shown again: the game goes to the background or comes back.
    void visibilityChanged(bool hidden);
    // One animation frame: launches the game once the storage is read, then takes in the
    // page's events and runs the steps that are due, at the interval the game asks for. When
    // the game ends, the page either leaves (false: the game is let go, and with it its sound)
    // or has it start again from the splash.
    bool animationFrame();

private:
    WebGame() = default;
    void launch();
    void takeEvents();
    void reportStorage();
    void draw();
    // The game is away while the tab is hidden or a phone is held upright: frozen and silent.
    void setAway(bool hidden, bool upright);
    void release();
    void watchPacks();

    std::unique_ptr<eng::sdl::SdlWindow> window_;
    std::unique_ptr<eng::web::BrowserStorage> storage_;
    std::unique_ptr<eng::web::BrowserSettingsFiles> settingsFiles_;
    Trace trace_;
    eng::web::NewTabLinkOpener newTab_;
    std::unique_ptr<GrownUpGate> gate_;
    std::unique_ptr<Session> session_;
    std::unique_ptr<MuteSwitch> mute_;
    std::unique_ptr<WindowInput> input_;
    eng::FixedStepClock clock_{1.0 / 60.0, 0.25};
    bool hidden_ = false;
    bool upright_ = false;
    eng::web::BrowserAssetPacks packs_;
    // The activity packs are sent for once Home shows; each that lands adds files.
    bool homeShown_ = false;
    int packsLanded_ = 0;
    // The scene the page was last told of.
    std::string pageScene_;
};
