#include "engine/core/desktop_random.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// The native tests run on glibc: its own rand() is the reference.
TEST(DesktopRandom, DrawsWhatTheDesktopsCLibraryDraws) {
    for (unsigned seed : {0u, 1u, 2u, 12345u, 4294967295u}) {
        std::srand(seed);
        eng::DesktopRandom random(seed);
        for (int i = 0; i < 2000; ++i) ASSERT_EQ(random.next(), std::rand()) << "seed " << seed << ", draw " << i;
    }
    // Seeding again starts the sequence afresh.
    eng::DesktopRandom random(7);
    const int first = random.next();
    random.next();
    random.seed(7);
    EXPECT_EQ(random.next(), first);
}

}  // namespace
