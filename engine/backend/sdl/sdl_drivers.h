#pragma once

namespace eng::sdl {

// Tells SDL to use its dummy video and audio drivers, for a run with no display and no
// sound card; otherwise it would go looking for Wayland and complain.
void chooseHeadlessDrivers();

}  // namespace eng::sdl
