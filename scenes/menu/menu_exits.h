#pragma once

#include "scenes/frame/activity_exits.h"

// Home and the picker: where every activity the menus open leads out.
ActivityExits menuExits();
