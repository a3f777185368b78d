#include "engine/core/desktop_random.h"

namespace eng {

void DesktopRandom::seed_(unsigned seed) {
    // The first 31 words from the seed by the "minimal standard" generator, then 310 drawn and
    // thrown away, as glibc does.
    // The seed is taken as a signed 32-bit word, and the steps are Schrage's, as glibc has them.
    std::int64_t word = static_cast<std::int32_t>(seed == 0 ? 1 : seed);
    ring_[0] = static_cast<std::uint32_t>(word);
    for (std::size_t i = 1; i < ring_.size(); ++i) {
        const std::int64_t hi = word / 127773, lo = word % 127773;
        word = 16807 * lo - 2836 * hi;
        if (word < 0) word += 2147483647;
        ring_[i] = static_cast<std::uint32_t>(word);
    }
    // The first new word goes three places on, over the fourth seed word.
    at_ = 3;
    for (int i = 0; i < 310; ++i) next();
}

int DesktopRandom::next() {
    // word[i] = word[i - 31] + word[i - 3]; the ring's slot for i holds word[i - 31].
    const std::uint32_t word = ring_[at_] + ring_[(at_ + ring_.size() - 3) % ring_.size()];
    ring_[at_] = word;
    at_ = (at_ + 1) % ring_.size();
    return static_cast<int>(word >> 1);
}

}  // namespace eng
