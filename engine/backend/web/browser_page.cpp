/*
 * Passes the game's calls on to C functions of the page, with bools as 0 or 1 and string views
 * copied into terminated strings. Only the visibility callback runs the other way, from browser to
 * game.
 */
#include "engine/backend/web/browser_page.h"

#include <emscripten/html5.h>

extern "C" {
void web_sound_hold(int held);
void web_back_listen();
int web_back_take_presses();
void web_page_ready();
void web_page_clock(double seconds);
void web_page_scene(const char* name);
int web_page_take_steps(int most);
int web_page_wants(const char* flag);
int web_page_ended(int code);
void web_page_fails(const char* text);
}

namespace eng::web {

namespace {

// `userData` is the function onVisibilityChange() put on the heap, so it must outlive the
// registration.
EM_BOOL visibilityChanged(int, const EmscriptenVisibilityChangeEvent* event, void* userData) {
    (*static_cast<std::function<void(bool)>*>(userData))(event->hidden != 0);
    return EM_FALSE;
}

}  // namespace

void onVisibilityChange(std::function<void(bool hidden)> changed) {
    // The page keeps it for as long as it lives.
    auto* owned = new std::function<void(bool)>(std::move(changed));
    emscripten_set_visibilitychange_callback(owned, EM_FALSE, visibilityChanged);
}

void holdSound(bool held) { web_sound_hold(held ? 1 : 0); }

void listenToBackButton() { web_back_listen(); }

int takeBackPresses() { return web_back_take_presses(); }

void tellPageReady() { web_page_ready(); }

void tellPageTime(double seconds) { web_page_clock(seconds); }

// A view need not end in a zero; the temporary copy does, and lasts only until the call returns.
void tellPageScene(std::string_view name) { web_page_scene(std::string(name).c_str()); }

std::optional<int> takeAskedSteps(int most) {
    const int n = web_page_take_steps(most);
    // Below 0 no tool drives the clock; 0 is still an answer: run no steps now.
    if (n < 0) return std::nullopt;
    return n;
}

bool pageWants(const char* flag) { return web_page_wants(flag) != 0; }

bool tellPageEnded(int status) { return web_page_ended(status) != 0; }

void tellPageFailed(std::string_view reason) { web_page_fails(std::string(reason).c_str()); }

}  // namespace eng::web
