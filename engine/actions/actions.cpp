/*
 * Builds and runs the timed steps that change a node. The factories at the end hand out actions
 * that do nothing until they are started; an advance then changes the node and reports the unused
 * seconds, or -1 while time is still to run. Interval turns elapsed time into progress for the
 * smooth changes, while the instant ones hand back all their time. Sequence, Together and Repeat
 * drive their children through start and advance and adopt them, so that a stop reaches down.
 * Sequence and Repeat also pass leftover time on within the frame.
 */
#include "engine/actions/actions.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/node.h"

namespace eng::act {

namespace {

// An action that changes its node smoothly over a fixed time.
class Interval : public Action {
public:
    // A negative duration counts as zero.
    explicit Interval(double seconds) : duration_(std::max(0.0, seconds)) {}

protected:
    void onStart(Node& target) final {
        elapsed_ = 0;
        begin(target);
    }
    double onAdvance(Node& target, double dt) final {
        elapsed_ += dt;
        // Summed frame steps can land a hair below the duration. The tolerance still ends the
        // action in this frame, and the clamp keeps the shortfall from coming back as a negative,
        // which would mean still running. A zero duration ends here too, so the division below
        // never sees it.
        if (elapsed_ + kTimeEpsilon >= duration_) {
            apply(target, 1.0);
            return std::max(0.0, elapsed_ - duration_);
        }
        apply(target, elapsed_ / duration_);
        return -1;
    }
    virtual void begin(Node& target) = 0;
    // Sets the node for progress `t` in 0..1.
    virtual void apply(Node& target, double t) = 0;

private:
    double duration_;
    double elapsed_ = 0;
};

float lerp(float a, float b, double t) { return static_cast<float>(a + (b - a) * t); }

// A move shares its node with whatever else moves it: another move running alongside, or a
// setPosition from a handler. Each frame it first takes over what changed since its own last
// write, then adds its own progress, so moves add up. When nothing else moved the node the
// taken-over offset stays exactly zero and the move lands exactly on its end point.
class Move : public Interval {
public:
    using Interval::Interval;

protected:
    void begin(Node& n) final {
        from_ = n.position();
        last_ = from_;
        offsetX_ = offsetY_ = 0;
        setOut(from_);
    }
    void apply(Node& n, double t) final {
        const Vec2 now = n.position();
        // A move from x 0 to 100 that last wrote 50 and now finds 60 stores an offset of 10 and
        // ends on 110. Two moves running together see each other's writes this way.
        if (now != last_) {
            offsetX_ += static_cast<double>(now.x) - last_.x;
            offsetY_ += static_cast<double>(now.y) - last_.y;
        }
        // The last frame takes the end point itself, because float rounding in the interpolation
        // could miss it.
        const Vec2 own = t >= 1.0 ? end_ : Vec2{lerp(from_.x, end_.x, t), lerp(from_.y, end_.y, t)};
        last_ = (offsetX_ == 0 && offsetY_ == 0)
                    ? own
                    : Vec2{static_cast<float>(own.x + offsetX_), static_cast<float>(own.y + offsetY_)};
        n.setPosition(last_);
    }
    // Where the move would end from `from` with nothing else moving the node.
    virtual void setOut(Vec2 from) = 0;
    void setEnd(Vec2 end) { end_ = end; }

private:
    Vec2 from_{}, end_{}, last_{};
    double offsetX_ = 0, offsetY_ = 0;
};

class MoveTo final : public Move {
public:
    MoveTo(double s, Vec2 to) : Move(s), to_(to) {}
    void setOut(Vec2) override { setEnd(to_); }

private:
    Vec2 to_;
};

class MoveBy final : public Move {
public:
    MoveBy(double s, Vec2 d) : Move(s), delta_(d) {}
    // The end is fixed at each start, so rounds of a repeat set out from where the node then
    // stands and their shifts add up.
    void setOut(Vec2 from) override { setEnd(from + delta_); }

private:
    Vec2 delta_;
};

class ScaleTo final : public Interval {
public:
    ScaleTo(double s, float sx, float sy) : Interval(s), toX_(sx), toY_(sy) {}
    // Read at the start, not at construction, so each half of a pulse sets out from where the
    // other ended.
    void begin(Node& n) override {
        fromX_ = n.scaleX();
        fromY_ = n.scaleY();
    }
    void apply(Node& n, double t) override { n.setScale(lerp(fromX_, toX_, t), lerp(fromY_, toY_, t)); }

private:
    float fromX_ = 1, fromY_ = 1, toX_, toY_;
};

class RotateTo final : public Interval {
public:
    RotateTo(double s, float degrees) : Interval(s), to_(degrees) {}
    void begin(Node& n) override {
        from_ = n.rotation();
        // From 350 to 10 the remainder is -340, which becomes +20: the node turns on towards 370
        // and the last frame writes 10. A difference of exactly 180 keeps its sign, and one of 360
        // gives no turn at all.
        float diff = std::fmod(to_ - from_, 360.0f);
        if (diff > 180) diff -= 360;
        if (diff < -180) diff += 360;
        diff_ = diff;
    }
    void apply(Node& n, double t) override { n.setRotation(t >= 1.0 ? to_ : lerp(from_, from_ + diff_, t)); }

private:
    float from_ = 0, diff_ = 0, to_;
};

class RotateBy final : public Interval {
public:
    RotateBy(double s, float degrees) : Interval(s), by_(degrees) {}
    void begin(Node& n) override { from_ = n.rotation(); }
    // The angle is not reduced, so 360 is a full turn here.
    void apply(Node& n, double t) override { n.setRotation(lerp(from_, from_ + by_, t)); }

private:
    float from_ = 0, by_;
};

class TintTo final : public Interval {
public:
    TintTo(double s, Color3 c) : Interval(s), to_(c) {}
    void begin(Node& n) override { from_ = n.color(); }
    void apply(Node& n, double t) override {
        // The bytes widen to int before the subtraction, so a channel can also fall: 255 to 128 at
        // half progress gives 191.5, rounded to 192.
        auto mix = [t](std::uint8_t a, std::uint8_t b) {
            return static_cast<std::uint8_t>(std::lround(a + (b - a) * t));
        };
        n.setColor({mix(from_.r, to_.r), mix(from_.g, to_.g), mix(from_.b, to_.b)});
    }

private:
    Color3 from_{}, to_;
};

class FadeTo final : public Interval {
public:
    FadeTo(double s, int opacity) : Interval(s), to_(opacity) {}
    // Fading in also starts from the present opacity, so on an opaque node it takes its time but
    // changes nothing.
    void begin(Node& n) override { from_ = n.opacity(); }
    void apply(Node& n, double t) override {
        n.setOpacity(static_cast<int>(std::lround(from_ + (to_ - from_) * t)));
    }

private:
    int from_ = 255, to_;
};

class Wait final : public Interval {
public:
    using Interval::Interval;
    // Only the timing of Interval is used; the node stays untouched.
    void begin(Node&) override {}
    void apply(Node&, double) override {}
};

class Call final : public Action {
public:
    explicit Call(std::function<void()> fn) : fn_(std::move(fn)) {}

protected:
    void onStart(Node&) override {}
    double onAdvance(Node&, double dt) override {
        // An empty function is skipped but still counts as done. Handing back all of dt lets the
        // next step of a sequence run in the same frame.
        if (fn_) fn_();
        return dt;
    }

private:
    std::function<void()> fn_;
};

class SetVisible final : public Action {
public:
    explicit SetVisible(bool v) : visible_(v) {}

protected:
    void onStart(Node&) override {}
    double onAdvance(Node& n, double dt) override {
        n.setVisible(visible_);
        return dt;
    }

private:
    bool visible_;
};

class Sequence final : public Action {
public:
    explicit Sequence(std::vector<ActionPtr> steps) : steps_(std::move(steps)) {
        // Null steps go first because the code below dereferences every step unchecked. A list
        // left empty finishes on its first advance.
        std::erase(steps_, nullptr);
        for (auto& step : steps_) adopt(*step);
    }

protected:
    void onStart(Node& n) override {
        index_ = 0;
        // Later steps start only when they are reached, so a moveBy reads the position the step
        // before it left behind.
        if (!steps_.empty()) steps_[0]->start(n);
    }
    double onAdvance(Node& n, double dt) override {
        double left = dt;
        while (index_ < steps_.size()) {
            const double after = steps_[index_]->advance(left);
            // A callback may have stopped this node's actions or removed the node.
            if (cancelled() || n.released()) return -1;
            if (after < 0) return -1;
            // With 0.016 s to spend and a wait that needs 0.010, the next step gets 0.006. The
            // loop goes on even with nothing left, so a call placed there still runs in this
            // frame.
            left = after;
            if (++index_ < steps_.size()) steps_[index_]->start(n);
        }
        return left;
    }

private:
    std::vector<ActionPtr> steps_;
    std::size_t index_ = 0;
};

class Together final : public Action {
public:
    explicit Together(std::vector<ActionPtr> steps) : steps_(std::move(steps)) {
        std::erase(steps_, nullptr);
        // Sized after the nulls are gone, so that each entry matches the step at the same index.
        left_.resize(steps_.size());
        for (auto& step : steps_) adopt(*step);
    }

protected:
    void onStart(Node& n) override {
        for (auto& s : steps_) s->start(n);
        // A negative entry means still running. Refilling on every start keeps a repeated group
        // from taking the last round's results for its own.
        std::fill(left_.begin(), left_.end(), -1.0);
    }
    double onAdvance(Node&, double dt) override {
        double least = dt;
        bool all = true;
        for (std::size_t i = 0; i < steps_.size(); ++i) {
            // A finished action answers -1 to any further advance, which would read as running.
            // Its leftover is therefore kept and the step is not advanced again.
            if (left_[i] < 0) left_[i] = steps_[i]->advance(dt);
            if (cancelled()) return -1;
            if (left_[i] < 0) all = false;
            else least = std::min(least, left_[i]);
        }
        return all ? least : -1;
    }

private:
    std::vector<ActionPtr> steps_;
    std::vector<double> left_;
};

class Repeat final : public Action {
public:
    Repeat(ActionPtr inner, std::optional<unsigned> times) : inner_(std::move(inner)), times_(times) {
        if (inner_) adopt(*inner_);
    }

protected:
    void onStart(Node& n) override {
        done_ = 0;
        // No count means endless and passes this test as 1; a count of zero never starts the inner
        // action.
        if (inner_ && times_.value_or(1) > 0) inner_->start(n);
    }
    double onAdvance(Node& n, double dt) override {
        // With nothing to repeat, even an endless repeat finishes at once.
        if (!inner_ || (times_ && *times_ == 0)) return dt;
        double left = dt;
        for (;;) {
            const double after = inner_->advance(left);
            if (cancelled() || n.released()) return -1;
            if (after < 0) return -1;
            ++done_;
            // Tested before the restart, so no extra round begins. An endless repeat never
            // compares the count, so its wrapping round does not matter.
            if (times_ && done_ >= *times_) return after;
            // Without a restart the finished inner action would answer -1 from now on and the
            // repeat would stall.
            inner_->start(n);
            // A round that took no time at all must not spin within one frame. Otherwise the
            // next round goes on now, even with nothing left over, so its instant steps run in
            // the frame they are reached.
            if (after >= left) return -1;
            // With rounds of 0.5 s and a dt of 1.2, two rounds finish here and the third gets the
            // remaining 0.2.
            left = after;
        }
    }

private:
    ActionPtr inner_;
    std::optional<unsigned> times_;
    unsigned done_ = 0;
};

}  // namespace

// Each factory returns a fresh action owned by the caller.
ActionPtr moveTo(double s, Vec2 to) { return std::make_unique<MoveTo>(s, to); }
ActionPtr moveBy(double s, Vec2 d) { return std::make_unique<MoveBy>(s, d); }
ActionPtr scaleTo(double s, float scale) { return std::make_unique<ScaleTo>(s, scale, scale); }
ActionPtr scaleTo(double s, float sx, float sy) { return std::make_unique<ScaleTo>(s, sx, sy); }
ActionPtr rotateTo(double s, float degrees) { return std::make_unique<RotateTo>(s, degrees); }
ActionPtr rotateBy(double s, float degrees) { return std::make_unique<RotateBy>(s, degrees); }
ActionPtr tintTo(double s, Color3 c) { return std::make_unique<TintTo>(s, c); }
ActionPtr fadeIn(double s) { return std::make_unique<FadeTo>(s, 255); }
ActionPtr fadeOut(double s) { return std::make_unique<FadeTo>(s, 0); }
ActionPtr fadeTo(double s, int opacity) { return std::make_unique<FadeTo>(s, opacity); }
ActionPtr wait(double s) { return std::make_unique<Wait>(s); }
ActionPtr call(std::function<void()> fn) { return std::make_unique<Call>(std::move(fn)); }
ActionPtr show() { return std::make_unique<SetVisible>(true); }
ActionPtr hide() { return std::make_unique<SetVisible>(false); }
ActionPtr sequence(std::vector<ActionPtr> steps) { return std::make_unique<Sequence>(std::move(steps)); }
ActionPtr together(std::vector<ActionPtr> steps) { return std::make_unique<Together>(std::move(steps)); }
ActionPtr repeat(ActionPtr a, unsigned times) { return std::make_unique<Repeat>(std::move(a), times); }
ActionPtr forever(ActionPtr a) { return std::make_unique<Repeat>(std::move(a), std::nullopt); }

}  // namespace eng::act
