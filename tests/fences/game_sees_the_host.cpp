// The game does not know which host (the desktop program, the web page) plays it.
#include "scenes/activities.h"
#include "host/session.h"
