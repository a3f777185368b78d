// The game draws its random numbers from std::rand, and the browser's C library (musl) draws
// other numbers than the desktop's (glibc) from the same seed. These take its place in the web
// build, so one seed plays the same game, and one script the same playthrough, on both.
#include <cstdlib>

#include "engine/core/desktop_random.h"

namespace {

eng::DesktopRandom& generator() {
    // The C library's generator is the process's one: so is this.
    static eng::DesktopRandom random;
    return random;
}

}  // namespace

extern "C" {

void srand(unsigned seed) { generator().seed(seed); }

int rand(void) { return generator().next(); }

}  // extern "C"
