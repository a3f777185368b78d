// Any bytes as a particle file. The reader must never crash, and whatever definition it gives
// must be within the ranges the emitter relies on.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/particles/particle_definition.h"

namespace {

void check(bool ok) {
    if (!ok) std::abort();
}

void within(float v, float lowest, float highest) { check(std::isfinite(v) && v >= lowest && v <= highest); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const eng::ParticleParse parse = eng::parseParticleDefinition(text);
    if (!parse.definition) {
        check(!parse.problem.empty());  // a refusal says why
        return 0;
    }
    const eng::ParticleDefinition& d = *parse.definition;
    check(d.maxParticles >= 0 && d.maxParticles <= eng::ParticleDefinition::kMostParticles);
    check(d.duration == -1 || (d.duration >= 0 && d.duration <= 86400));
    within(d.emissionRate, 0, 100000);
    within(d.lifespan, 0, 600);
    within(d.lifespanVariance, 0, 600);
    within(d.speed, -10000, 10000);
    within(d.speedVariance, 0, 10000);
    within(d.angle, -3600, 3600);
    within(d.angleVariance, 0, 360);
    within(d.gravityX, -100000, 100000);
    within(d.gravityY, -100000, 100000);
    within(d.sourceVarianceX, 0, 10000);
    within(d.sourceVarianceY, 0, 10000);
    within(d.startSize, 0, 2048);
    within(d.startSizeVariance, 0, 2048);
    within(d.endSize, 0, 2048);
    for (const float c : {d.startColorRed, d.startColorGreen, d.startColorBlue, d.startColorAlpha, d.endColorRed,
                          d.endColorGreen, d.endColorBlue, d.endColorAlpha})
        within(c, 0, 1);
    // The same bytes always give the same definition.
    const eng::ParticleParse again = eng::parseParticleDefinition(text);
    check(again.definition && again.definition->maxParticles == d.maxParticles &&
          again.definition->textureFileName == d.textureFileName && again.clamped == parse.clamped);
    return 0;
}
