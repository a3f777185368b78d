#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

// Durations kept in a fixed space however many are added: counts in buckets 1/64 of an octave
// wide (about 1.1 %) from a microsecond to sixteen seconds, plus the exact smallest and largest.
// A rank read back is the middle of its bucket, so within half a bucket of the true value.
class TimeHistogram {
public:
    void add(double seconds);

    std::size_t count() const { return count_; }
    // The value below which `fraction` of the durations lie (nearest rank); 0 for none.
    double rank(double fraction) const;
    double worst() const { return count_ ? largest_ : 0; }

private:
    static constexpr int kPerOctave = 64;
    static constexpr int kLowestOctave = -20;  // 2^-20 s, about a microsecond
    static constexpr int kOctaves = 24;        // up to 2^4 = 16 s
    // One bucket below the range and one above it.
    static constexpr std::size_t kBuckets = kPerOctave * kOctaves + 2;

    std::array<std::uint64_t, kBuckets> counts_{};
    std::size_t count_ = 0;
    double smallest_ = 0;
    double largest_ = 0;
};
