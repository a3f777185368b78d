// The game does not know the desktop program.
#include "app/start_hook.h"
#include "runner/options.h"
