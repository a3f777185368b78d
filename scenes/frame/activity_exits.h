#pragma once

#include <memory>

namespace eng {
class Director;
class Scene;
}  // namespace eng

// Makes a screen for `director`, as every screen's createScene does.
using SceneMaker = std::unique_ptr<eng::Scene> (*)(eng::Director& director);

// Where an activity's frame leads out: home (the panel's home button, the back key) and the
// picker (the panel's next button). The menus hand these to the activity they open, so no
// activity knows a menu. An exit left empty leads nowhere: its button does nothing.
struct ActivityExits {
    SceneMaker home = nullptr;
    SceneMaker picker = nullptr;
};
