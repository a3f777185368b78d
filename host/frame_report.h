#pragma once

#include <cstdint>
#include <string>

#include "host/time_histogram.h"

// What each frame of a run cost: update and drawing time on the wall clock, and the heap
// allocations made on the frame's thread. Its size is fixed: a run of a day takes no more
// memory than a run of a second, and adding a frame allocates nothing.
class FrameReport {
public:
    void add(double updateSeconds, double drawSeconds, bool drawn, std::uint64_t allocations);

    std::size_t frames() const { return update_.count(); }
    std::size_t drawnFrames() const { return draw_.count(); }
    double worstUpdateSeconds() const { return worstUpdate_; }

    // Several lines: the frame counts, the median, 99th percentile and worst of update and
    // draw time, and allocations per frame.
    std::string text() const;
    // One line, for a corner of the window.
    std::string brief() const;

private:
    TimeHistogram update_;
    TimeHistogram draw_;  // drawn frames only
    double worstUpdate_ = 0;
    std::size_t worstUpdateFrame_ = 0;
    std::uint64_t allocations_ = 0;
    std::uint64_t mostAllocations_ = 0;
    std::size_t framesWithAllocations_ = 0;
};
