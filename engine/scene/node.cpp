/*
 * Keeps a tree of owned children in draw order, steps each node's actions and timers, and draws
 * the subtree. Adding, removing and re-ordering write to children_ and may leave gaps or disorder
 * behind untidy_; tidy() repairs the list before it is handed out or drawn. A removed node leaves
 * its parent's list, is marked released with its whole subtree, and passes to the director or the
 * tree's root. The two tick methods raise a flag while they loop, so that callbacks which start,
 * stop or remove things leave the list being walked in one piece, and ended entries are erased
 * after the loop.
 */
#include "engine/scene/node.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "engine/scene/director.h"

namespace eng {

// The flag is shared with each NodeRef made by ref(), so a handle can still test it after the
// node's own memory is gone.
Node::Node() : alive_(std::make_shared<bool>(true)) {}

// The flag drops first, so handles to this node already read null while its children are being
// destroyed.
Node::~Node() {
    *alive_ = false;
    // Children go first, while their parent is still whole.
    children_.clear();
}

namespace {
// Siblings never tie, since attach() gives each a new arrival number: z 0 with arrival 5 comes
// before z 0 with arrival 7, and z -1 with arrival 9 before both.
bool drawnBefore(const Node& a, const Node& b, std::uint64_t arrivalA, std::uint64_t arrivalB) {
    return a.z() != b.z() ? a.z() < b.z() : arrivalA < arrivalB;
}
}  // namespace

void Node::tidy() const {
    // Gaps must go first: the comparison below dereferences both pointers.
    std::erase_if(children_, [](const std::unique_ptr<Node>& c) { return !c; });
    const auto inOrder = [](const std::unique_ptr<Node>& a, const std::unique_ptr<Node>& b) {
        return drawnBefore(*a, *b, a->arrival_, b->arrival_);
    };
    // Those appended out of order are sorted on their own and merged in: linear in the rest.
    const auto firstOut = std::is_sorted_until(children_.begin(), children_.end(), inOrder);
    // For z values 0, 1, 5, 2, 3 firstOut stands at the 2; the tail 2, 3 is sorted and merged in,
    // giving 0, 1, 2, 3, 5. When removals left only gaps, the rest is still in order and this is
    // skipped.
    if (firstOut != children_.end()) {
        std::sort(firstOut, children_.end(), inOrder);
        std::inplace_merge(children_.begin(), firstOut, children_.end(), inOrder);
    }
    // detach() and setZ() find a child by this index, so it must match the list again before
    // untidy_ is cleared.
    for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->slot_ = i;
    untidy_ = false;
}

// At the end; out of order, the list is tidied when next read.
void Node::place(std::unique_ptr<Node> child) {
    // untidy_ has to be tested first: a list with gaps can end in a null, which back() would hand
    // to the comparison.
    if (!untidy_ && !children_.empty() && drawnBefore(*child, *children_.back(), child->arrival_, children_.back()->arrival_))
        untidy_ = true;
    child->slot_ = children_.size();
    children_.push_back(std::move(child));
}

// Returns null when the child is not in the slot it remembers, and the callers then take nothing
// out. The slot stays right even in an untidy list, because emptied slots are kept until tidy().
std::unique_ptr<Node> Node::detach(Node& child) {
    if (child.parent_ != this || child.slot_ >= children_.size() || children_[child.slot_].get() != &child) return nullptr;
    std::unique_ptr<Node> owned = std::move(children_[child.slot_]);
    // Dropping the last slot moves no sibling, so the list stays as orderly as it was.
    if (child.slot_ + 1 == children_.size()) children_.pop_back();
    else untidy_ = true;  // a gap
    return owned;
}

void Node::attach(std::unique_ptr<Node> child, int z) {
    // A null child is ignored, and addChild() then returns null as well.
    if (!child) return;
    // joinedDirector() therefore runs before the child is linked: parent_ is not yet this node
    // when the hook is called.
    if (director_ && child->director_ != director_) child->adoptDirector(*director_);
    // What the child's tree kept of its removed nodes now belongs to this tree.
    for (auto& kept : child->releasedBelow_) keepReleased(std::move(kept));
    child->releasedBelow_.clear();
    child->parent_ = this;
    child->z_ = z;
    // The newest of its z: after every sibling with the same z or lower.
    child->arrival_ = nextArrival_++;
    // place() compares z_ and arrival_, so both have to be set by now.
    place(std::move(child));
}

// arrival_ is kept, so a node moved to z 1 and back to 0 returns to its old place among its equals
// instead of landing on top of them.
void Node::setZ(int z) {
    if (z == z_) return;
    if (!parent_) {
        z_ = z;
        return;
    }
    auto& kids = parent_->children_;
    // A binary search needs a list in order and without nulls. Otherwise the node is taken out and
    // appended again, and the next tidy() puts it in place.
    if (parent_->untidy_ || slot_ >= kids.size() || kids[slot_].get() != this) {
        std::unique_ptr<Node> self = parent_->detach(*this);
        z_ = z;
        if (self) parent_->place(std::move(self));
        return;
    }
    // In a list in order, it moves to its new place and only those it passes move by one.
    const auto inOrder = [](const std::unique_ptr<Node>& a, const Node* b) { return drawnBefore(*a, *b, a->arrival_, b->arrival_); };
    const auto from = kids.begin() + static_cast<std::ptrdiff_t>(slot_);
    // The new z must be in place before the comparisons below. The node itself lies outside both
    // searched ranges, so those are still sorted.
    z_ = z;
    auto first = from, last = from + 1;
    // Take z values 0, 1, 2, 3 added in that order, with the last set to 1: its left neighbour 2
    // is now out of order, the search stops at index 2, and the rotation gives 0, 1, 1, 2 with the
    // moved node third.
    if (from != kids.begin() && !inOrder(*(from - 1), this)) {
        first = std::lower_bound(kids.begin(), from, this, inOrder);
        std::rotate(first, from, from + 1);
    } else {
        // Here the nodes it passes shift one to the left and it lands just before `last`; if it
        // need not move, `last` is from + 1 and the rotation changes nothing.
        last = std::lower_bound(from + 1, kids.end(), this, inOrder);
        std::rotate(from, from + 1, last);
    }
    for (auto it = first; it != last; ++it) (*it)->slot_ = static_cast<std::size_t>(it - kids.begin());
}

// The flags are set before anything is stopped, so by then run() and schedule() refuse new work
// and handles read null. A second call returns at once.
void Node::markReleased() {
    if (released_) return;
    released_ = true;
    *alive_ = false;
    stopAllActions();
    unscheduleAll();
    for (auto& child : children_)
        if (child) child->markReleased();
}

void Node::adoptDirector(Director& director) {
    director_ = &director;
    joinedDirector(director);
    for (auto& child : children_)
        if (child && child->director_ != &director) child->adoptDirector(director);
}

void Node::joinedDirector(Director&) {}

void Node::keepReleased(std::unique_ptr<Node> node) {
    if (director_) {
        director_->releaseAtEndOfFrame(std::move(node));
        return;
    }
    // An inner node could be destroyed before the tree is, so the list is kept at the top.
    Node* root = this;
    while (root->parent_) root = root->parent_;
    root->releasedBelow_.push_back(std::move(node));
}

void Node::removeFromParent() {
    // A node without a parent is owned outside the tree: it is only marked, and its owner still
    // has to destroy it.
    if (!parent_) {
        markReleased();
        return;
    }
    Node* parent = parent_;
    std::unique_ptr<Node> self = parent->detach(*this);
    if (!self) return;
    // With parent_ cleared, a repeated removal takes the branch above and changes nothing. The old
    // parent is kept in the local, as it still has to take over ownership.
    parent_ = nullptr;
    markReleased();
    // A callback of this node (or of one below it) may be running: the node cannot go now.
    parent->keepReleased(std::move(self));
}

bool Node::visibleInTree() const {
    for (const Node* n = this; n; n = n->parent_)
        if (!n->visible_) return false;
    return true;
}

// Clamping keeps the factor opacity_ / 255 in visit() between 0 and 1; 300 is stored as 255.
void Node::setOpacity(int o) { opacity_ = std::clamp(o, 0, 255); }

Affine Node::localTransform() const {
    const double radians = static_cast<double>(rotation_) * std::numbers::pi / 180.0;
    const float cs = static_cast<float>(std::cos(radians));
    const float sn = static_cast<float>(std::sin(radians));
    Affine m;
    // Clockwise rotation in a y-up space.
    m.a = cs * scaleX_;
    // At 90 degrees and scale 1, cs is 0 and sn is 1, so (1, 0) turns into (0, -1): right becomes
    // down.
    m.b = -sn * scaleX_;
    m.c = sn * scaleY_;
    m.d = cs * scaleY_;
    const float ax = anchor_.x * contentSize_.width;
    const float ay = anchor_.y * contentSize_.height;
    // The shift makes the anchor point land on position_. For content of 100 by 40, anchor (0.5,
    // 0.5), no rotation, scale 1 and position (200, 100), the origin goes to (150, 80).
    m.tx = position_.x - (m.a * ax + m.c * ay);
    m.ty = position_.y - (m.b * ax + m.d * ay);
    return m;
}

Affine Node::worldTransform() const {
    Affine m = localTransform();
    // Each ancestor is applied after everything below it, and nothing is cached, so a change to
    // any ancestor shows in the next call.
    for (const Node* p = parent_; p; p = p->parent_) m = m.then(p->localTransform());
    return m;
}

Rect Node::boundingBox() const {
    const Affine m = localTransform();
    const Vec2 corners[4] = {m.apply({0, 0}), m.apply({contentSize_.width, 0}),
                             m.apply({0, contentSize_.height}),
                             m.apply({contentSize_.width, contentSize_.height})};
    // All four corners count because rotation can make any of them the outermost: content of 100
    // by 40 turned by 90 degrees gives a box of 40 by 100.
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const Vec2& c : corners) {
        minX = std::min(minX, c.x);
        maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y);
        maxY = std::max(maxY, c.y);
    }
    // One side at zero or below is enough to count as no content, so 100 by 0 gives the point
    // where the origin lands, not a flat box.
    if (contentSize_.width <= 0 || contentSize_.height <= 0) return Rect{m.apply({0, 0}), {}};
    return Rect{{minX, minY}, {maxX - minX, maxY - minY}};
}

Vec2 Node::toLocal(Vec2 designPoint) const { return worldTransform().inverted().apply(designPoint); }

// --- actions ---------------------------------------------------------------------------

ActionHandle Node::run(std::unique_ptr<Action> action) {
    if (!action || released_) return {};
    const std::uint64_t id = nextActionId_++;
    // The action is not in the list yet while it starts, so actionCount() leaves it out until
    // start() returns.
    action->start(*this);
    actions_.push_back({std::move(action), id, director_ ? director_->frame() : 0});
    return ActionHandle(ref(), id);
}

const Node::Running* Node::findAction(const ActionHandle& handle) const {
    // A released node's handle reads null, so nothing is found even while the record is still
    // listed.
    if (handle.node_.get() != this) return nullptr;
    for (const Running& r : actions_)
        if (r.id == handle.id_) return &r;
    return nullptr;
}

void Node::stopAction(const ActionHandle& action) {
    // The record stays listed, as a tick may be walking the list; tickActions() erases what is
    // over when its loop ends.
    if (const Running* r = findAction(action)) r->action->stop();
}

bool Node::runs(const ActionHandle& action) const {
    const Running* r = findAction(action);
    return r && !r->over();
}

void Node::stopAllActions() {
    // Raised on each call, ticking or not, so a caller that noted an earlier actionEpoch() can
    // tell that a stop has come since.
    ++actionEpoch_;
    // An action may be running right now (its callback stopped us): drop them after the tick.
    if (!tickingActions_) actions_.clear();
}

std::size_t Node::actionCount() const {
    return static_cast<std::size_t>(
        std::count_if(actions_.begin(), actions_.end(), [](const Running& r) { return !r.over(); }));
}

void Node::tickActions(double dt, std::uint64_t frame) {
    if (released_) return;
    const Director::ReleaseScope scope(director_);
    tickingActions_ = true;
    // Actions run now may start others: those wait at the end of the list for the next frame.
    const std::size_t count = actions_.size();
    // released_ is tested on each turn because an action may remove this very node.
    for (std::size_t i = 0; i < count && !released_; ++i) {
        // The raw pointer stays good during advance(): a callback that calls run() may make the
        // vector move its records, but not the actions they own.
        Action* a = actions_[i].action.get();
        if (actions_[i].bornFrame == frame || actions_[i].over()) continue;
        a->advance(dt);
    }
    tickingActions_ = false;
    std::erase_if(actions_, [](const Running& r) { return r.over(); });
    if (!released_) update(dt);
}

// --- timers ----------------------------------------------------------------------------

TimerHandle Node::schedule(std::function<void(float)> fn, TimerOptions when) {
    // An empty `repeats` does not compare equal to 0, so it passes here and means without end.
    if (released_ || !fn || when.repeats == 0u) return {};
    // With a delay of 1 and an interval of 0.5 the first call is due after 1.5 seconds and the
    // second after 2.
    Timer t{nextTimerId_++, std::move(fn), when, static_cast<double>(when.delay) + when.interval,
            0, false, director_ ? director_->frame() : 0};
    // Read before the timer is moved into its list.
    const std::uint64_t id = t.id;
    (tickingTimers_ ? newTimers_ : timers_).push_back(std::move(t));
    return TimerHandle(ref(), id);
}

const Node::Timer* Node::findTimer(const TimerHandle& handle) const {
    if (handle.node_.get() != this) return nullptr;
    // Both lists are searched, so a timer scheduled during a tick can be cancelled before it joins
    // timers_.
    for (const auto* list : {&timers_, &newTimers_})
        for (const Timer& t : *list)
            if (t.id == handle.id_ && !t.cancelled) return &t;
    return nullptr;
}

void Node::unschedule(const TimerHandle& timer) {
    // Marked, not erased: the timer may be the one calling us, and the tick drops it afterwards.
    if (const Timer* t = findTimer(timer)) const_cast<Timer*>(t)->cancelled = true;
}

bool Node::schedules(const TimerHandle& timer) const { return findTimer(timer) != nullptr; }

void Node::unscheduleAll() {
    // Marking matters during a tick, when the list cannot be emptied: the loop skips marked timers
    // and erases them at its end. newTimers_ is not being walked and can go at once.
    for (auto& t : timers_) t.cancelled = true;
    newTimers_.clear();
    if (!tickingTimers_) timers_.clear();
}

std::size_t Node::timerCount() const {
    auto live = [](const Timer& t) { return !t.cancelled; };
    return static_cast<std::size_t>(std::count_if(timers_.begin(), timers_.end(), live) +
                                    std::count_if(newTimers_.begin(), newTimers_.end(), live));
}

void Node::tickTimers(double dt, std::uint64_t frame) {
    if (released_ || (timers_.empty() && newTimers_.empty())) return;
    const Director::ReleaseScope scope(director_);
    tickingTimers_ = true;
    for (std::size_t i = 0; i < timers_.size() && !released_; ++i) {
        if (timers_[i].cancelled || timers_[i].bornFrame == frame) continue;
        timers_[i].untilNext -= dt;
        // A long frame is caught up with several calls. With an interval of 0.1, 0.1 left and dt
        // 0.25, the rest runs -0.15, -0.05, 0.05: two calls, and 0.05 is carried over. The epsilon
        // lets a timer fire now when rounding leaves it just above zero.
        while (!timers_[i].cancelled && !released_ && timers_[i].untilNext <= kTimeEpsilon) {
            Timer& t = timers_[i];
            ++t.calls;
            // Marked before the callback runs, so inside its last call the timer's handle is
            // already stale.
            if (t.when.repeats && t.calls >= *t.when.repeats) t.cancelled = true;
            const bool everyFrame = t.when.interval <= 0;
            t.untilNext = everyFrame ? 0.0 : t.untilNext + t.when.interval;
            // The callback may schedule more timers (they wait in newTimers_), so the vector
            // does not move under it.
            t.fn(everyFrame ? static_cast<float>(dt) : t.when.interval);
            // untilNext is 0 here, which still passes the loop's test, so without this break the
            // loop would not end.
            if (everyFrame) break;
        }
    }
    tickingTimers_ = false;
    std::erase_if(timers_, [](const Timer& t) { return t.cancelled; });
    // New timers join only after the loop, so none is stepped in the tick that created it.
    for (auto& t : newTimers_) timers_.push_back(std::move(t));
    newTimers_.clear();
}

// Unlike markReleased(), this leaves the nodes alive and free to start new actions and timers.
void Node::stopAllActionsAndTimersDeep() {
    stopAllActions();
    unscheduleAll();
    for (auto& child : children_)
        if (child) child->stopAllActionsAndTimersDeep();
}

// --- input -----------------------------------------------------------------------------

ListenerHandle Node::addTouchListener(TouchListener listener) {
    // Touch and key listeners draw from one counter, so an id is in at most one of the two lists;
    // removeListener() relies on this when it tries them in turn.
    const std::uint64_t id = nextListenerId_++;
    // Each listener has its own shared record, so it stays where it is when a handler adds others
    // and the vector grows.
    touchListeners_.push_back(std::make_shared<Listening<TouchListener>>(Listening<TouchListener>{std::move(listener), id}));
    return ListenerHandle(ref(), id);
}

ListenerHandle Node::addKeyListener(KeyListener listener) {
    const std::uint64_t id = nextListenerId_++;
    keyListeners_.push_back(std::make_shared<Listening<KeyListener>>(Listening<KeyListener>{std::move(listener), id}));
    return ListenerHandle(ref(), id);
}

namespace {

// Marks the listener `id` of `list` removed and lets the node's share of it go; under a
// director it lives until the event (or frame) is over, as an event may be asking it.
template <typename List>
bool removeFrom(List& list, std::uint64_t id, Director* director) {
    for (auto it = list.begin(); it != list.end(); ++it) {
        if ((*it)->id != id) continue;
        (*it)->removed = true;
        // Taken out of the list before it is let go, so that whatever its destruction sets off
        // finds the list whole.
        auto removed = std::move(*it);
        list.erase(it);
        if (director) director->releaseListenerAtEndOfFrame(std::shared_ptr<const void>(std::move(removed)));
        return true;
    }
    return false;
}

template <typename List>
bool holds(const List& list, std::uint64_t id) {
    for (const auto& l : list)
        if (l->id == id) return true;
    return false;
}

}  // namespace

void Node::removeListener(const ListenerHandle& listener) {
    if (listener.node_.get() != this) return;
    if (!removeFrom(touchListeners_, listener.id_, director_)) removeFrom(keyListeners_, listener.id_, director_);
}

bool Node::listens(const ListenerHandle& listener) const {
    return listener.node_.get() == this && (holds(touchListeners_, listener.id_) || holds(keyListeners_, listener.id_));
}

// --- drawing ---------------------------------------------------------------------------

void Node::draw(Renderer&, const DrawState&) const {}
void Node::update(double) {}
void Node::describe(NodeDump&) const {}

void Node::visit(Renderer& renderer, const DrawState& parentState) const {
    if (!visible_) return;
    // A parent at 0.5 and an own opacity of 128 give about 0.25 for this node and as the base for
    // its children.
    DrawState state{localTransform().then(parentState.toDesign),
                    parentState.opacity * static_cast<float>(opacity_) / 255.0f};
    // The loops below dereference each slot and rely on ascending z, so gaps and disorder must be
    // gone.
    if (untidy_) tidy();
    std::size_t i = 0;
    // Children with negative z lie behind the node's own content: with z -1, 0 and 2 the order is
    // -1, the node, 0, 2.
    for (; i < children_.size() && children_[i]->z_ < 0; ++i) children_[i]->visit(renderer, state);
    draw(renderer, state);
    for (; i < children_.size(); ++i) children_[i]->visit(renderer, state);
}

}  // namespace eng
