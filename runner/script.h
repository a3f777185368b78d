#pragma once

#include <cstddef>
#include <filesystem>
#include <istream>
#include <string>
#include <variant>
#include <vector>

#include "host/script_command.h"

using Script = std::vector<ScriptCommand>;

// The first bad line: "line 3: tap takes X Y".
struct ScriptError {
    std::string message;
};

// Reads a whole script; nothing of it runs unless every line is good.
std::variant<Script, ScriptError> parseScript(std::istream& in);

// A million monkey events take about 15 MB; anything much larger is no script.
inline constexpr std::size_t kLargestScript = std::size_t{64} << 20;

// The script in `source` ("-" is standard input, and a pipe is read the same way), read up to
// kLargestScript bytes; an unreadable file, a device or a folder is a ScriptError too.
std::variant<Script, ScriptError> loadScript(const std::string& source);

// The script line that parses back to `command` (its line number aside).
std::string formatCommand(const ScriptCommand& command);

// Frames that `seconds` of play take in frames of `frameInterval` seconds (positive); never
// more than an int holds.
int framesFor(double seconds, double frameInterval);
