#pragma once

#include <filesystem>
#include <memory>

#include "engine/platform/java_calls.h"

namespace eng {
class Log;
}

// Whether this build can start a Java VM for --java-classpath.
bool javaShellAvailable();

// The Java shell's classes in `classpath`, called through a VM started in this process;
// null when no VM could start (the reason is in `log`).
std::unique_ptr<eng::JavaCalls> connectJavaShell(const std::filesystem::path& classpath, eng::Log& log);
