#include "engine/actions/action.h"

#include "engine/scene/node.h"

namespace eng {

void Action::start(Node& target) {
    target_ = &target;
    epoch_ = target.actionEpoch();
    finished_ = false;
    onStart(target);
}

double Action::advance(double dt) {
    if (finished_ || !target_ || cancelled()) return -1;
    const double left = onAdvance(*target_, dt);
    if (left >= 0) finished_ = true;
    return left;
}

bool Action::cancelled() const { return target_ && target_->actionEpoch() != epoch_; }

}  // namespace eng
