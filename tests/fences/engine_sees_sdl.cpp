// Only the SDL backend includes SDL.
#include "engine/render/renderer.h"
#include <SDL.h>
