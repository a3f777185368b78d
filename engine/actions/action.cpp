#include "engine/actions/action.h"

#include "engine/scene/node.h"

namespace eng {

void Action::start(Node& target) {
    target_ = &target;
    epoch_ = target.actionEpoch();
    finished_ = false;
    stopped_ = false;
    onStart(target);
}

double Action::advance(double dt) {
    if (finished_ || !target_ || cancelled()) return -1;
    const double left = onAdvance(*target_, dt);
    // A callback in this step may have stopped it: then it did not finish.
    if (left >= 0 && !cancelled()) finished_ = true;
    return finished_ ? left : -1;
}

bool Action::cancelled() const {
    for (const Action* a = this; a; a = a->whole_) {
        if (a->stopped_) return true;
        if (a->target_ && a->target_->actionEpoch() != a->epoch_) return true;
    }
    return false;
}

}  // namespace eng
