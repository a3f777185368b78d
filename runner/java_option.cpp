#include "runner/java_option.h"

// The VM comes with the Java shell host (runner/java_shell.*); a build without it plays with
// no Java at all and refuses the option.
#if __has_include("runner/java_shell.h")
#include "runner/java_shell.h"

bool javaShellAvailable() { return true; }

std::unique_ptr<eng::JavaCalls> connectJavaShell(const std::filesystem::path& classpath, eng::Log& log) {
    return startJavaShell(classpath, log);
}

#else

bool javaShellAvailable() { return false; }

std::unique_ptr<eng::JavaCalls> connectJavaShell(const std::filesystem::path&, eng::Log&) { return nullptr; }

#endif
