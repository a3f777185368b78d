#pragma once

#include <memory>

#include "engine/scene/node_handles.h"
#include "engine/scene/scene.h"

namespace eng {
class Sprite;
}

// The first screen: the splash picture for a second, then a fade to the home menu; where the
// menus' files come while it is up (a web page), it stays until they are in.
class Splash : public eng::Layer {
public:
    static std::unique_ptr<eng::Scene> createScene(eng::Director& director);

    Splash();
    ~Splash() override;
    bool init() override;

private:
    // Home's files are read ahead once they are there; Home opens once they are and the second
    // is over.
    void menusCame();
    void goHome();

    eng::Sprite* splash;
    bool menusIn = false;
    bool shown = false;
    // Looks for the menus' files each frame until they are in; stale once they are.
    eng::TimerHandle menusTimer;
};
