#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <variant>

#include "engine/core/geometry.h"

// What the command line asked for.
struct Options {
    bool headless = false;
    std::optional<std::string> script;  // a file, or "-" for standard input
    std::optional<std::string> trace;   // a file, or "-" for standard output
    std::filesystem::path assets;       // the installed pack unless --assets
    std::optional<std::filesystem::path> settings;
    unsigned seed = 1;  // what the game's random numbers start from
    std::optional<eng::Size> size;  // the window's or the headless frame's pixels
    // The picture over the whole window, each axis stretched on its own, as on a phone;
    // otherwise it keeps its shape, centred between curtains.
    bool stretch = false;
    std::optional<std::filesystem::path> demo;
    std::optional<std::filesystem::path> javaClasspath;
    std::optional<long long> monkey;         // random events to play headless
    std::optional<std::string> monkeyScript;  // where the monkey writes the script it played
    // A window asks a grown-up before any link opens a browser, unless --no-gate.
    bool gate = true;
    // Start muted, as if M were pressed (and remember it).
    bool mute = false;
    bool stats = false;  // print what the frames cost at exit
    bool help = false;
    bool version = false;
};

// A command line that makes no sense, with the reason.
struct UsageError {
    std::string message;
};

std::variant<Options, UsageError> parseOptions(int argc, const char* const* argv);

// The text --help prints.
std::string usageText();
