/*
 * Picks events out of a recorded trace by reading it once from front to back and copying the
 * matches, so a query that finds nothing gives an empty list, not an error.
 */
#include "tests/e2e/trace_queries.h"

std::vector<TraceEvent> where(const std::vector<TraceEvent>& events, std::string_view type, std::string_view key,
                              std::string_view value) {
    std::vector<TraceEvent> out;
    for (const auto& e : events)
        if (e.type == type && e.text(key) == value) out.push_back(e);
    return out;
}

std::vector<TraceEvent> sounds(const std::vector<TraceEvent>& events, std::string_view file) {
    return where(events, "sound", "file", file);
}

std::vector<TraceEvent> whileScene(const std::vector<TraceEvent>& events, std::string_view scene) {
    std::vector<TraceEvent> out;
    bool inside = false;
    for (const auto& e : events) {
        if (e.type == "scene") {
            // Whatever scene event comes next ends the span, even one with the same name, so a
            // scene that is replayed gives only its first run.
            if (inside) break;
            inside = e.text("name") == scene;
        }
        if (inside) out.push_back(e);
    }
    return out;
}

std::vector<double> times(const std::vector<TraceEvent>& events) {
    std::vector<double> out;
    for (const auto& e : events) out.push_back(e.t);
    return out;
}

std::vector<std::string> commandWords(const std::vector<TraceEvent>& events) {
    std::vector<std::string> out;
    for (const auto& e : ofType(events, "command")) out.push_back(e.text("word"));
    return out;
}
