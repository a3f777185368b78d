#include "bridge/java_shell_connection.h"

#include <utility>

#include "engine/core/services.h"

namespace bridge {

namespace {
// The one piece of state at the platform edge: the entry points have nothing else to go by.
JavaShellConnection* g_connection = nullptr;
}  // namespace

JavaShellConnection::JavaShellConnection(eng::Services& services, CommandObserver observer)
    : services_(services), observer_(std::move(observer)), previous_(g_connection) {
    g_connection = this;
}

JavaShellConnection::~JavaShellConnection() {
    // Connections may end in any order: this one leaves the chain wherever it sits.
    for (JavaShellConnection** link = &g_connection; *link; link = &(*link)->previous_) {
        if (*link == this) {
            *link = previous_;
            return;
        }
    }
}

eng::JavaCalls* javaCalls() { return g_connection ? g_connection->services_.java : nullptr; }

eng::LinkOpener* linkOpener() { return g_connection ? g_connection->services_.links : nullptr; }

void heardCommand(std::string_view word) {
    if (g_connection && g_connection->observer_) g_connection->observer_(word);
}

}  // namespace bridge
