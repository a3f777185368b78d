#pragma once

#include <string>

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
