#pragma once

namespace eng {
class JavaCalls;
class LinkOpener;
struct Services;
}  // namespace eng

namespace bridge {

// The Java shell calls the bridge's exported entry points with no context of their own, so
// the platform glue connects them to one director's services for as long as this object
// lives; the latest connection is the one used, and ending it gives back the one before.
class JavaShellConnection {
public:
    explicit JavaShellConnection(eng::Services& services);
    ~JavaShellConnection();
    JavaShellConnection(const JavaShellConnection&) = delete;
    JavaShellConnection& operator=(const JavaShellConnection&) = delete;

private:
    eng::Services& services_;
    JavaShellConnection* previous_;
    friend eng::JavaCalls* javaCalls();
    friend eng::LinkOpener* linkOpener();
};

// The connected services' Java calls and link opener; null when nothing is connected or it
// has none, and then the bridge does nothing.
eng::JavaCalls* javaCalls();
eng::LinkOpener* linkOpener();

}  // namespace bridge
