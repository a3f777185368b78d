#pragma once

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/scene/scene.h"
#include "tests/harness/game_harness.h"
#include "tests/harness/temp_folder.h"

// An asset folder of the test's own, holding one particle file that emits until it is
// stopped, so the bursts' timing does not hang on the art's particle settings.
class EffectsAssets {
public:
    static constexpr const char* kSparkles = "p_endless.plist";

    EffectsAssets() {
        folder_.write(kSparkles, R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0">
<dict>
  <key>duration</key> <real>-1</real>
  <key>emissionRate</key> <real>60</real>
</dict>
</plist>
)");
    }
    const std::filesystem::path& path() const { return folder_.path(); }

private:
    TempFolder folder_;
};

// An engine-only game (no splash) with one empty screen to put nodes on, and a clock that
// counts from the moment the test starts.
class EffectsTest : public ::testing::Test {
protected:
    EffectsTest() : h(GameHarness::Options{.boot = false, .assets = assets.path()}) {
        auto s = std::make_unique<eng::Scene>("Effects");
        screen = s.get();
        h.director().runWithScene(std::move(s));
    }

    template <typename T>
    T* add(std::unique_ptr<T> node) {
        return screen->addChild(std::move(node));
    }

    // Steps frames until `seconds` have passed since the test began (never backwards).
    void at(double seconds) {
        const auto target = static_cast<long long>(std::llround(seconds / GameHarness::kFrame));
        const auto done = static_cast<long long>(h.director().frame());
        if (target > done) h.frames(static_cast<int>(target - done));
    }

    EffectsAssets assets;  // before the harness: it reads from here
    GameHarness h;
    eng::Scene* screen = nullptr;
};

// Positions, scales and angles after whole frames: exact up to float rounding.
inline constexpr float kTol = 1e-3f;
