#pragma once

#include "colour.h"

#include <string>
#include <string_view>

namespace make_assets {

// The property list of particle file `file`, in the engine's keys: a golden sparkle burst for
// "p_done.plist", a confetti shower for "p_final_scene.plist", a milk stream, falling cream,
// and a small burst for any other name. `start` is the particles' colour as they are born.
std::string particlePlist(std::string_view file, Rgba start);

}  // namespace make_assets
