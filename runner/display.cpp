/*
 * Decides from environment variables alone: a non-empty SDL_VIDEODRIVER settles it, and DISPLAY
 * and WAYLAND_DISPLAY count only without it.
 */
#include "runner/display.h"

#include <cstdlib>
#include <string_view>

namespace {
bool set(const char* name) {
    const char* v = std::getenv(name);
    return v && *v;
}
}  // namespace

bool displayExpected() {
    if (set("SDL_VIDEODRIVER")) {
        const std::string_view driver = std::getenv("SDL_VIDEODRIVER");
        return driver != "dummy" && driver != "offscreen";
    }
    return set("DISPLAY") || set("WAYLAND_DISPLAY");
}
