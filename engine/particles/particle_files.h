#pragma once

#include <memory>
#include <string_view>

#include "engine/particles/particle_definition.h"

namespace eng {

struct Services;

// The definition in the particle file `name` of the app's assets, or null when the file is
// missing (the asset locator reports it) or cannot be used (logged once, priority Warn).
// Each file is read once: later calls share the parsed definition until the file changes.
std::shared_ptr<const ParticleDefinition> loadParticleFile(Services& services, std::string_view name);

}  // namespace eng
