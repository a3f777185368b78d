// The host is shared with the web page, so the desktop program's own parts stay out of it.
#include "host/session.h"
#include "runner/options.h"
