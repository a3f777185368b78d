#include "host/time_histogram.h"

#include <algorithm>
#include <cmath>

namespace {

// The bucket of `seconds`: 0 below the range, the last above it.
template <std::size_t Buckets>
std::size_t bucketOf(double seconds, int perOctave, int lowestOctave) {
    if (!(seconds > 0)) return 0;
    const double position = (std::log2(seconds) - lowestOctave) * perOctave;
    if (position < 0) return 0;
    return std::min(Buckets - 1, static_cast<std::size_t>(position) + 1);
}

}  // namespace

void TimeHistogram::add(double seconds) {
    ++counts_[bucketOf<kBuckets>(seconds, kPerOctave, kLowestOctave)];
    if (count_ == 0 || seconds < smallest_) smallest_ = seconds;
    if (count_ == 0 || seconds > largest_) largest_ = seconds;
    ++count_;
}

double TimeHistogram::rank(double fraction) const {
    if (count_ == 0) return 0;
    const auto k = std::min(count_ - 1, static_cast<std::size_t>(fraction * static_cast<double>(count_)));
    std::size_t seen = 0;
    std::size_t bucket = 0;
    for (; bucket < kBuckets; ++bucket) {
        seen += counts_[bucket];
        if (seen > k) break;
    }
    // Below or above the range all we know is the smallest and the largest.
    if (bucket == 0) return smallest_;
    if (bucket >= kBuckets - 1) return largest_;
    // The middle of the bucket, on the log scale; never outside what was seen.
    const double middle = std::exp2(kLowestOctave + (static_cast<double>(bucket) - 0.5) / kPerOctave);
    return std::clamp(middle, smallest_, largest_);
}
