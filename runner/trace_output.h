#pragma once

#include <cstdio>
#include <memory>
#include <string>

#include "host/trace.h"

// Where a run's trace goes, and the trace written there: a file created for it, standard output
// for "-", or nowhere (every event dropped). Only a regular file (or nothing) at the target is
// written: a device, FIFO, socket or folder is refused.
class TraceOutput {
public:
    // Nowhere: no --trace was given.
    TraceOutput() = default;
    // Creates (or empties) `target`; null, with the reason in `error`, when it cannot.
    static std::unique_ptr<TraceOutput> open(const std::string& target, std::string& error);
    ~TraceOutput();
    TraceOutput(const TraceOutput&) = delete;
    TraceOutput& operator=(const TraceOutput&) = delete;

    Trace& trace() { return trace_; }

private:
    TraceOutput(std::FILE* f, bool owned) : file_(f), owned_(owned), trace_(f, {}) {}
    std::FILE* file_ = nullptr;
    bool owned_ = false;
    Trace trace_;
};
