#include "host/time_histogram.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include <gtest/gtest.h>

namespace {

// The exact nearest rank, as the report gave it when it kept every frame.
double exactRank(std::vector<double> samples, double fraction) {
    const auto k = std::min(samples.size() - 1, static_cast<std::size_t>(fraction * static_cast<double>(samples.size())));
    std::nth_element(samples.begin(), samples.begin() + static_cast<std::ptrdiff_t>(k), samples.end());
    return samples[k];
}

TEST(TimeHistogram, RanksStayWithinOnePercentOfTheExactOnes) {
    // Frame times as a run has them: mostly near a millisecond, a tail of slow frames, a few
    // stalls of a second, and an empty frame or two.
    std::mt19937 random(5);
    std::lognormal_distribution<double> usual(std::log(0.0012), 0.4);
    std::vector<double> samples;
    TimeHistogram histogram;
    for (int i = 0; i < 200000; ++i) {
        double s = usual(random);
        if (i % 997 == 0) s *= 40;
        if (i % 50021 == 0) s = 1.3;
        if (i == 7) s = 0;
        samples.push_back(s);
        histogram.add(s);
    }
    EXPECT_EQ(histogram.count(), samples.size());
    EXPECT_EQ(histogram.worst(), *std::max_element(samples.begin(), samples.end()));
    for (const double fraction : {0.0, 0.1, 0.5, 0.9, 0.99, 0.999, 1.0}) {
        SCOPED_TRACE(fraction);
        const double exact = exactRank(samples, fraction);
        EXPECT_NEAR(histogram.rank(fraction), exact, exact * 0.01 + 1e-9);
    }
}

TEST(TimeHistogram, EdgesOfTheRange) {
    TimeHistogram none;
    EXPECT_EQ(none.rank(0.5), 0);
    EXPECT_EQ(none.worst(), 0);

    // One value, far out of the buckets' range either way, reads back as itself.
    for (const double only : {3e-9, 0.016, 40.0}) {
        TimeHistogram one;
        one.add(only);
        EXPECT_EQ(one.rank(0.5), only);
        EXPECT_EQ(one.rank(0.99), only);
        EXPECT_EQ(one.worst(), only);
    }
}

}  // namespace
