// The game is handed its services; it never makes a backend of its own.
#include "app/game_app.h"
#include "engine/backend/sdl/sdl_window.h"
