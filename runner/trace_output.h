#pragma once

#include <cstdio>
#include <memory>
#include <string>

// Where a trace goes: a file created for it, or standard output for "-". Only a regular file
// (or nothing) at the target is written: a device, FIFO, socket or folder is refused.
class TraceOutput {
public:
    // Creates (or empties) `target`; null, with the reason in `error`, when it cannot.
    static std::unique_ptr<TraceOutput> open(const std::string& target, std::string& error);
    ~TraceOutput();
    TraceOutput(const TraceOutput&) = delete;
    TraceOutput& operator=(const TraceOutput&) = delete;

    std::FILE* file() const { return file_; }

private:
    TraceOutput(std::FILE* f, bool owned) : file_(f), owned_(owned) {}
    std::FILE* file_;
    bool owned_;
};
