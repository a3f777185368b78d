#pragma once

#include <memory>
#include <vector>

#include "engine/core/geometry.h"
#include "engine/input/listeners.h"
#include "engine/scene/scene.h"

namespace eng {
class ParticleEmitter;
class Sprite;
}  // namespace eng

// The activity picker: the activities' pictures pop up one after the other; touching one picks
// that activity, stores it under "character" and leads to the loading screen.
class ActivityPicker : public eng::Layer {
public:
    static std::unique_ptr<eng::Scene> createScene(eng::Director& director);

    ActivityPicker();
    ~ActivityPicker() override;
    bool init() override;

    // Always claims the touch; picks the first activity whose picture is under the finger.
    bool onTouchBegan(const eng::Touch& touch);
    void onTouchMoved(const eng::Touch& touch);
    void onTouchEnded(const eng::Touch& touch);
    // Back goes home, at most once a second.
    void onKeyReleased(int keyCode);

private:
    eng::Sprite* background;
    // One picture for each row of the activity table, in its order.
    std::vector<eng::Sprite*> activityButtons;
    // Each button's box as measured at the last touch.
    std::vector<eng::Rect> buttonRects;
    eng::ParticleEmitter* sparkles;
    bool choiceMade;
    bool backKeyBusy;
};
