#pragma once

// Whether a window can be expected here: SDL was told a real video driver, or the desktop
// left DISPLAY or WAYLAND_DISPLAY set. SDL's "dummy" and "offscreen" drivers show nothing.
bool displayExpected();
