// The engine knows nothing of the game: its own headers are there, the game's are not.
#include "engine/scene/director.h"
#include "scenes/activities.h"
