#pragma once

namespace eng {
class Node;
class ParticleEmitter;
}  // namespace eng

// The ending of an activity: a sound and the final sparkles at once, then 3.0 s later the
// sparkles stop, the completion panel drops in from above (1.5 s to its rest, a 15-point
// bounce) and the level reached is recorded. The timing lives on the emitter, or on the
// panel without one; a panel that goes first leaves the ending safe.
void startEnding(eng::Node* panel, eng::ParticleEmitter* emitter);
