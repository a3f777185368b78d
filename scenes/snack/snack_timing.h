#pragma once

// Times shared by the snack counter's choice screen and its three snacks.
namespace snack {

// A snack's background grows over the choice screen, and shrinks away at its finish.
inline constexpr double kOpenSeconds = 0.5;
inline constexpr double kCloseSeconds = 0.5;
// A piece let go of outside its drop box slides back home in this time.
inline constexpr double kHomeSeconds = 0.8;
// Each half of a "pick me next" pulse.
inline constexpr double kPulseStep = 0.2;
// The sparkle bursts draw their cheer from the first five.
inline constexpr int kCheers = 5;

}  // namespace snack
