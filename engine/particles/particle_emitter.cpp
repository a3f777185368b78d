#include "engine/particles/particle_emitter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/particles/particle_definition.h"
#include "engine/particles/particle_files.h"
#include "engine/render/renderer.h"
#include "engine/scene/director.h"
#include "engine/scene/picture_cache.h"

namespace eng {
namespace {

// Any fixed seed will do: what matters is that every emitter starts from the same one.
constexpr std::minstd_rand::result_type kSeed = 20240607;

// Tolerance for sums of 1/60 s steps, as for actions.
constexpr double kEpsilon = 1e-9;
// Ages and durations are floats: a tenth of a millisecond is far below a frame and above their rounding.
constexpr float kAgeEpsilon = 1e-4f;

float mix(float from, float to, float t) { return from + (to - from) * t; }

std::uint8_t channel(float unit) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(unit, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

std::unique_ptr<ParticleEmitter> ParticleEmitter::create(Director& director, std::string_view file) {
    auto e = std::make_unique<ParticleEmitter>();
    e->adoptDirector(director);
    e->file_ = std::string(file);
    e->random_.seed(kSeed);
    e->definition_ = loadParticleFile(director.services(), file);
    if (e->definition_) {
        e->particles_.reserve(static_cast<std::size_t>(e->definition_->maxParticles));
        if (!e->definition_->textureFileName.empty())
            e->texture_ = director.pictures().get(e->definition_->textureFileName);
    }
    e->emitting_ = true;
    return e;
}

void ParticleEmitter::restart() {
    particles_.clear();
    emitting_ = true;
    emittedFor_ = 0;
    owed_ = 0;
}

void ParticleEmitter::stop() { emitting_ = false; }

bool ParticleEmitter::emitting() const { return definition_ && emitting_; }

float ParticleEmitter::spread() {
    constexpr double lowest = std::minstd_rand::min();
    constexpr double range = std::minstd_rand::max() - std::minstd_rand::min();
    return static_cast<float>((static_cast<double>(random_()) - lowest) / range * 2.0 - 1.0);
}

void ParticleEmitter::update(double dt) {
    if (!definition_ || !(dt > 0) || !std::isfinite(dt)) return;
    const ParticleDefinition& def = *definition_;
    const float step = static_cast<float>(dt);

    // Age and move what is out; the dead leave without disturbing the others' order.
    std::erase_if(particles_, [&](Particle& p) {
        p.age += step;
        if (p.age + kAgeEpsilon >= p.life) return true;
        // Exact for constant gravity, so the path does not depend on the frame rate.
        const Vec2 gravity{def.gravityX, def.gravityY};
        p.position = p.position + p.velocity * step + gravity * (0.5f * step * step);
        p.velocity = p.velocity + gravity * step;
        return false;
    });

    if (!emitting_) return;
    double span = dt;
    if (def.duration >= 0) span = std::max(0.0, std::min(dt, def.duration - emittedFor_));
    emittedFor_ += dt;
    owed_ += def.emissionRate * span;
    const double due = std::floor(owed_ + kEpsilon);
    owed_ = std::max(0.0, owed_ - due);
    const auto room = static_cast<double>(def.maxParticles) - static_cast<double>(particles_.size());
    emit(static_cast<int>(std::min(due, room)));
    if (def.duration >= 0 && emittedFor_ + kAgeEpsilon >= def.duration) emitting_ = false;
}

void ParticleEmitter::emit(int count) {
    const ParticleDefinition& def = *definition_;
    const Affine place = localTransform();
    for (int i = 0; i < count; ++i) {
        // Always the same draws in the same order, so a particle that is not born (no life)
        // leaves the generator where a born one would.
        const Vec2 offset{def.sourceVarianceX * spread(), def.sourceVarianceY * spread()};
        const float life = def.lifespan + def.lifespanVariance * spread();
        const double radians = static_cast<double>(def.angle + def.angleVariance * spread()) *
                               std::numbers::pi / 180.0;
        const float speed = def.speed + def.speedVariance * spread();
        const float size = std::max(0.0f, def.startSize + def.startSizeVariance * spread());
        if (life <= kAgeEpsilon) continue;
        particles_.push_back(Particle{
            .position = place.apply(offset),
            .velocity = {static_cast<float>(std::cos(radians)) * speed, static_cast<float>(std::sin(radians)) * speed},
            .life = life,
            .startSize = size,
        });
    }
}

void ParticleEmitter::draw(Renderer& renderer, const DrawState& state) const {
    if (!definition_ || particles_.empty() || state.opacity <= 0) return;
    const ParticleDefinition& def = *definition_;

    // Particles live in the parent's space: undo this node's own transform.
    const Affine local = localTransform();
    const Affine toDesign = local.a * local.d - local.b * local.c != 0
                                ? local.inverted().then(state.toDesign)
                                : (parent() ? parent()->worldTransform() : Affine{});
    const float scale = std::sqrt(std::abs(toDesign.a * toDesign.d - toDesign.b * toDesign.c));
    const Size picture = texture_ ? texture_->size() : Size{};
    const float longer = std::max(picture.width, picture.height);
    const Texture* pixels = texture_ ? texture_->texture() : nullptr;
    // A picture on its way: nothing until it arrives (no dots in its place).
    if (longer > 0 && !pixels) return;

    for (const Particle& p : particles_) {
        const float t = std::clamp(p.age / p.life, 0.0f, 1.0f);
        const float size = mix(p.startSize, def.endSize, t);
        const float alpha = mix(def.startColorAlpha, def.endColorAlpha, t) * state.opacity;
        if (size <= 0 || alpha <= 0) continue;
        const Color3 colour{channel(mix(def.startColorRed, def.endColorRed, t)),
                            channel(mix(def.startColorGreen, def.endColorGreen, t)),
                            channel(mix(def.startColorBlue, def.endColorBlue, t))};
        if (longer > 0) {
            const float s = size / longer;
            const Affine quad{s, 0, 0, s, p.position.x - picture.width * s / 2, p.position.y - picture.height * s / 2};
            renderer.drawTexture(*pixels, Rect{{0, 0}, picture}, quad.then(toDesign),
                                 QuadStyle{colour, alpha, def.blendAdditive});
        } else {
            renderer.drawDot(toDesign.apply(p.position), size * scale, colour, alpha, def.blendAdditive);
        }
    }
}

void ParticleEmitter::describe(NodeDump& out) const {
    out.kind = "particles";
    out.picture = file_;
}

}  // namespace eng
