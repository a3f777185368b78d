#pragma once

#include <jni.h>

#include <optional>
#include <string>
#include <string_view>

#include "engine/platform/java_calls.h"

namespace eng {
class Log;
}

namespace eng::jni {

// Calls static Java methods for real. Each call loads the class by its dotted name through the
// app's class loader (on a phone a native thread's FindClass sees only the system classes),
// looks the method up, calls it and releases every local reference; no Java exception is left
// pending. A missing class or method, a Java exception while calling, or a signature this
// facility cannot call (only "()V" and "()I" methods) leaves one error line (tag "java") in the
// log. Usable from any thread: a thread that is not attached to the VM is attached on its first
// call and stays attached until it ends.
class JniJavaCalls final : public JavaCalls {
public:
    // Takes over `classLoader`, a global reference (deleted with this object). `log` may be null
    // and must outlive this object; so must the VM.
    JniJavaCalls(JavaVM* vm, jobject classLoader, Log* log);
    ~JniJavaCalls() override;
    JniJavaCalls(const JniJavaCalls&) = delete;
    JniJavaCalls& operator=(const JniJavaCalls&) = delete;

    // A new global reference to the class loader that loaded `appClassOrObject` (a class, or
    // any object of it): on a phone, taken when the library starts from one of the app's
    // classes. Null for classes of the boot loader, and when a Java error occurs (cleared).
    static jobject captureClassLoader(JNIEnv* env, jobject appClassOrObject);
    // A new global reference to ClassLoader.getSystemClassLoader() (desktop VMs, tests).
    static jobject systemClassLoader(JNIEnv* env);

    // True when the method was found and called, even if it then threw (logged, cleared).
    bool callStaticVoid(const JavaMethod& method) override;
    // The method's int; nothing when it could not be found, or when it threw instead.
    std::optional<int> callStaticInt(const JavaMethod& method) override;

private:
    struct Target;
    // The environment of the calling thread, attaching it if needed; null (logged) if it fails.
    JNIEnv* threadEnv();
    // Loads the class and finds the method; logs and clears the error when either is missing.
    std::optional<Target> find(JNIEnv* env, const JavaMethod& method, std::string_view expectedSignature);
    // Clears the pending exception and tells the log what it was.
    void reportPending(JNIEnv* env, const JavaMethod& method, std::string_view what);
    void logError(std::string_view text);

    JavaVM* vm_;
    jobject classLoader_;
    Log* log_;
    jmethodID loadClass_ = nullptr;
    jmethodID toString_ = nullptr;  // Object.toString, for the exceptions we log
};

}  // namespace eng::jni
