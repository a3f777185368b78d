/*
 * Moves one held piece through pick(), follow() and letGo(), and keeps the scene's lock in step
 * with it. A drop takes the piece out of the hand inside follow(), so the letGo() that comes with
 * the lifted finger finds nothing to do. Otherwise letGo() starts the flight home, and a
 * FlightLock inside its last step frees the lock if the piece asks for that.
 */
#include "scenes/frame/carry.h"

#include <memory>
#include <utility>

#include "engine/actions/actions.h"
#include "engine/core/service_calls.h"
#include "engine/scene/node.h"

namespace act = eng::act;

namespace {

// The lock a flight home holds until the piece is there. The flight's last step lifts it; a
// flight that never gets there (its piece removed, its actions stopped) lifts it as it goes.
class FlightLock {
public:
    explicit FlightLock(std::weak_ptr<bool*> lock) : lock_(std::move(lock)) {}
    FlightLock(const FlightLock&) = delete;
    FlightLock& operator=(const FlightLock&) = delete;
    ~FlightLock() { release(); }

    // Works once: the link is cleared, so when the finished action is destroyed later, the
    // destructor cannot switch off a lock that a new step has taken since.
    void release() {
        if (const auto lock = lock_.lock()) **lock = false;
        lock_.reset();
    }

private:
    std::weak_ptr<bool*> lock_;
};

}  // namespace

bool Carry::pick(CarriedPiece piece) {
    if (*lock_ || held_ || !piece.node) return false;
    eng::Director* director = piece.node->director();
    if (director && !piece.def.pickSound.empty()) eng::playEffect(*director, piece.def.pickSound);
    *lock_ = true;
    // A stopped flight home never reaches its last step, so its atHome does not run.
    piece.node->stopAllActions();
    if (piece.def.heldScale) piece.node->setScale(*piece.def.heldScale);
    heldRef_ = piece.node->ref();
    held_ = std::move(piece);
    return true;
}

void Carry::follow(eng::Vec2 finger) {
    if (!held_) return;
    eng::Node* node = heldRef_.get();
    if (!node) {
        letGo();
        return;
    }
    node->setPosition(finger + held_->def.offset);
    if (held_->moved) held_->moved(finger);
    // held_ is tested again because the moved callback may have let the piece go.
    if (!held_ || !held_->reached || !held_->reached(finger)) return;
    // Emptied before the callback runs, so the drop handler can lift the lock and pick up another
    // piece straight away.
    CarriedPiece dropped = std::move(*held_);
    held_.reset();
    if (dropped.dropped) dropped.dropped();
}

void Carry::letGo() {
    if (!held_) return;
    CarriedPiece piece = std::move(*held_);
    held_.reset();
    eng::Node* node = heldRef_.get();
    if (!piece.def.lockedUntilHome) *lock_ = false;
    if (piece.letGo) piece.letGo();
    if (!node) {
        *lock_ = false;
        return;
    }
    std::shared_ptr<FlightLock> flightLock;
    // Shared, so copies of the closure hold one FlightLock, and its destructor runs with the last
    // copy.
    if (piece.def.lockedUntilHome) flightLock = std::make_shared<FlightLock>(lockLink_);
    node->run(act::sequence(act::moveTo(piece.def.homeSeconds, piece.home),
                            act::call([flightLock = std::move(flightLock), atHome = std::move(piece.atHome)] {
                                // Released before atHome, which may then take the lock for a step
                                // of its own.
                                if (flightLock) flightLock->release();
                                if (atHome) atHome();
                            })));
}

bool Carry::holds(const eng::Node* node) const { return held_ && node && heldRef_.get() == node; }

std::function<bool(eng::Vec2)> Carry::inside(const eng::Rect& box) {
    return [&box](eng::Vec2 finger) { return box.contains(finger); };
}
