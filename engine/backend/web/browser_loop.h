#pragma once

#include <functional>

namespace eng::web {

// Calls `frame` at every animation frame of the browser, until it returns false. Returns at
// once: the browser runs the page, so main() ends while the game goes on. `frame` owns what
// the game needs, since nothing on main()'s stack survives it.
void runAtAnimationFrames(std::function<bool()> frame);

}  // namespace eng::web
