#include "runner/trace_output.h"

#include <cerrno>
#include <cstring>

#include "engine/files/stream_file.h"

std::unique_ptr<TraceOutput> TraceOutput::open(const std::string& target, std::string& error) {
    // Unbuffered: the trace flushes each event, and each then goes out in one write, so a
    // run killed at any moment leaves no half line.
    if (target == "-") {
        std::setvbuf(stdout, nullptr, _IONBF, 0);
        return std::unique_ptr<TraceOutput>(new TraceOutput(stdout, false));
    }
    eng::WriteError why;
    eng::FileDescriptor fd = eng::openStreamFile(target, why);
    if (!fd.valid()) {
        error = "cannot write the trace " + target + ": " + why.message();
        return nullptr;
    }
    std::FILE* f = ::fdopen(fd.get(), "wb");
    if (!f) {
        error = "cannot write the trace " + target + ": " + std::strerror(errno);
        return nullptr;
    }
    fd.release();
    std::setvbuf(f, nullptr, _IONBF, 0);
    return std::unique_ptr<TraceOutput>(new TraceOutput(f, true));
}

TraceOutput::~TraceOutput() {
    if (!file_) return;
    if (owned_) std::fclose(file_);
    else std::fflush(file_);
}
