#pragma once

#include <functional>
#include <string_view>

namespace eng {
class JavaCalls;
class LinkOpener;
struct Services;
}  // namespace eng

namespace bridge {

// Told of every command word before it is acted on (a session's trace, a test).
using CommandObserver = std::function<void(std::string_view word)>;

// The Java shell calls the bridge's exported entry points with no context of their own, so
// the platform glue connects them to one director's services, and to whoever hears its
// command words, for as long as this object lives. The latest connection is the one used;
// ending it gives back the one before, its observer with it.
class JavaShellConnection {
public:
    explicit JavaShellConnection(eng::Services& services, CommandObserver observer = {});
    ~JavaShellConnection();
    JavaShellConnection(const JavaShellConnection&) = delete;
    JavaShellConnection& operator=(const JavaShellConnection&) = delete;

private:
    eng::Services& services_;
    CommandObserver observer_;
    JavaShellConnection* previous_;
    friend eng::JavaCalls* javaCalls();
    friend eng::LinkOpener* linkOpener();
    friend void heardCommand(std::string_view word);
};

// The connected services' Java calls and link opener; null when nothing is connected or it
// has none, and then the bridge does nothing.
eng::JavaCalls* javaCalls();
eng::LinkOpener* linkOpener();
// Tells the connection's observer of `word`, if it has one.
void heardCommand(std::string_view word);

}  // namespace bridge
