#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/geometry.h"
#include "scenes/frame/activity_exits.h"

namespace eng {
class Director;
class Scene;
}

// One finish button: where it waits and its pressed picture (the normal one is always
// "h_home.png").
struct FinishButtonDef {
    eng::Vec2 position{};
    std::string_view pressed = "h_home.png";
};

// What the finish tap does in the scenes that end with the frame's own pattern.
struct FinishTapDef {
    // Played at the tap, in this order.
    std::vector<std::string_view> sounds{};
    // Sent at the tap, or with the late call when `commandLate`.
    std::string_view command{};
    bool commandLate = false;
    // The panel sequence starts 0.5 s after the tap instead of at once.
    bool endingLate = false;
    // The final confetti starts at the tap already, not only with the panel sequence.
    bool restartFinalParticles = false;
    // A pulse to this scale and back before the button hides with the late call; 0: none,
    // the button hides at the tap.
    float pulseScale = 0;
};

// Everything in which one activity's frame differs from the others'.
struct FrameDef {
    // The full-screen picture the activity's content is built on, at the centre; none if empty.
    std::string_view background{};
    int backgroundZ = 0;
    std::vector<FinishButtonDef> finishButtons{};
    // Places of the "p_done.plist" emitters, emitter 1 first.
    std::vector<eng::Vec2> doneParticles{};
    FinishTapDef finishTap{};
    // The panel's buttons send "showSlot1" (an interstitial) before they act.
    bool panelShowsAd = true;
    // The Android back key leads home.
    bool backKey = true;
    // The finish buttons are built before the completion panel (they are drawn the same way,
    // only the order of adding differs).
    bool finishBeforePanel = false;
    // The scene builds its particles itself, among its own content.
    bool particlesInContent = false;
    // Builds a fresh scene of the same activity, with the same exits, for the panel's
    // play-again button.
    std::unique_ptr<eng::Scene> (*playAgain)(eng::Director& director, const ActivityExits& exits) = nullptr;
};
