/*
 * Expands a script once, at construction, into a flat list of inputs, then replays that list
 * against a session of its own. Waits and drags become whole frames measured by the director's
 * frame interval, so the session has to be launched before the script is flattened. Stepping feeds
 * touches, keys and background changes to the director or session until one frame has run, then
 * hands control back to the caller. A separate loader gathers the demo directory's text scripts.
 */
#include "bench/playthrough.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <variant>

#include "engine/render/renderer.h"

namespace {
// All of a script's touches share this id, so a move or an up refers to the same finger as the
// down before it.
constexpr int kFinger = 1;
}

Playthrough::Playthrough(const Script& script, eng::Renderer& renderer) {
    // As the demo does: the same seed, settings of its own.
    session_ = std::make_unique<Session>(Session::Setup{.assets = PELLAVO_ASSETS_DIR});
    Session::Backends backends;
    backends.seed = 1;
    backends.renderer = &renderer;
    backends.drawEveryFrame = false;
    session_->launch(std::move(backends));
    // In the frames the game asked for at launch.
    flatten(script);
}

Playthrough::~Playthrough() = default;

void Playthrough::flatten(const Script& script) {
    using Kind = ScriptCommand::Kind;
    auto add = [this](Input::Kind k, eng::Vec2 p = {}, int key = 0) { inputs_.push_back({k, p, key}); };
    const double frame = session_->director().frameInterval();
    for (const ScriptCommand& c : script) {
        switch (c.kind) {
            case Kind::Wait:
                // A wait that comes to no frames adds no input at all.
                for (int i = framesFor(c.seconds, frame); i > 0; --i) add(Input::Kind::Frame);
                break;
            case Kind::Tap:
                add(Input::Kind::Down, c.from);
                add(Input::Kind::Up, c.from);
                break;
            case Kind::Down: add(Input::Kind::Down, c.from); break;
            case Kind::Move: add(Input::Kind::Move, c.from); break;
            case Kind::Up: add(Input::Kind::Up, c.from); break;
            case Kind::Cancel: add(Input::Kind::Cancel); break;
            case Kind::Drag: {
                add(Input::Kind::Down, c.from);
                // At least one step keeps the division below defined and lets a drag of no
                // duration still move to its end.
                const int steps = std::max(1, framesFor(c.seconds, frame));
                for (int i = 1; i <= steps; ++i) {
                    add(Input::Kind::Frame);
                    // With 4 steps from x = 0 to x = 100 the moves land on 25, 50, 75 and 100.
                    // Each follows its frame, so a frame sees the finger where the previous step
                    // left it.
                    add(Input::Kind::Move, c.from + (c.to - c.from) * (static_cast<float>(i) / static_cast<float>(steps)));
                }
                add(Input::Kind::Up, c.to);
                break;
            }
            case Kind::Key: add(Input::Kind::Key, {}, c.key); break;
            case Kind::Background: add(Input::Kind::Background); break;
            case Kind::Foreground: add(Input::Kind::Foreground); break;
            case Kind::Screenshot:
            case Kind::Dump: break;
            // Whatever the script holds after a quit is dropped.
            case Kind::Quit: return;
        }
    }
}

bool Playthrough::step() {
    eng::Director& d = director();
    while (next_ < inputs_.size() && !d.ended()) {
        const Input& in = inputs_[next_++];
        switch (in.kind) {
            case Input::Kind::Frame:
                session_->frame();
                ++frame_;
                // Returning here leaves the inputs after this frame for the next call. Those
                // behind the last frame are still delivered by the final call, which then returns
                // false.
                return true;
            case Input::Kind::Down:
                d.touchDown(kFinger, in.point);
                finger_ = in.point;
                break;
            case Input::Kind::Move:
                d.touchMove(kFinger, in.point);
                finger_ = in.point;
                break;
            case Input::Kind::Up:
                d.touchUp(kFinger, in.point);
                finger_.reset();
                break;
            case Input::Kind::Cancel:
                d.cancelTouch();
                finger_.reset();
                break;
            case Input::Kind::Key: d.keyReleased(in.key); break;
            case Input::Kind::Background: session_->background(); break;
            case Input::Kind::Foreground: session_->foreground(); break;
        }
    }
    return false;
}

std::vector<NamedScript> repositoryPlaythroughs() {
    std::vector<NamedScript> out;
    std::error_code ec;
    // With the error code, a directory that cannot be opened gives an empty list instead of an
    // exception.
    for (const auto& entry : std::filesystem::directory_iterator(PELLAVO_DEMO_DIR, ec)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".txt") continue;
        auto loaded = loadScript(entry.path().string());
        // A file that does not load as a script is left out without a message.
        if (auto* script = std::get_if<Script>(&loaded)) out.push_back({entry.path().stem().string(), std::move(*script)});
    }
    // Directory iteration has no defined order, so sorting keeps the list the same from run to
    // run.
    std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
    return out;
}
