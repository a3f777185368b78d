#pragma once

#include "runner/options.h"
#include "runner/script_player.h"

class Session;

// Plays `--monkey N` against the launched session, prints what it reached (or the fault and
// the way to replay it) and writes the trace's exit. Exit status 1 when it found a fault.
RunEnd playMonkey(Session& session, ScriptPlayer& player, const Options& options);
