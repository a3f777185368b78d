#pragma once

#include <filesystem>
#include <istream>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/geometry.h"

// One line of a playthrough script.
struct ScriptCommand {
    enum class Kind { Wait, Tap, Down, Move, Up, Cancel, Drag, Key, Background, Foreground, Screenshot, Dump, Quit };
    Kind kind;
    int line = 0;
    double seconds = 0;  // wait, drag
    eng::Vec2 from{};    // tap, down, move, up, drag's start
    eng::Vec2 to{};      // drag's end
    int key = 0;         // key (back is key 6)
    std::string file;    // screenshot
};

using Script = std::vector<ScriptCommand>;

// The first bad line: "line 3: tap takes X Y".
struct ScriptError {
    std::string message;
};

// Reads a whole script; nothing of it runs unless every line is good.
std::variant<Script, ScriptError> parseScript(std::istream& in);

// The script in `source` ("-" is standard input); an unreadable file is a ScriptError too.
std::variant<Script, ScriptError> loadScript(const std::string& source);

// The script line that parses back to `command` (its line number aside).
std::string formatCommand(const ScriptCommand& command);

// Frames that `seconds` of play take at 60 frames a second; a parsed script's times always fit.
int framesFor(double seconds);
