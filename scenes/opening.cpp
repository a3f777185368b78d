/*
 * Chooses the opening scene by passing the director straight to the splash.
 */
#include "scenes/opening.h"

#include "scenes/menu/splash.h"

std::unique_ptr<eng::Scene> openingScene(eng::Director& director) { return Splash::createScene(director); }
