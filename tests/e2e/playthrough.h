#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "tests/e2e/pellavo_process.h"

// The trace's times have millisecond resolution.
inline constexpr double kTraceTol = 0.0015;
inline constexpr double kFrame = 1.0 / 60;

// One run of a demo script through the real pellavo program, and its trace.
struct Playthrough {
    PellavoRun run;
    std::vector<TraceEvent> events;
};

// Runs demo/`script` as it is in the repository, in a folder of its own (its screenshots land
// there and go with it); extra options go after the usual ones.
Playthrough playDemo(const std::string& script, const std::vector<std::string>& extra = {});

// Exit status 0, a trace that ends in one exit event, and no file the game asked for missing.
void expectEndsNormallyWithEveryAssetFound(const Playthrough& play);

// A scene replacement the trace should show: its name, its fade (none for the first scene) and,
// when given, the time it was asked for.
struct ExpectedScene {
    const char* name;
    std::optional<double> fade;
    std::optional<double> at;
};

// The trace's scene events are exactly these, in this order.
void expectScenes(const Playthrough& play, std::span<const ExpectedScene> expected);
