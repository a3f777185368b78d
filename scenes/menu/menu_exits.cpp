/*
 * Hands over the two scene creators as function pointers, so no scene is built until one is
 * called.
 */
#include "scenes/menu/menu_exits.h"

#include "scenes/menu/activity_picker.h"
#include "scenes/menu/home.h"

ActivityExits menuExits() { return {.home = &Home::createScene, .picker = &ActivityPicker::createScene}; }
