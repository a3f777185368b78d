/*
 * Collects the cost of a run's frames and formats it as text, with seconds turned into
 * milliseconds on output. add() is called once a frame and is the only writer; text() and brief()
 * only read, so either can be called during a run. The update histogram also serves as the frame
 * counter.
 */
#include "host/frame_report.h"

#include <algorithm>
#include <cstdio>

namespace {

std::string line(const char* what, const TimeHistogram& s) {
    char buffer[160];
    std::snprintf(buffer, sizeof buffer, "  %-7s median %7.3f ms   p99 %7.3f ms   max %7.3f ms\n", what,
                  s.rank(0.5) * 1e3, s.rank(0.99) * 1e3, s.worst() * 1e3);
    return buffer;
}

}  // namespace

void FrameReport::add(double updateSeconds, double drawSeconds, bool drawn, std::uint64_t allocations) {
    update_.add(updateSeconds);
    // A frame that was not drawn stays out of this histogram, so its time does not distort the
    // drawing percentiles.
    if (drawn) draw_.add(drawSeconds);
    // Strictly greater, so the earliest of equally slow frames is kept. The count is read after
    // the histogram took this frame, which numbers frames from 1.
    if (updateSeconds > worstUpdate_) {
        worstUpdate_ = updateSeconds;
        worstUpdateFrame_ = update_.count();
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
    char worstAt[80];
    // At sixty frames a second, frame 120 is reported as 2.000 s in.
    std::snprintf(worstAt, sizeof worstAt, "  the worst update was frame %zu (%.3f s in)\n", worstUpdateFrame_,
                  static_cast<double>(worstUpdateFrame_) / 60.0);
    return head + line("update", update_) + worstAt + line("draw", draw_) + tail;
}

std::string FrameReport::brief() const {
    char buffer[160];
    std::snprintf(buffer, sizeof buffer, "update %.2f/%.2f ms  draw %.2f/%.2f ms  allocs %.2f",
                  update_.rank(0.5) * 1e3, update_.rank(0.99) * 1e3, draw_.rank(0.5) * 1e3, draw_.rank(0.99) * 1e3,
                  frames() ? static_cast<double>(allocations_) / static_cast<double>(frames()) : 0.0);
    return buffer;
}
