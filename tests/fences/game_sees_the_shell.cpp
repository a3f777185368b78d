// The game does not know which shell plays it.
#include "scenes/activities.h"
#include "shell/session.h"
