#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

// Everything a particle file says, already clamped to sane ranges. The file format and the
// defaults are described with ParticleEmitter (particle_emitter.h).
struct ParticleDefinition {
    static constexpr int kMostParticles = 2000;

    int maxParticles = 100;
    float emissionRate = 50;   // particles per second
    float duration = -1;       // seconds of emission after a restart; -1: until stopped
    float lifespan = 1;
    float lifespanVariance = 0;
    float speed = 100;         // points per second
    float speedVariance = 0;
    float angle = 90;          // degrees, 0 right, 90 up, counter-clockwise
    float angleVariance = 0;
    float gravityX = 0;        // points per second squared
    float gravityY = 0;
    float sourceVarianceX = 0; // half-extent of the emission area
    float sourceVarianceY = 0;
    float startSize = 16;      // points
    float startSizeVariance = 0;
    float endSize = 16;
    float startColorRed = 1, startColorGreen = 1, startColorBlue = 1, startColorAlpha = 1;
    float endColorRed = 1, endColorGreen = 1, endColorBlue = 1, endColorAlpha = 1;
    std::string textureFileName;  // empty: soft dots
    bool blendAdditive = false;
};

// What reading one particle file gave.
struct ParticleParse {
    // Empty when the file cannot be used at all; `problem` says why.
    std::optional<ParticleDefinition> definition;
    std::string problem;
    // Keys whose values were out of range and were clamped.
    std::vector<std::string> clamped;
};

// Reads the text of a property-list particle file. Never throws; anything it cannot make
// sense of (not XML, another root, a value of the wrong type, NaN) leaves no definition.
ParticleParse parseParticleDefinition(std::string_view text);

}  // namespace eng
