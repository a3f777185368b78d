#pragma once

#include <memory>

#include "engine/scene/scene.h"
#include "scenes/frame/activity_frame.h"

// The snack counter: popcorn, then a milkshake, then four ice-cream cones, each with a finish
// button of its own. For now its choice screen's background and its frame.
class Selection2 : public ActivityFrame {
public:
    static std::unique_ptr<eng::Scene> createScene();

    Selection2();
    ~Selection2() override;

    // Each of the three finish buttons closes its own sub-game; they come with the sub-games.
    void MenuCloseCallback(eng::Node* sender) override;
    // Bound to no control; silent here.
    void backMenuCallback(eng::Node* sender) override;

protected:
    bool buildContent() override;
};
