#pragma once

#include <string>

// Sends one command word to the app's Java shell: store links, advertisements. A word with
// no action does nothing. Matching is exact and case-sensitive. The connected observer
// (bridge/java_shell_connection.h) hears every word first.
extern "C" void privateMessage(std::string command);
