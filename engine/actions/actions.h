#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/actions/action.h"
#include "engine/core/geometry.h"

// Factories for the timed actions. Durations are seconds, angles degrees (clockwise), scales
// factors of the natural size, opacities 0..255.
namespace eng::act {

using ActionPtr = std::unique_ptr<Action>;

ActionPtr moveTo(double seconds, Vec2 to);
ActionPtr moveBy(double seconds, Vec2 delta);
ActionPtr scaleTo(double seconds, float scale);
ActionPtr scaleTo(double seconds, float scaleX, float scaleY);
// Turns the short way round to `degrees` and ends exactly on it.
ActionPtr rotateTo(double seconds, float degrees);
ActionPtr rotateBy(double seconds, float degrees);
ActionPtr tintTo(double seconds, Color3 colour);
ActionPtr fadeIn(double seconds);
ActionPtr fadeOut(double seconds);
ActionPtr fadeTo(double seconds, int opacity);
ActionPtr wait(double seconds);
// Runs once, in the frame the action is reached.
ActionPtr call(std::function<void()> fn);
ActionPtr show();
ActionPtr hide();

// Runs its steps one after another; time left over by a step flows into the next.
ActionPtr sequence(std::vector<ActionPtr> steps);
template <typename... A>
ActionPtr sequence(A&&... steps) {
    std::vector<ActionPtr> list;
    list.reserve(sizeof...(steps));
    (list.push_back(std::forward<A>(steps)), ...);
    return sequence(std::move(list));
}
// Runs its steps together; it ends with the longest.
ActionPtr together(std::vector<ActionPtr> steps);
template <typename... A>
ActionPtr together(A&&... steps) {
    std::vector<ActionPtr> list;
    list.reserve(sizeof...(steps));
    (list.push_back(std::forward<A>(steps)), ...);
    return together(std::move(list));
}
ActionPtr repeat(ActionPtr action, unsigned times);
ActionPtr forever(ActionPtr action);

}  // namespace eng::act
