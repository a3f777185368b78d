#pragma once

#include <functional>
#include <string>
#include <string_view>

// Sends one command word to the app's Java shell: store links, advertisements. A word with
// no action does nothing. Matching is exact and case-sensitive.
extern "C" void privateMessage(std::string command);

namespace bridge {

// Told of every command word before it is acted on (the runner's trace, tests).
void setCommandObserver(std::function<void(std::string_view word)> observer);

}  // namespace bridge
