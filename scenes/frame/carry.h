#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "engine/core/geometry.h"
#include "engine/scene/node_ref.h"
#include "scenes/frame/carry_def.h"

namespace eng {
class Node;
}

// A piece a child picks up: the node, where it goes home, and what the scene does with it.
struct CarriedPiece {
    eng::Node* node = nullptr;
    CarryDef def{};
    eng::Vec2 home{};
    // Whether the drop is reached with the finger at this point; the drop runs at once, the
    // finger need not lift. None: the piece is never dropped, only let go of.
    std::function<bool(eng::Vec2 finger)> reached{};
    // The drop: the piece has left the hand, the lock is still on; the scene lifts it.
    std::function<void()> dropped{};
    // Every move, after the piece has been placed and before the drop test.
    std::function<void(eng::Vec2 finger)> moved{};
    // At the let-go, before the flight home starts.
    std::function<void()> letGo{};
    // The piece is home (its idle pulse, say).
    std::function<void()> atHome{};
};

// The one way a child carries a piece in every activity. One piece at a time: picked up, it
// rides at its offset from the finger; once the finger reaches its drop it leaves the hand
// and the scene's drop runs; let go of before that (the finger lifted, or the platform took
// the touch away) it flies home. While it is held the scene's lock is on, and no piece can be
// picked up while the lock is on. A piece removed from the scene while it is held, or while it
// flies home under the lock, takes the lock with it: the scene is free again.
class Carry {
public:
    // `lock` is the scene's own lock, shared with its timed steps; it must outlive the Carry.
    explicit Carry(bool& lock) : lock_(&lock), lockLink_(std::make_shared<bool*>(&lock)) {}
    Carry(const Carry&) = delete;
    Carry& operator=(const Carry&) = delete;

    // Takes `piece` in the hand: its pick sound, the lock, its actions stop (its pulse, its
    // flight home: a piece may be caught on the way), its held scale. While the lock is on,
    // or a piece is already held, nothing happens and false is returned.
    bool pick(CarriedPiece piece);
    // The finger moved to `finger`: the held piece follows, then its drop is tested. A held
    // piece that has been removed is let go of at once.
    void follow(eng::Vec2 finger);
    // The finger lifted or was taken away: a held piece flies home (one that has been removed
    // only frees the lock).
    void letGo();

    bool holds(const eng::Node* node) const;

    // The drop test "the finger is inside `box`", reading the box as it is at each move.
    // `box` must outlive the piece.
    static std::function<bool(eng::Vec2)> inside(const eng::Rect& box);

private:
    bool* lock_;
    // What a flight home holding the lock reaches it through: gone with the Carry, so a flight
    // torn down with its scene writes nothing.
    std::shared_ptr<bool*> lockLink_;
    std::optional<CarriedPiece> held_;
    // The held node's handle: it turns null when the piece is removed while held.
    eng::NodeRef heldRef_;
};
