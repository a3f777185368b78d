#pragma once

class GameApp;

// Called once by the platform glue after the library is loaded; the Java environment pointer
// is not used. Creates the one GameApp, opening on the game's first screen, destroying any
// earlier one; its line "pellavo_android_app_init" goes into the log of the director the app
// is launched with.
extern "C" void pellavo_android_app_init(void* javaEnv);

// The application the start hook made, or null.
GameApp* currentGameApp();
