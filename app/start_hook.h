#pragma once

class GameApp;

// Called once by the platform glue after the library is loaded; the Java environment pointer
// is not used. Logs one line and creates the one GameApp, destroying any earlier one.
extern "C" void pellavo_android_app_init(void* javaEnv);

// The application the start hook made, or null.
GameApp* currentGameApp();
