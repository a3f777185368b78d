#pragma once

#include <optional>

#include "scenes/frame/carry_def.h"

// Times shared by the snack counter's choice screen and its three snacks.
namespace snack {

// A snack's background grows over the choice screen, and shrinks away at its finish.
inline constexpr double kOpenSeconds = 0.5;
inline constexpr double kCloseSeconds = 0.5;
// A piece let go of outside its drop box slides back home in this time.
inline constexpr double kHomeSeconds = 0.8;

// How a snack's piece is carried: `offset` from the finger, at `heldScale` (none: its own),
// home in kHomeSeconds with the counter free at once, a click at the pick-up.
constexpr CarryDef carried(eng::Vec2 offset, std::optional<float> heldScale) {
    return {.offset = offset, .heldScale = heldScale, .homeSeconds = kHomeSeconds, .pickSound = "m_click.mp3"};
}
// Each half of a "pick me next" pulse.
inline constexpr double kPulseStep = 0.2;
// The sparkle bursts draw their cheer from the first five.
inline constexpr int kCheers = 5;

}  // namespace snack
