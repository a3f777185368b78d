/*
 * Brings up a Java VM inside a native program and wraps it for calling static Java methods. It
 * first makes sure no VM runs yet, then passes the class path and signal option, and last fetches
 * the system class loader. Each failure writes one log line and returns null.
 */
#include "engine/jni/invocation/embedded_jvm.h"

#include <jni.h>

#include <string>

#include "engine/jni/jni_java_calls.h"
#include "engine/platform/log.h"

namespace eng::jni {

std::unique_ptr<JavaCalls> startEmbeddedJvm(const std::filesystem::path& classpath, Log& log) {
    JavaVM* running = nullptr;
    jsize count = 0;
    if (JNI_GetCreatedJavaVMs(&running, 1, &count) == JNI_OK && count > 0) {
        log.write(LogPriority::Error, "java", "a Java VM already runs in this process; a second cannot be started");
        return nullptr;
    }

    std::string classPathOption = "-Djava.class.path=" + classpath.string();
    // -Xrs: the VM leaves Ctrl-C and the other shutdown signals to the program.
    std::string reduceSignals = "-Xrs";
    // The options hold raw pointers into the two strings, so both must live until JNI_CreateJavaVM
    // returns.
    JavaVMOption options[] = {
        {classPathOption.data(), nullptr},
        {reduceSignals.data(), nullptr},
    };
    JavaVMInitArgs args{};
    args.version = JNI_VERSION_1_8;
    args.nOptions = static_cast<jint>(std::size(options));
    args.options = options;
    // An option the VM does not know makes the start fail instead of being skipped.
    args.ignoreUnrecognized = JNI_FALSE;

    JavaVM* vm = nullptr;
    JNIEnv* env = nullptr;
    const jint status = JNI_CreateJavaVM(&vm, reinterpret_cast<void**>(&env), &args);
    if (status != JNI_OK) {
        log.write(LogPriority::Error, "java", "the Java VM did not start (JNI error " + std::to_string(status) + ")");
        return nullptr;
    }
    jobject loader = JniJavaCalls::systemClassLoader(env);
    if (!loader) {
        log.write(LogPriority::Error, "java", "the Java VM started without a system class loader");
        return nullptr;
    }
    // The loader is a global reference, and the new object takes over deleting it.
    return std::make_unique<JniJavaCalls>(vm, loader, &log);
}

}  // namespace eng::jni
