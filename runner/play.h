#pragma once

#include <optional>

#include "runner/options.h"
#include "runner/script.h"

// Plays one launch of the game as the options ask: in a window where there is a display,
// headless otherwise, driven by `script` when there is one. Returns the exit status.
int playGame(const Options& options, const std::optional<Script>& script);

// What a headless run without a script plays: the first 5 seconds.
Script defaultHeadlessScript();
