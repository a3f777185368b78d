#pragma once

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "engine/scene/scene.h"
#include "tests/harness/game_harness.h"

// Times after whole 1/60 s frames: exact up to float rounding.
inline constexpr double kTimeTol = 1e-6;
inline constexpr float kPosTol = 1e-3f;
inline constexpr double kFrame = GameHarness::kFrame;

// Steps frames until `seconds` have passed since the harness began (never backwards).
inline void stepTo(GameHarness& h, double seconds) {
    const auto target = std::llround(seconds / GameHarness::kFrame);
    const auto done = std::llround(h.now() / GameHarness::kFrame);
    if (target > done) h.frames(static_cast<int>(target - done));
}

// A harness with no splash: the test puts the screen it wants on at t = 0.
inline GameHarness::Options screenOnly() {
    GameHarness::Options o;
    o.boot = false;
    return o;
}

inline eng::Vec2 centreOf(const eng::Rect& r) {
    return {r.origin.x + r.size.width / 2, r.origin.y + r.size.height / 2};
}

// How often a sound was played.
inline int timesPlayed(const GameHarness& h, std::string_view file) {
    int n = 0;
    for (const auto& p : h.sound.played)
        if (p.file == file) ++n;
    return n;
}

inline int timesSent(const GameHarness& h, std::string_view word) {
    int n = 0;
    for (const auto& w : h.commands)
        if (w == word) ++n;
    return n;
}

// The scene started last, with the time it was asked for and its fade.
inline const GameHarness::SceneStart& lastStart(const GameHarness& h) { return h.sceneStarts.back(); }

// A point of `inside` that lies in none of `avoid`, on a 2-point grid; empty when there is none.
inline std::optional<eng::Vec2> pointInsideOnly(const eng::Rect& inside, const std::vector<eng::Rect>& avoid) {
    for (float y = inside.minY() + 1; y < inside.maxY(); y += 2)
        for (float x = inside.minX() + 1; x < inside.maxX(); x += 2) {
            bool clear = true;
            for (const eng::Rect& r : avoid) clear = clear && !r.contains({x, y});
            if (clear) return eng::Vec2{x, y};
        }
    return std::nullopt;
}

// The first node under `root` (itself included) showing `picture`.
inline const eng::Node* findPicture(const eng::Node& root, std::string_view picture) {
    eng::NodeDump d;
    root.describe(d);
    if (d.picture == picture) return &root;
    for (const auto& child : root.children())
        if (const eng::Node* found = findPicture(*child, picture)) return found;
    return nullptr;
}
