#pragma once

#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/node.h"

namespace eng {

class PictureHandle;
struct ParticleDefinition;

// A particle effect read from a property-list file. A missing or bad file gives an emitter
// that emits nothing (logged once). Particles live in the emitter's parent space, so moving
// the emitter moves where new ones are born, not the ones already out.
//
// The file is an Apple XML property list whose root <plist> holds one <dict>:
//
//   <?xml version="1.0" encoding="UTF-8"?>
//   <plist version="1.0">
//   <dict>
//     <key>maxParticles</key>    <integer>60</integer>
//     <key>emissionRate</key>    <real>120</real>
//     <key>textureFileName</key> <string>spark.png</string>
//     <key>blendAdditive</key>   <true/>
//   </dict>
//   </plist>
//
// Keys (numbers may be written as <integer> or <real>); a key left out takes its default:
//   maxParticles         most particles alive at once, 0..2000                 default 100
//   emissionRate         particles born per second, 0..100000                  default 50
//   duration             seconds of emission after a restart; negative: until
//                        stopped; at most 86400                                default -1
//   lifespan, lifespanVariance   seconds, 0..600                               default 1, 0
//   speed                points per second, -10000..10000                      default 100
//   speedVariance        0..10000                                              default 0
//   angle                degrees, 0 right, 90 up, counter-clockwise,
//                        -3600..3600                                           default 90
//   angleVariance        0..360                                                default 0
//   gravityX, gravityY   points per second squared, -100000..100000            default 0, 0
//   sourceVarianceX, sourceVarianceY   half-extent of the area particles are
//                        born in, around the emitter's position, 0..10000      default 0, 0
//   startSize, startSizeVariance, endSize   points, 0..2048                    default 16, 0,
//                                                                              start size
//   startColorRed/Green/Blue/Alpha, endColorRed/Green/Blue/Alpha   0..1        default 1 (white),
//                                                                              end = start
//   textureFileName      a picture drawn for each particle, scaled so its
//                        longer side is the particle's size; without one (or
//                        when it is missing) particles are dots drawn with
//                        Renderer::drawDot                                     default none
//   blendAdditive        <true/> or <false/>                                   default false
//
// A value V with variance W is picked evenly from V - W .. V + W for each particle. Values
// out of range are clamped (logged once). Not XML, another root, a value of the wrong type
// or a number that is not finite (NaN) make the file unusable: it emits nothing, logged
// once. Keys we do not know are ignored.
//
// The emitter's position (and its transform) places where particles are born; their motion,
// size and gravity are in the parent's points. Its own random generator makes the same
// particles for the same calls, and never touches std::rand.
class ParticleEmitter : public Node {
public:
    // Loads `file` through `director`'s assets; emitting at once.
    static std::unique_ptr<ParticleEmitter> create(Director& director, std::string_view file);

    // Clears every live particle and emits again from the beginning (the duration counts again).
    void restart();
    // Stops emitting; particles already out live out their lives.
    void stop();
    // Emitting now (restarted and not stopped, and its duration not over).
    bool emitting() const;
    // Particles alive now.
    std::size_t liveParticles() const { return particles_.size(); }
    const std::string& file() const { return file_; }

    void update(double dt) override;
    void draw(Renderer& renderer, const DrawState& state) const override;
    void describe(NodeDump& out) const override;

private:
    struct Particle {
        Vec2 position;  // in the parent's space
        Vec2 velocity;
        float age = 0;
        float life = 0;
        float startSize = 0;
    };

    void emit(int count);
    // Evenly in -1..1, from the emitter's own generator.
    float spread();

    std::string file_;
    std::shared_ptr<const ParticleDefinition> definition_;  // null: emits nothing
    std::shared_ptr<const PictureHandle> texture_;
    std::vector<Particle> particles_;  // reserved at maxParticles; oldest first
    std::minstd_rand random_;
    bool emitting_ = false;
    double emittedFor_ = 0;  // seconds of emission since the last restart
    double owed_ = 0;        // fraction of a particle carried into the next frame
};

}  // namespace eng
