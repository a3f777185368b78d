#pragma once

#include <array>
#include <cstdint>

namespace eng {

// The sequence the desktop's C library (glibc) gives from srand() and rand(): an additive
// feedback generator over 31 words. The game draws from one of these that its director owns,
// never from the C library, so the same seed makes the same game on every platform.
class DesktopRandom {
public:
    static constexpr int kMax = 2147483647;  // RAND_MAX

    explicit DesktopRandom(unsigned seed = 1) { seed_(seed); }
    void seed(unsigned seed) { seed_(seed); }
    // 0 to kMax.
    int next();
    // The next draw modulo `n` (positive): 0 to n - 1, as `rand() % n` gives it.
    int below(int n) { return next() % n; }

private:
    void seed_(unsigned seed);

    std::array<std::uint32_t, 31> ring_{};
    std::size_t at_ = 0;  // where the next word goes
};

}  // namespace eng
