#include "bridge/java_shell_connection.h"

#include "engine/core/services.h"

namespace bridge {

namespace {
JavaShellConnection* g_connection = nullptr;
}

JavaShellConnection::JavaShellConnection(eng::Services& services) : services_(services), previous_(g_connection) {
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

}  // namespace bridge
