#pragma once

#include <memory>

namespace eng {
class Director;
class Scene;
}  // namespace eng

// The screen the game opens on, which the start hook hands the app: the splash, then home.
std::unique_ptr<eng::Scene> openingScene(eng::Director& director);
