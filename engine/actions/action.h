#pragma once

#include <cstdint>

namespace eng {

class Node;

// A timed change of one node. An action is restartable: start() resets it, so sequences and
// repeats can run their children again without copying them.
class Action {
public:
    virtual ~Action() = default;
    Action() = default;
    Action(const Action&) = delete;
    Action& operator=(const Action&) = delete;

    // Binds the action to its node and resets its progress.
    void start(Node& target);
    // Advances by `dt` seconds. Returns the time left over when the action finished during
    // this step (>= 0), or a negative number while it still runs.
    double advance(double dt);

    bool finished() const { return finished_; }
    // Stops this one action; it does not advance again.
    void cancel() { finished_ = true; }
    // True once the node's actions were stopped after this action started.
    bool cancelled() const;
    Node* target() const { return target_; }

    // Frame in which the action was handed to its node; it first advances in the next one.
    std::uint64_t bornFrame = 0;

protected:
    virtual void onStart(Node& target) = 0;
    // Returns the time left over once finished, or a negative number while running.
    virtual double onAdvance(Node& target, double dt) = 0;

private:
    Node* target_ = nullptr;
    std::uint64_t epoch_ = 0;
    bool finished_ = false;
};

// Tolerance for comparing times built from 1/60 s steps.
inline constexpr double kTimeEpsilon = 1e-9;

}  // namespace eng
