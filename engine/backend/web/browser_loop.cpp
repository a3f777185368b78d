#include "engine/backend/web/browser_loop.h"

#include <emscripten.h>

#include <memory>

namespace eng::web {

namespace {

void onAnimationFrame(void* arg) {
    auto* frame = static_cast<std::function<bool()>*>(arg);
    if ((*frame)()) return;
    emscripten_cancel_main_loop();
    delete frame;
}

}  // namespace

void runAtAnimationFrames(std::function<bool()> frame) {
    // Lives until the loop stops; the browser holds only the raw pointer.
    auto* owned = new std::function<bool()>(std::move(frame));
    // 0 frames a second: the browser's own animation frame paces the loop.
    emscripten_set_main_loop_arg(onAnimationFrame, owned, 0, false);
}

}  // namespace eng::web
