/*
 * Turns priorities into lowercase words and prints each log entry as one stderr line, keeping no
 * state.
 */
#include "engine/platform/log.h"

#include <cstdio>

namespace eng {

std::string_view toString(LogPriority priority) {
    switch (priority) {
        case LogPriority::Verbose: return "verbose";
        case LogPriority::Debug: return "debug";
        case LogPriority::Info: return "info";
        case LogPriority::Warn: return "warn";
        case LogPriority::Error: return "error";
    }
    return "unknown";
}

void StderrLog::write(LogPriority priority, std::string_view tag, std::string_view text) {
    // A view need not end in a null, so each %.*s takes an int length before its pointer.
    std::fprintf(stderr, "%.*s/%.*s: %.*s\n", static_cast<int>(toString(priority).size()),
                 toString(priority).data(), static_cast<int>(tag.size()), tag.data(),
                 static_cast<int>(text.size()), text.data());
}

}  // namespace eng
