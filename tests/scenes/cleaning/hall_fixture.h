#pragma once

// The cleaning hall on the harness, and the moves a child makes in it.

#include <initializer_list>
#include <string>
#include <string_view>

#include "engine/particles/particle_emitter.h"
#include "engine/scene/sprite.h"
#include "scenes/cleaning/cleaning_hall.h"
#include "tests/scenes/frame/activity_fixture.h"

namespace hall_test {

using namespace activity_test;

inline std::string numbered(std::string_view stem, int n) { return std::string(stem) + std::to_string(n) + ".png"; }

inline constexpr eng::Vec2 kBin{968, 120};
inline constexpr eng::Vec2 kBasket{168, 70};
inline constexpr eng::Vec2 kClothAt{118, 520};
inline constexpr eng::Vec2 kClothRests{898, 320};
inline constexpr eng::Vec2 kWiperAt{128, 370};
inline constexpr eng::Vec2 kVacuumAt{118, 270};
inline constexpr eng::Vec2 kMudAt[] = {{348, 370}, {698, 370}, {188, 170}};
inline constexpr eng::Vec2 kWaterAt[] = {{368, 120}, {728, 160}};
inline constexpr eng::Vec2 kDirtAt[] = {{348, 340}, {848, 350}, {513, 320}, {608, 355}, {648, 500}, {348, 490}};
// The wiper wipes 40 points left of and 100 below the finger.
inline constexpr eng::Vec2 kWiperReach{40, 100};
inline constexpr eng::Vec2 kBrokenSpringAt{498, 325};
inline constexpr eng::Vec2 kSpringWaits{748, 120};
inline constexpr eng::Vec2 kSlotAt[] = {{558, 505}, {548, 370}, {548, 240}};
inline constexpr eng::Vec2 kSeatHoleAt{648, 325};
inline constexpr eng::Vec2 kNeedleAt{848, 320};
inline constexpr eng::Vec2 kOffRight{1548, 320};
inline constexpr eng::Vec2 kCleared{1448, 320};

// One harness with the hall on it; one per test.
struct Hall : ActivityOnHarness {
    Hall() {
        open(h, CleaningHall::createScene(h.director(), menuExits()));
        h.frames(1);
    }

    eng::Sprite* trash(int n) const { return sprite(numbered("p5_trash_", n)); }
    eng::Sprite* found(int n) const { return sprite(numbered("p5_found_", n)); }
    eng::Sprite* mud(int n) const { return sprite("p1_mud.png", n - 1); }
    eng::Sprite* water(int n) const { return sprite(numbered("p1_water", n)); }
    eng::Sprite* dirt(int n) const { return sprite(numbered("p5_dirt", n)); }
    eng::Sprite* cloth() const { return sprite("p5_cloth.png"); }
    eng::Sprite* wiper() const { return sprite("p1_viper.png"); }
    eng::Sprite* vacuum() const { return sprite("p5_vacume.png"); }
    eng::Sprite* binArrow() const { return sprite("arrow.png", 0); }
    eng::Sprite* guideArrow() const { return sprite("arrow.png", 1); }
    // A spring's slot and the spring itself share its picture; the slot was built first.
    eng::Sprite* slot(int k) const { return sprite(numbered("p5_spring_c", k), 0); }
    eng::Sprite* newSpring(int k) const { return sprite(numbered("p5_spring_c", k), 1); }
    eng::Sprite* brokenSpring() const {
        if (auto* s = sprite("p5_spring_1.png")) return s;
        return sprite("p5_spring_2.png");
    }
    eng::Sprite* springPanel() const { return sprite("p5_sp_bg.png"); }
    eng::Sprite* seatHole() const { return sprite("p5_seat_cut1.png"); }
    eng::Sprite* seatPanel() const { return sprite("p5_seat_bg.png"); }
    eng::Sprite* needle() const { return sprite("p5_needle.png"); }

    // Drags an item into its container; the finger stops in it and lifts there.
    void dropInto(eng::Sprite* item, eng::Vec2 container) {
        h.down(centreOf(*item));
        h.frames(1);
        h.move(container);
        h.up(container);
    }
    // Drops it and waits until it is in (1.2 s) and the lock has lifted.
    void land(eng::Sprite* item, eng::Vec2 container) {
        dropInto(item, container);
        h.advance(1.25);
    }
    void pickUpEverything() {
        for (int n = 1; n <= 6; ++n) land(trash(n), kBin);
        for (int n = 1; n <= 6; ++n) land(found(n), kBasket);
        h.advance(2.0);
    }

    // Moves the finger `times` times, jiggling on `finger` (each move is one rub there).
    void rub(eng::Vec2 finger, int times) {
        for (int i = 0; i < times; ++i) h.move(finger + eng::Vec2{static_cast<float>(i % 2), 0});
    }
    // Takes the tool at `toolAt`, rubs every target away (finger = target + reach) and lifts.
    void rubAway(eng::Vec2 toolAt, std::initializer_list<eng::Vec2> targets, eng::Vec2 reach, int rubs) {
        h.down(toolAt);
        eng::Vec2 last = toolAt;
        for (eng::Vec2 t : targets) {
            rub(t + reach, rubs);
            last = t + reach;
        }
        h.up(last);
    }
    // Each stage, then the tool's 2.5 s to leave and the next cue.
    void cleanMud() {
        rubAway(kClothAt, {kMudAt[0], kMudAt[1], kMudAt[2]}, {0, 0}, 23);
        h.advance(2.6);
    }
    void cleanWater() {
        rubAway(kWiperAt, {kWaterAt[0], kWaterAt[1]}, kWiperReach, 23);
        h.advance(2.6);
    }
    void cleanDirt() {
        rubAway(kVacuumAt, {kDirtAt[0], kDirtAt[1], kDirtAt[2], kDirtAt[3], kDirtAt[4], kDirtAt[5]}, {0, 0}, 46);
        h.advance(2.6);
    }
    void cleanTheHall() {
        pickUpEverything();
        cleanMud();
        cleanWater();
        cleanDirt();
        h.advance(1.0);  // the first spring is where it waits
    }

    // Taps the broken spring and waits for the close-up (1.5 s + 0.5 s).
    void openSpringPanel() {
        h.tap(kBrokenSpringAt);
        h.advance(2.05);
    }
    // Takes new spring k where it waits into its slot; it is in 1.0 s later.
    void placeSpring(int k) {
        h.down(kSpringWaits);
        h.frames(1);
        h.move(kSlotAt[k - 1]);
        h.up(kSlotAt[k - 1]);
        h.advance(1.05);
    }
    void placeEverySpring() {
        for (int k = 1; k <= 3; ++k) {
            placeSpring(k);
            if (k < 3) h.advance(1.0);  // the next spring slides in
        }
    }
    void openSeat() {
        h.tap(kSeatHoleAt);
        h.advance(0.55);
    }
};

}  // namespace hall_test
