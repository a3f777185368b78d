#pragma once

#include <filesystem>
#include <memory>

#include "engine/platform/java_calls.h"

namespace eng {
class Log;
}

// --java-classpath DIR: plays against a real Java shell. Starts a Java VM in this process with
// DIR (the folder of the shell's compiled classes) as its class path and returns the Java-call
// facility over it. Null, with one error line in `log`, when DIR does not exist or the VM
// cannot start. Once per process: the VM lives until the program ends; `log` must outlive
// the facility.
std::unique_ptr<eng::JavaCalls> startJavaShell(const std::filesystem::path& classpath, eng::Log& log);
