#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/scene/node.h"

namespace eng {

// A particle effect read from a property-list file. A missing or bad file gives an emitter
// that emits nothing (logged once). Particles live in the emitter's parent space, so moving
// the emitter moves where new ones are born, not the ones already out.
class ParticleEmitter : public Node {
public:
    static std::unique_ptr<ParticleEmitter> create(std::string_view file);

    // Emits again from the beginning.
    void restart();
    // Stops emitting; particles already out live out their lives.
    void stop();
    // Emitting now (restarted and not stopped, and its duration not over).
    bool emitting() const;
    // Particles alive now.
    std::size_t liveParticles() const;
    const std::string& file() const { return file_; }

    void update(double dt) override;
    void draw(Renderer& renderer, const DrawState& state) const override;
    void describe(NodeDump& out) const override;

private:
    std::string file_;
    bool emitting_ = false;
};

}  // namespace eng
