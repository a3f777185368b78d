#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "engine/particles/particle_emitter.h"
#include "engine/scene/label.h"
#include "engine/scene/menu.h"
#include "engine/scene/sprite.h"
#include "scenes/snack/snack_counter.h"
#include "tests/scenes/frame/activity_fixture.h"

namespace snack_test {

using namespace activity_test;

// Places a child touches, in design points.
inline constexpr eng::Vec2 kIceCreamChoice{548, 355};
inline constexpr eng::Vec2 kPopcornChoice{248, 355};
inline constexpr eng::Vec2 kShakeChoice{798, 338};

inline constexpr eng::Vec2 kOilHome{548, 190};
inline constexpr eng::Vec2 kSaltHome{448, 150};
inline constexpr eng::Vec2 kFlavorHome{648, 165};
inline constexpr eng::Vec2 kKettle{263, 250};

inline constexpr eng::Vec2 kMilkHome{798, 390};
inline constexpr eng::Vec2 kSugarHome{548, 320};
inline constexpr eng::Vec2 kFruitHomes[3] = {{548, 500}, {628, 500}, {588, 420}};
inline constexpr eng::Vec2 kBlender{298, 320};
inline constexpr eng::Vec2 kOnButton{268, 170};
inline constexpr eng::Vec2 kOffButton{348, 170};

inline constexpr float kColumnX[4] = {398, 518, 623, 728};
inline constexpr eng::Vec2 dispenser(int k) { return {kColumnX[k], 295}; }
inline constexpr eng::Vec2 kFirstCone{198, 190};
inline constexpr eng::Vec2 kNextCone{198, 320};
inline constexpr eng::Vec2 kConeRests{198, 250};

// Two figures that agree to within a frame's worth of a motion.
inline constexpr float kNear = 1e-3f;

// One harness with the snack counter on it, and ways to play it like a child.
struct Counter : ActivityOnHarness {
    Counter() {
        open(h, SnackCounter::createScene(h.director(), menuExits()));
        h.frames(1);
    }

    // --- looking -------------------------------------------------------------------------
    // The first sprite showing `picture`; a failure when there is none.
    eng::Sprite* sprite(std::string_view picture) const {
        auto* s = ActivityOnHarness::sprite(picture);
        EXPECT_NE(s, nullptr) << picture;
        return s;
    }
    std::vector<eng::Sprite*> sprites(std::string_view picture) const {
        std::vector<eng::Sprite*> out;
        for (eng::Node* n : h.nodesWithPicture(picture))
            if (auto* s = dynamic_cast<eng::Sprite*>(n)) out.push_back(s);
        return out;
    }
    bool shown(std::string_view picture) const { return GameHarness::shown(h.nodeWithPicture(picture)); }
    // Finish button 1, 2 or 3.
    eng::ImageButton* finish(int n) { return buttonsWithPicture(h, "h_home.png").at(n - 1); }
    eng::ParticleEmitter* emitter(std::string_view file) { return emitters(h, file).at(0); }
    eng::Label* countdown() const { return findLabel(*h.scene()); }

    // --- playing -------------------------------------------------------------------------
    void openSnack(eng::Vec2 choice) {
        h.tap(choice);
        h.advance(0.55);
    }
    // Each ends with the snack's finish button showing.
    void makePopcorn() {
        openSnack(kPopcornChoice);
        carry(kOilHome, kKettle);
        h.advance(7.6);
        carry(kSaltHome, kKettle);
        h.advance(4.7);
        carry(kFlavorHome, kKettle);
        h.advance(8.6);
    }
    void makeMilkshake() {
        openSnack(kShakeChoice);
        carry(kMilkHome, kBlender);
        h.advance(7.0);
        carry(kSugarHome, kBlender);
        h.advance(2.9);
        carry(kFruitHomes[0], kBlender);
        h.advance(3.1);
        h.tap(kOnButton);
        h.advance(4.3);
    }
    // Cone k from where it waits to its column, placed, and its button pressed until the
    // scoop has grown and the next cone has slid in.
    void fillColumn(int k) {
        carry(k == 0 ? kFirstCone : kNextCone, dispenser(k));
        h.advance(1.7);
        h.tap(dispenser(k));
        h.advance(2.4 + 2.0);
    }
    void makeIceCream() {
        openSnack(kIceCreamChoice);
        for (int k = 0; k < 4; ++k) fillColumn(k);
    }
    void tapFinish(int n) {
        h.tap(*finish(n));
        h.advance(0.6);
    }

private:
    static eng::Label* findLabel(eng::Node& node) {
        if (auto* l = dynamic_cast<eng::Label*>(&node)) return l;
        for (const auto& c : node.children())
            if (eng::Label* l = findLabel(*c)) return l;
        return nullptr;
    }
};

}  // namespace snack_test
