#pragma once

#include <array>
#include <memory>

#include "engine/core/geometry.h"
#include "engine/input/listeners.h"
#include "engine/particles/particle_emitter.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "scenes/activities.h"

// The activity picker: five activity pictures pop up one after the other; touching one picks
// that activity, stores it under "character" and leads to the loading screen.
class Selection1 : public eng::Layer {
public:
    static std::unique_ptr<eng::Scene> createScene();

    Selection1();
    ~Selection1() override;
    bool init() override;

    // Always claims the touch; picks the first activity whose picture is under the finger.
    bool onTouchBegan(const eng::Touch& touch);
    void onTouchMoved(const eng::Touch& touch);
    void onTouchEnded(const eng::Touch& touch);
    // Back goes home, at most once a second.
    void onKeyReleased(int keyCode);

    // Bound to no control: a click, and nothing.
    void eventHandler(eng::Node* sender);
    void backMenuCallback(eng::Node* sender);

private:
    static constexpr std::size_t kActivities = kActivityCount;

    eng::Sprite* background;
    std::array<eng::Sprite*, kActivities> activityButtons;
    // Each button's box as measured at the last touch.
    std::array<eng::Rect, kActivities> buttonRects;
    eng::ParticleEmitter* sparkles;
    bool choiceMade;
    bool backKeyBusy;
};
