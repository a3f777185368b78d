#include "effects/sparkles.h"

#include <string>

#include "effects/sound_on_node.h"
#include "engine/actions/actions.h"
#include "engine/particles/particle_emitter.h"
#include "engine/scene/director.h"

namespace act = eng::act;

void burstSparkles(eng::ParticleEmitter* emitter, int n) {
    if (!emitter) return;
    // Earlier bursts keep running: each one's stop lands 1.0 s after its own start.
    emitter->run(act::sequence(
        act::call([emitter, n] {
            emitter->restart();
            playSoundOn(*emitter, "m_sparking.mp3");
            // A count below one has nothing to draw from: the burst goes without a cheer.
            eng::Director* director = emitter->director();
            if (n < 1 || !director) return;
            const int r = director->random().below(n);
            if (r >= 0 && r <= 9) playSoundOn(*emitter, "m_random_" + std::to_string(r + 1) + ".mp3");
        }),
        act::wait(1.0), act::call([emitter] { emitter->stop(); })));
}
