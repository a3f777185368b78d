#include "engine/particles/particle_emitter.h"

namespace eng {

// Placeholder until the simulation lands: restart and stop only flip the state.
std::unique_ptr<ParticleEmitter> ParticleEmitter::create(std::string_view file) {
    auto e = std::make_unique<ParticleEmitter>();
    e->file_ = std::string(file);
    e->emitting_ = true;
    return e;
}
void ParticleEmitter::restart() { emitting_ = true; }
void ParticleEmitter::stop() { emitting_ = false; }
bool ParticleEmitter::emitting() const { return emitting_; }
std::size_t ParticleEmitter::liveParticles() const { return 0; }
void ParticleEmitter::update(double) {}
void ParticleEmitter::draw(Renderer&, const DrawState&) const {}
void ParticleEmitter::describe(NodeDump& out) const {
    out.kind = "particles";
    out.picture = file_;
}

}  // namespace eng
