// The engine draws through its renderer interface; the backend that implements it sits above.
#include "engine/render/renderer.h"
#include "engine/backend/sdl/sdl_renderer.h"
