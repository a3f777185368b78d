#pragma once

#include <cstdint>

namespace eng {

class Node;

// A timed change of one node. An action is restartable: start() resets it, so sequences and
// repeats can run their children again without copying them.
//
// An action ends in one of two ways: it finishes (it ran to its end) or it is cancelled (it
// was stopped first). A cancelled action never takes another step, not even the rest of the
// frame in which a callback stopped it.
class Action {
public:
    virtual ~Action() = default;
    Action() = default;
    Action(const Action&) = delete;
    Action& operator=(const Action&) = delete;

    // Binds the action to its node and resets its progress.
    void start(Node& target);
    // Advances by `dt` seconds. Returns the time left over when the action finished during
    // this step (>= 0), or a negative number while it still runs or once it is cancelled.
    double advance(double dt);

    // It ran to its end.
    bool finished() const { return finished_; }
    // Stops this action (and its steps); it does not advance again.
    void stop() { stopped_ = true; }
    // True once it, an action it is a step of, or all of its node's actions were stopped
    // after it started.
    bool cancelled() const;
    Node* target() const { return target_; }

protected:
    // Makes `step` a step of this action: stopping this one stops it too.
    void adopt(Action& step) { step.whole_ = this; }

    virtual void onStart(Node& target) = 0;
    // Returns the time left over once finished, or a negative number while running.
    virtual double onAdvance(Node& target, double dt) = 0;

private:
    Node* target_ = nullptr;
    const Action* whole_ = nullptr;
    std::uint64_t epoch_ = 0;
    bool finished_ = false;
    bool stopped_ = false;
};

// Tolerance for comparing times built from 1/60 s steps.
inline constexpr double kTimeEpsilon = 1e-9;

}  // namespace eng
