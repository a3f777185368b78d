#pragma once

#include <string_view>

#include "engine/core/geometry.h"
#include "scenes/frame/carry_def.h"
#include "scenes/torch/torch_repair.h"

// Where everything of the torch scene stands, how it is drawn and how long it takes.
namespace torch {

inline constexpr int kCharacters = TorchRepair::kCharacters;
inline constexpr int kMirrors = TorchRepair::kMirrors;
inline constexpr int kStages = TorchRepair::kStages;

// --- the hall ----------------------------------------------------------------------------

// Full-scene layers (the characters, their arms, the darkness, the close-up) sit at the centre.
inline constexpr eng::Vec2 kCentre{548, 320};

inline constexpr int kBackgroundZ = 2;
inline constexpr int kCharacterZ = 3;
inline constexpr int kRestingArmZ = 4;
inline constexpr int kSecondPoseZ = 6;
inline constexpr int kDarknessZ = 7;
// Hand torches, the beam and the target marks lie above the darkness.
inline constexpr int kHallTopZ = 8;

// Every hand torch waits here between its stages.
inline constexpr eng::Vec2 kTorchRest{248, 170};
inline constexpr double kTorchHome = 1.0;
inline constexpr CarryDef kTorchCarry{.homeSeconds = kTorchHome, .pickSound = "m_click.mp3"};

// --- the close-up ------------------------------------------------------------------------

inline constexpr int kPopupZ = 15;   // the close-up, the torch body and the fuse
inline constexpr int kPartsZ = 16;   // cover, nails, mirrors, slots, screw

inline constexpr eng::Vec2 kMirrorHome[kMirrors] = {{848, 500}, {848, 140}, {848, 320}, {698, 170}};
// The four slots share one point; each slot's box comes from its own mirror's picture.
inline constexpr eng::Vec2 kSlotPoint{723, 352};
inline constexpr int kSlotOpacity = 5;
inline constexpr double kMirrorFly = 1.0;
inline constexpr int kMirrorCheers = 4;
// A mirror rides under the finger at the size its pulse had; let go of, it flies home.
inline constexpr CarryDef kMirrorCarry{.homeSeconds = kMirrorFly, .pickSound = "m_click.mp3"};

// The screw and the fuse wait off the left edge until their turn.
inline constexpr eng::Vec2 kOffLeft{-952, 320};
inline constexpr eng::Vec2 kScrewEntry{248, 320};
inline constexpr double kScrewEntryWait = 2.0;
inline constexpr double kScrewEntrySlide = 1.0;
// A released screw or fuse goes back to the fuse's rest point.
inline constexpr eng::Vec2 kFuseRest{248, 370};
inline constexpr double kBackToRest = 1.0;
inline constexpr CarryDef kScrewOrFuseCarry{.homeSeconds = kBackToRest, .pickSound = "m_click.mp3"};

// Cover, nails and the fitted fuse all sit on the cover's point.
inline constexpr eng::Vec2 kCoverPoint{423, 250};

// The unscrewing, 9.0 s from the drop on the nails: the screw goes to each nail in turn and
// turns there; each nail comes out as the turning stops.
inline constexpr eng::Vec2 kFirstNailStop{476, 335};
inline constexpr eng::Vec2 kSecondNailStop{373, 310};
inline constexpr eng::Vec2 kScrewExit{-1252, 310};
inline constexpr double kScrewMove = 1.0;
inline constexpr double kTurning = 2.5;
inline constexpr double kTurnFrame = 0.2;
inline constexpr std::string_view kScrewPictures[2] = {"p6_screw_1.png", "p6_screw_2.png"};
inline constexpr eng::Vec2 kNailOut{0, 100};
inline constexpr double kNailMove = 1.0;
inline constexpr eng::Vec2 kCoverOpens{0, -100};
inline constexpr double kCoverMove = 1.0;
inline constexpr double kFuseSlideIn = 1.0;

// The fuse drops into the torch body and shrinks into place.
inline constexpr double kFuseFit = 1.0;
inline constexpr float kFuseFittedScale = 0.5f;
inline constexpr double kFuseShrink = 0.5;

// The cover tap: closed at 1.0 s, nails back at 2.0 s, the close-up shrinks from 3.5 s to
// 4.0 s, character 4 raises its arm at 6.1 s.
inline constexpr double kCoverClose = 1.0;
inline constexpr double kNailsBack = 1.0;
inline constexpr double kBeforeShrink = 1.5;
inline constexpr double kPopupShrink = 0.5;
inline constexpr double kFirstPoseWait = 2.1;

inline constexpr int kCheers = 5;

// --- the light stages --------------------------------------------------------------------

// One stage of the darkened hall: its character waits in the second pose until the child
// brings the stage's torch to the stage's mark.
struct LightStageDef {
    int character;               // 1..4, whose arms change
    eng::Vec2 particlesAt;       // the sparkle follows the dragged torch here
    eng::Vec2 markAt;            // the target mark's centre
    eng::Vec2 shineFrom;         // the torch settles here to shine
    eng::Vec2 lightAt;           // where the beam shows
};

inline constexpr LightStageDef kLightStages[kStages] = {
    {.character = 4, .particlesAt = {548, 220}, .markAt = {548, 220}, .shineFrom = {373, 145}, .lightAt = {498, 220}},
    // The sparkle sits a little right of mark 2's centre (398, 420).
    {.character = 3, .particlesAt = {448, 420}, .markAt = {398, 420}, .shineFrom = {168, 320}, .lightAt = {278, 380}},
    {.character = 2, .particlesAt = {898, 220}, .markAt = {898, 220}, .shineFrom = {688, 170}, .lightAt = {818, 220}},
    {.character = 1, .particlesAt = {548, 420}, .markAt = {548, 420}, .shineFrom = {408, 320}, .lightAt = {498, 370}},
};
// The marks are laid in this order of stages (drawn later, on top).
inline constexpr int kMarkBuildOrder[kStages] = {0, 2, 1, 3};

// From the torch reaching its mark: it settles at 1.0 s with the beam and "m_stop.mp3", the
// arm rests at 2.0 s, the beam goes and the torch heads home at 3.0 s, it is home at 4.0 s,
// the hall goes dark again with the next torch at 4.8 s, the next character raises its arm
// (and the stage is done) at 6.8 s.
inline constexpr double kTorchSettle = 1.0;
inline constexpr double kShine = 1.0;
inline constexpr double kArmRests = 1.0;
inline constexpr double kBeforeSwap = 0.8;
inline constexpr double kBeforePose = 2.0;

}  // namespace torch
