#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "tests/e2e/pellavo_process.h"

// Picking events out of a trace; each keeps the trace's order. (`ofType` is beside the reader.)

// Events of `type` whose text field `key` is `value`.
std::vector<TraceEvent> where(const std::vector<TraceEvent>& events, std::string_view type, std::string_view key,
                              std::string_view value);
// Sounds of `file`.
std::vector<TraceEvent> sounds(const std::vector<TraceEvent>& events, std::string_view file);
// The events from the first scene event naming `scene` up to the scene event that replaced it.
std::vector<TraceEvent> whileScene(const std::vector<TraceEvent>& events, std::string_view scene);
// Each event's time.
std::vector<double> times(const std::vector<TraceEvent>& events);
// The command words, in the order the shell heard them.
std::vector<std::string> commandWords(const std::vector<TraceEvent>& events);
