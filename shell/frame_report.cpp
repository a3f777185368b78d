/*
 * Gathers the update time, draw time and allocation count of each frame and turns them into a full
 * report or a one-line summary. add only stores samples and running totals; the sorting and
 * formatting wait until text or brief is called. Times are kept in seconds and multiplied by 1e3
 * for print.
 */
#include "shell/frame_report.h"

#include <algorithm>
#include <cstdio>

namespace {

// An hour of frames at 60 a second.
constexpr std::size_t kReserved = 60 * 60 * 60;

// The value below which `fraction` of the samples lie (nearest rank); 0 for none.
double rank(std::vector<float> samples, double fraction) {
    // The samples come by value because nth_element reorders them. Ten samples at 0.5 give k = 5,
    // the sixth smallest; the min keeps k on the last sample when the fraction reaches 1.
    if (samples.empty()) return 0;
    const auto k = std::min(samples.size() - 1, static_cast<std::size_t>(fraction * static_cast<double>(samples.size())));
    std::nth_element(samples.begin(), samples.begin() + static_cast<std::ptrdiff_t>(k), samples.end());
    return samples[k];
}

double worst(const std::vector<float>& samples) {
    return samples.empty() ? 0 : *std::max_element(samples.begin(), samples.end());
}

std::string line(const char* what, const std::vector<float>& s) {
    char buffer[160];
    std::snprintf(buffer, sizeof buffer, "  %-7s median %7.3f ms   p99 %7.3f ms   max %7.3f ms\n", what,
                  rank(s, 0.5) * 1e3, rank(s, 0.99) * 1e3, worst(s) * 1e3);
    return buffer;
}

}  // namespace

FrameReport::FrameReport() {
    // Room for 216000 samples up front, so that push_back does not allocate within the first hour
    // and disturb the run being measured.
    update_.reserve(kReserved);
    draw_.reserve(kReserved);
}

void FrameReport::add(double updateSeconds, double drawSeconds, bool drawn, std::uint64_t allocations) {
    update_.push_back(static_cast<float>(updateSeconds));
    // A frame that was not drawn adds no draw sample, so the draw figures cover drawn frames
    // alone.
    if (drawn) draw_.push_back(static_cast<float>(drawSeconds));
    // Frame numbers count from 1, since the sample is already in. The strict comparison keeps the
    // earliest of equally slow frames.
    if (updateSeconds > worstUpdate_) {
        worstUpdate_ = updateSeconds;
        worstUpdateFrame_ = update_.size();
    }
    allocations_ += allocations;
    mostAllocations_ = std::max(mostAllocations_, allocations);
    if (allocations > 0) ++framesWithAllocations_;
}

std::string FrameReport::text() const {
    char head[160];
    std::snprintf(head, sizeof head, "frames: %zu stepped, %zu drawn (budget 16.667 ms each)\n", frames(), drawnFrames());
    char tail[200];
    std::snprintf(tail, sizeof tail, "  allocations: %.3f a frame, at most %llu in one, %zu frames with any\n",
                  frames() ? static_cast<double>(allocations_) / static_cast<double>(frames()) : 0.0,
                  static_cast<unsigned long long>(mostAllocations_), framesWithAllocations_);
    // The time is the frame number at 60 steps a second, not a clock reading: frame 90 prints as
    // 1.500 s.
    char worstAt[80];
    std::snprintf(worstAt, sizeof worstAt, "  the worst update was frame %zu (%.3f s in)\n", worstUpdateFrame_,
                  static_cast<double>(worstUpdateFrame_) / 60.0);
    return head + line("update", update_) + worstAt + line("draw", draw_) + tail;
}

std::string FrameReport::brief() const {
    // Each pair is median/p99. Every rank call copies its whole sample list, so the cost grows
    // with the length of the run.
    char buffer[160];
    std::snprintf(buffer, sizeof buffer, "update %.2f/%.2f ms  draw %.2f/%.2f ms  allocs %.2f",
                  rank(update_, 0.5) * 1e3, rank(update_, 0.99) * 1e3, rank(draw_, 0.5) * 1e3,
                  rank(draw_, 0.99) * 1e3,
                  frames() ? static_cast<double>(allocations_) / static_cast<double>(frames()) : 0.0);
    return buffer;
}
