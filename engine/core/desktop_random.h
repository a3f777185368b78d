#pragma once

#include <array>
#include <cstdint>

namespace eng {

// The sequence the desktop's C library (glibc) gives from srand() and rand(): an additive
// feedback generator over 31 words. A platform whose C library draws other numbers takes this
// instead, so the same seed makes the same game there too.
class DesktopRandom {
public:
    static constexpr int kMax = 2147483647;  // RAND_MAX

    explicit DesktopRandom(unsigned seed = 1) { seed_(seed); }
    void seed(unsigned seed) { seed_(seed); }
    // 0 to kMax.
    int next();

private:
    void seed_(unsigned seed);

    std::array<std::uint32_t, 31> ring_{};
    std::size_t at_ = 0;  // where the next word goes
};

}  // namespace eng
