/*
 * Builds the text of a particle file as an XML property list. The file name picks one of the fixed
 * emitters, whose numbers supply the motion, the sizes and the end colour, while the start colour
 * comes from the caller. particlePlist feeds these to a PlistWriter one key at a time, and finish
 * wraps them in the header and closing tags. Nothing is written to disk here; the caller gets the
 * text.
 */
#include "particles.h"

#include <cstdio>
#include <vector>

namespace make_assets {

namespace {

// Everything an emitter reads; colours as 0..1 fractions.
struct Emitter {
    // The constants below fill these fields by position, so a field moved or inserted here shifts
    // their numbers unless each constant is changed too.
    int maxParticles;
    // Rate times duration gives the size of a burst: kSparkle emits 200 * 0.35 = 70 particles,
    // within its limit of 80. The emitters that run until stopped have a duration of -1.
    float emissionRate, duration;
    float lifespan, lifespanVariance;
    float speed, speedVariance, angle, angleVariance;
    float gravityX, gravityY, sourceVarianceX, sourceVarianceY;
    float startSize, startSizeVariance, endSize;
    float end[4];  // red, green, blue, alpha at the end of a particle's life
    bool blendAdditive;
};

// A short burst that the game restarts at every completed step (stopped 1.0 s later).
constexpr Emitter kSparkle{80, 200, 0.35f, 0.7f, 0.3f, 170, 60, 90, 180, 0, -160, 12, 12, 18, 8, 3,
                           {1.0f, 0.62f, 0.1f, 0.0f}, true};
// Falls from a line across the top of the screen until stopped (3.0 s later).
constexpr Emitter kConfetti{360, 110, -1, 4.0f, 1.0f, 120, 60, 270, 35, 0, -45, 548, 12, 14, 6, 10,
                            {0.25f, 0.55f, 1.0f, 0.85f}, false};
// A narrow stream straight down from the carton's spout.
constexpr Emitter kMilk{80, 70, -1, 0.55f, 0.1f, 60, 15, 270, 6, 0, -420, 5, 2, 14, 4, 10,
                        {0.96f, 0.96f, 0.92f, 0.7f}, false};
// Soft drops from a dispenser into the cone below.
constexpr Emitter kCream{60, 50, -1, 0.45f, 0.1f, 45, 15, 270, 14, 0, -220, 12, 4, 16, 5, 8,
                         {1.0f, 0.86f, 0.9f, 0.0f}, false};
constexpr Emitter kSmallBurst{40, 120, 0.3f, 0.6f, 0.2f, 120, 40, 90, 180, 0, -100, 8, 8, 14, 5, 2,
                              {1.0f, 1.0f, 1.0f, 0.0f}, false};

const Emitter& emitterFor(std::string_view file) {
    if (file == "p_done.plist") return kSparkle;
    if (file == "p_final_scene.plist") return kConfetti;
    if (file == "p_milk.plist") return kMilk;
    if (file == "p_ice_cream.plist") return kCream;
    // Any other name gets the small burst without a message, so a new particle file that needs its
    // own look has to be added above.
    return kSmallBurst;
}

// Collects the entries in the order of the calls. Keys and values go in without XML escaping,
// which suits the fixed keys and plain numbers used here.
class PlistWriter {
public:
    void integer(const char* key, int value) { entry(key, "<integer>" + std::to_string(value) + "</integer>"); }
    void real(const char* key, float value) {
        char text[32];
        // Four significant digits: 200 / 255 is written as 0.7843 and -160 stays -160, but a value
        // of 10000 or more would switch to exponent form.
        std::snprintf(text, sizeof text, "%.4g", static_cast<double>(value));
        entry(key, std::string("<real>") + text + "</real>");
    }
    void boolean(const char* key, bool value) { entry(key, value ? "<true/>" : "<false/>"); }
    std::string finish() const {
        return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
               "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
               "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
               "<plist version=\"1.0\">\n<dict>\n" +
               body_ + "</dict>\n</plist>\n";
    }

private:
    void entry(const char* key, const std::string& value) {
        body_ += "    <key>" + std::string(key) + "</key>\n    " + value + "\n";
    }
    std::string body_;
};

}  // namespace

std::string particlePlist(std::string_view file, Rgba start) {
    const Emitter& e = emitterFor(file);
    PlistWriter plist;
    plist.integer("maxParticles", e.maxParticles);
    plist.real("emissionRate", e.emissionRate);
    plist.real("duration", e.duration);
    plist.real("lifespan", e.lifespan);
    plist.real("lifespanVariance", e.lifespanVariance);
    plist.real("speed", e.speed);
    plist.real("speedVariance", e.speedVariance);
    plist.real("angle", e.angle);
    plist.real("angleVariance", e.angleVariance);
    plist.real("gravityX", e.gravityX);
    plist.real("gravityY", e.gravityY);
    plist.real("sourceVarianceX", e.sourceVarianceX);
    plist.real("sourceVarianceY", e.sourceVarianceY);
    plist.real("startSize", e.startSize);
    plist.real("startSizeVariance", e.startSizeVariance);
    plist.real("endSize", e.endSize);
    // Dividing by a float turns the colour channels into fractions, so 255 becomes 1 and 51
    // becomes 0.2. The end colour is stored as fractions already and is written unchanged.
    plist.real("startColorRed", start.r / 255.0f);
    plist.real("startColorGreen", start.g / 255.0f);
    plist.real("startColorBlue", start.b / 255.0f);
    plist.real("startColorAlpha", start.a / 255.0f);
    plist.real("endColorRed", e.end[0]);
    plist.real("endColorGreen", e.end[1]);
    plist.real("endColorBlue", e.end[2]);
    plist.real("endColorAlpha", e.end[3]);
    plist.boolean("blendAdditive", e.blendAdditive);
    return plist.finish();
}

}  // namespace make_assets
