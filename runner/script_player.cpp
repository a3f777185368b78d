/*
 * Carries out script commands one at a time against the session's director, and reports why the
 * run ended as soon as something ends it. play() runs a whole script through step() and closes
 * with finish(); a driver that picks its own commands calls step() and finish() itself. An empty
 * optional means that play goes on.
 */
#include "runner/script_player.h"

#include <algorithm>
#include <cstdio>
#include <optional>

#include "engine/scene/scene.h"
#include "runner/node_dump.h"
#include "runner/run_inputs.h"
#include "host/session.h"

namespace {
// The script's finger, like the mouse's: one finger at a time.
constexpr int kFinger = 1;
}  // namespace

std::optional<RunEnd> ScriptPlayer::gameEnded() const {
    const eng::Director& d = session_.director();
    if (d.ended()) return RunEnd{RunEnd::Why::GameEnded, d.exitStatus()};
    return std::nullopt;
}

std::optional<RunEnd> ScriptPlayer::stopped() const {
    // An unset stopSignal counts as no signal. SIGINT, number 2, gives status 130.
    if (const int signal = stopSignal ? stopSignal() : 0) return RunEnd{RunEnd::Why::Signalled, 128 + signal};
    return std::nullopt;
}

std::optional<RunEnd> ScriptPlayer::frames(int count) {
    for (int i = 0; i < count; ++i) {
        // The signal is asked about before the frame and the game's end after it, so a long wait
        // stops within one frame of either.
        if (auto end = stopped()) return end;
        if (!frame_()) return RunEnd{RunEnd::Why::WindowClosed, 0};
        if (auto end = gameEnded()) return end;
    }
    return std::nullopt;
}

std::optional<RunEnd> ScriptPlayer::step(const ScriptCommand& c) {
    using Kind = ScriptCommand::Kind;
    eng::Director& d = session_.director();
    if (auto end = stopped()) return end;
    // A taken command skips the switch, yet the game's end is still checked.
    if (intercept && intercept(c)) return gameEnded();
    switch (c.kind) {
        case Kind::Wait: return frames(framesFor(c.seconds, d.frameInterval()));
        case Kind::Tap:
            d.touchDown(kFinger, c.from);
            d.touchUp(kFinger, c.from);
            break;
        case Kind::Down: d.touchDown(kFinger, c.from); break;
        case Kind::Move: d.touchMove(kFinger, c.from); break;
        case Kind::Up: d.touchUp(kFinger, c.from); break;
        case Kind::Cancel: d.cancelTouch(); break;
        case Kind::Drag: {
            d.touchDown(kFinger, c.from);
            // At 1/60 s a frame, 0.5 s makes 30 steps. The floor of 1 gives even a drag of no
            // length in time one frame and one move.
            const int steps = std::max(1, framesFor(c.seconds, d.frameInterval()));
            for (int i = 1; i <= steps; ++i) {
                if (auto end = frames(1)) return end;
                // Counting from 1 makes the last t exactly 1: with 30 steps, i = 15 is halfway.
                const float t = static_cast<float>(i) / static_cast<float>(steps);
                d.touchMove(kFinger, c.from + (c.to - c.from) * t);
            }
            d.touchUp(kFinger, c.to);
            break;
        }
        case Kind::Key: d.keyReleased(c.key); break;
        case Kind::Background: session_.background(); break;
        case Kind::Foreground: session_.foreground(); break;
        case Kind::Screenshot: {
            const std::filesystem::path file =
                screenshotDir_.empty() ? std::filesystem::path(c.file) : screenshotDir_ / c.file;
            const std::optional<std::string> clash = inputs ? inputs->clash(file) : std::nullopt;
            // A clash becomes the error itself, so the screenshot is not attempted.
            if (const eng::WriteError error = clash ? eng::WriteError(*clash) : session_.screenshot(file); error.failed()) {
                std::fprintf(stderr, "pellavo: line %d: cannot write the screenshot %s: %s\n", c.line, file.c_str(),
                             error.message().c_str());
                return RunEnd{RunEnd::Why::BadScreenshot, 2};
            }
            break;
        }
        case Kind::Dump:
            if (const eng::Scene* scene = d.runningScene()) session_.trace().dump(dumpNodes(*scene));
            else session_.trace().dump("[]");
            break;
        case Kind::Quit: return RunEnd{RunEnd::Why::Quit, 0};
    }
    return gameEnded();
}

RunEnd ScriptPlayer::play(const Script& script) {
    RunEnd end{RunEnd::Why::ScriptDone, 0};
    // The game may have ended during launch; then no command runs, but the exit event is still
    // written.
    if (auto early = gameEnded()) end = *early;
    else
        for (const ScriptCommand& c : script)
            if (auto stop = step(c)) {
                end = *stop;
                break;
            }
    finish(end);
    return end;
}

void ScriptPlayer::finish(const RunEnd& end) { session_.trace().exit(end.status); }
