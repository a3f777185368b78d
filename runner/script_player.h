#pragma once

#include <filesystem>
#include <functional>
#include <optional>

#include "runner/script.h"

class RunInputs;
class Session;

// How a run ended.
struct RunEnd {
    enum class Why {
        ScriptDone,     // the last line ran
        Quit,           // a quit line
        GameEnded,      // the game ended its main loop (the exit dialog's yes)
        WindowClosed,
        BadScreenshot,  // a screenshot could not be written: bad usage
        Signalled,      // a signal asked the run to stop; the status says which
    };
    Why why;
    int status;
};

// Plays a script against a launched session. Time passes only through `frame`, which runs
// one frame of the game's interval and returns false when the window was closed; waits and
// drags last as many of them as their seconds take.
class ScriptPlayer {
public:
    ScriptPlayer(Session& session, std::function<bool()> frame, std::filesystem::path screenshotDir = {})
        : session_(session), frame_(std::move(frame)), screenshotDir_(std::move(screenshotDir)) {}

    // Runs `script` to its end, or until the game or the window ends first. Writes the trace's
    // exit event.
    RunEnd play(const Script& script);

    // Runs one command; nothing when play may go on. For drivers that choose each command as
    // they go; they end the run with finish().
    std::optional<RunEnd> step(const ScriptCommand& c);
    // Writes the trace's exit event for `end`.
    void finish(const RunEnd& end);
    // Sees each command first; true when it took the command, which then never reaches the
    // game (the window's grown-up gate answers the script's taps while it is up).
    std::function<bool(const ScriptCommand&)> intercept;
    // Asked before each frame: the signal that stops the run there, or 0 to go on.
    std::function<int()> stopSignal;
    // What the run reads, which no screenshot may replace; null: nothing to keep.
    const RunInputs* inputs = nullptr;

private:
    std::optional<RunEnd> frames(int count);
    std::optional<RunEnd> gameEnded() const;
    std::optional<RunEnd> stopped() const;

    Session& session_;
    std::function<bool()> frame_;
    std::filesystem::path screenshotDir_;
};
