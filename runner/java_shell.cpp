#include "runner/java_shell.h"

#include <system_error>

#include "engine/jni/invocation/embedded_jvm.h"
#include "engine/platform/log.h"

std::unique_ptr<eng::JavaCalls> startJavaShell(const std::filesystem::path& classpath, eng::Log& log) {
    // A VM over a missing folder would start and find nothing; say so at once instead.
    std::error_code ec;
    if (!std::filesystem::exists(classpath, ec)) {
        log.write(eng::LogPriority::Error, "java",
                  "--java-classpath: no such folder " + classpath.string() + "; no Java shell");
        return nullptr;
    }
    return eng::jni::startEmbeddedJvm(classpath, log);
}
