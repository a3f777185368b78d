// The game never calls SDL itself.
#include "scenes/activities.h"
#include <SDL.h>
