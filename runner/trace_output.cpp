#include "runner/trace_output.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

std::unique_ptr<TraceOutput> TraceOutput::open(const std::string& target, std::string& error) {
    if (target == "-") return std::unique_ptr<TraceOutput>(new TraceOutput(stdout, false));
    std::error_code ec;
    if (std::filesystem::is_directory(target, ec)) {
        error = "cannot write the trace " + target + ": it is a folder";
        return nullptr;
    }
    std::FILE* f = std::fopen(target.c_str(), "wb");
    if (!f) {
        error = "cannot write the trace " + target + ": " + std::strerror(errno);
        return nullptr;
    }
    return std::unique_ptr<TraceOutput>(new TraceOutput(f, true));
}

TraceOutput::~TraceOutput() {
    if (owned_) std::fclose(file_);
    else std::fflush(file_);
}
