#pragma once

#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/sprite.h"
#include "scenes/torch/torch_repair.h"
#include "tests/scenes/frame/activity_fixture.h"

namespace torch_test {

using namespace activity_test;

// Where the pieces of the torch scene wait (design points).
inline constexpr eng::Vec2 kMirrorHome[4] = {{848, 500}, {848, 140}, {848, 320}, {698, 170}};
inline constexpr eng::Vec2 kSlot{723, 352};
// Inside every slot's box, off its centre: a dropped mirror still has a way to fly.
inline constexpr eng::Vec2 kSlotDrop{753, 372};
inline constexpr eng::Vec2 kOffLeft{-952, 320};
inline constexpr eng::Vec2 kScrewEntry{248, 320};
inline constexpr eng::Vec2 kFuseRest{248, 370};
inline constexpr eng::Vec2 kCoverPoint{423, 250};
inline constexpr eng::Vec2 kCoverOpen{423, 150};
inline constexpr eng::Vec2 kTorchBody{548, 320};
inline constexpr eng::Vec2 kTorchRest{248, 170};

inline bool near(eng::Vec2 a, eng::Vec2 b, float tol = 0.01f) {
    return std::abs(a.x - b.x) <= tol && std::abs(a.y - b.y) <= tol;
}

// The torch scene on a harness of its own, with the moves a child makes in it.
struct TorchScene : ActivityOnHarness {
    TorchScene() { open(h, TorchRepair::createScene(h.director(), menuExits())); }

    // --- the pieces, found by their pictures ------------------------------------------------
    eng::Node* picture(std::string_view file) const { return h.nodeWithPicture(file); }
    // Mirror i (1..4); its faint slot shows the same picture, almost transparent.
    eng::Node* mirror(int i) const { return pieceOf("p6_mirror_" + std::to_string(i) + ".png", false); }
    eng::Node* slot(int i) const { return pieceOf("p6_mirror_" + std::to_string(i) + ".png", true); }
    eng::Node* screw() const {
        eng::Node* n = picture("p6_screw_1.png");
        return n ? n : picture("p6_screw_2.png");
    }
    eng::Node* fuse() const { return picture("p6_fuse.png"); }
    eng::Node* cover() const { return picture("p6_torch_cover.png"); }
    eng::Node* firstNail() const { return picture("p6_nail.png"); }
    eng::Node* secondNail() const { return picture("p6_nail1.png"); }
    eng::Node* popup() const { return picture("p6_popup.jpg"); }
    eng::Node* darkness() const { return picture("p6_black.png"); }
    eng::Node* light() const { return picture("p6_torch_light.png"); }
    // Hand torch k (1..4).
    eng::Node* torch(int k) const { return h.nodesWithPicture("p6_torch_aud.png").at(static_cast<std::size_t>(k - 1)); }
    eng::Node* restingArm(int character) const {
        return picture("p6_arm_chr_" + std::to_string(character) + ".png");
    }
    eng::Node* secondPose(int character) const {
        return picture("p6_arm1_chr_" + std::to_string(character) + ".png");
    }
    // --- the moves --------------------------------------------------------------------------
    void placeMirror(int i) { carry(kMirrorHome[i - 1], kSlotDrop); }
    // Every mirror in `order`; afterwards the screw has slid in (3.0 s after the last).
    void placeMirrors(const std::vector<int>& order = {1, 2, 3, 4}) {
        for (int i : order) placeMirror(i);
        h.advance(3.0);
    }
    // The screw onto the nails and the whole unscrewing: the fuse is in its place.
    void unscrew() {
        carry(kScrewEntry, kCoverPoint);
        h.advance(10.0);
    }
    void fitFuse() {
        carry(kFuseRest, kTorchBody);
        h.advance(1.6);
    }
    // Up to the fitted fuse: the cover waits for its tap.
    void repairUpToTheCover() {
        placeMirrors();
        unscrew();
        fitFuse();
    }
    // The whole repair, and the close-up gone; character 4 has raised its arm.
    void repair() {
        repairUpToTheCover();
        h.tap(kCoverOpen);
        h.advance(6.2);
    }
    // Stage k's torch from its rest straight onto the mark at `mark`.
    void shineOn(eng::Vec2 mark) { carry(kTorchRest, mark); }

private:
    eng::Node* pieceOf(const std::string& file, bool faint) const {
        for (eng::Node* n : h.nodesWithPicture(file))
            if ((n->opacity() < 255) == faint) return n;
        return nullptr;
    }
};

}  // namespace torch_test
