#pragma once

namespace eng {
class ParticleEmitter;
}

// A burst of sparkles with its sound: restarts the emitter, and a cheer ("m_random_1.mp3" to
// "m_random_10.mp3") when a draw modulo `n` is below ten (never for n < 1); the burst stops
// 1.0 s later. A null emitter is ignored.
void burstSparkles(eng::ParticleEmitter* emitter, int n);
