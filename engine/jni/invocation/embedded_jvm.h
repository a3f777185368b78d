#pragma once

#include <filesystem>
#include <memory>

#include "engine/platform/java_calls.h"

namespace eng {
class Log;
}

// Not part of the game's library: on a phone the VM is already in the process. Programs that
// bring their own VM (the desktop runner, the JVM tests) link this and libjvm.
namespace eng::jni {

// Starts a Java VM in this process through the invocation API, with `classpath` as its class
// path, and returns the Java-call facility over its system class loader. Null, with one error
// line in `log`, when the VM cannot start, or when one already runs: a process gets one VM,
// and it lives until the process ends. The calling thread stays attached to it. `log` must
// outlive the returned facility.
std::unique_ptr<JavaCalls> startEmbeddedJvm(const std::filesystem::path& classpath, Log& log);

}  // namespace eng::jni
