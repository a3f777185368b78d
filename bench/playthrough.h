#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/geometry.h"
#include "runner/script.h"
#include "host/session.h"

namespace eng {
class Renderer;
}

// Plays a scripted playthrough on a headless session exactly as `pellavo --demo` does, one
// 1/60 s frame at a time, so a benchmark can stop anywhere and take over the clock. Frames
// are not drawn unless the caller draws them.
class Playthrough {
public:
    // `renderer` draws the session's pictures and must outlive it.
    Playthrough(const Script& script, eng::Renderer& renderer);
    ~Playthrough();

    // Runs the script's input up to and including its next frame; false once it has ended.
    bool step();
    // Frames stepped so far.
    int frame() const { return frame_; }
    // Where the script's finger is while it is down.
    std::optional<eng::Vec2> finger() const { return finger_; }
    eng::Director& director() { return session_->director(); }
    Session& session() { return *session_; }

private:
    struct Input {
        enum class Kind { Frame, Down, Move, Up, Cancel, Key, Background, Foreground } kind;
        eng::Vec2 point{};
        int key = 0;
    };
    void flatten(const Script& script);

    std::vector<Input> inputs_;
    std::size_t next_ = 0;
    int frame_ = 0;
    std::optional<eng::Vec2> finger_;
    std::unique_ptr<Session> session_;
};

// The repository's playthroughs (demo/*.txt), in name order.
struct NamedScript {
    std::string name;
    Script script;
};
std::vector<NamedScript> repositoryPlaythroughs();
