/*
 * Keeps one pointer to the most recently constructed Application, null before the first.
 */
#include "engine/app/application.h"

namespace eng {

namespace {
Application* g_application = nullptr;
}

Application::Application() { g_application = this; }

Application::~Application() {
    // Destroying an older instance must not clear a newer one's entry.
    if (g_application == this) g_application = nullptr;
}

Application* Application::instance() { return g_application; }

}  // namespace eng
