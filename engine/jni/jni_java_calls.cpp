/*
 * Calls static Java methods by name from native threads. A call gets the thread's environment,
 * attaching the thread if needed, then find checks the signature, loads the class through the
 * stored class loader and looks up the method. Failures pass through reportPending or logError, so
 * the caller sees a plain result and the VM is left with no pending exception. The loader and the
 * two cached method IDs are set at construction and only read afterwards, which is why calls from
 * several threads share them without a lock.
 */
#include "engine/jni/jni_java_calls.h"

#include <string>

#include "engine/jni/local_ref.h"
#include "engine/platform/log.h"

namespace eng::jni {

namespace {

// Asked of GetEnv for each thread; a VM that does not support it gives no environment, and the
// call is skipped.
constexpr jint kJniVersion = JNI_VERSION_1_6;

// Detaches, when the thread ends, a thread that a call attached. The VM is never destroyed
// while the game runs, so it is still there then.
struct AttachedThread {
    // Stays null on threads that were attached by someone else, such as Java's own, which must not
    // be detached here.
    JavaVM* vm = nullptr;
    ~AttachedThread() {
        if (vm) vm->DetachCurrentThread();
    }
};
thread_local AttachedThread t_attached;

// An environment belongs to one thread, so it is asked for on each call and not stored. GetEnv
// comes first to tell an attached thread from a detached one: only a thread attached here is noted
// in t_attached and detached at its end.
JNIEnv* envOf(JavaVM* vm) {
    JNIEnv* env = nullptr;
    const jint status = vm->GetEnv(reinterpret_cast<void**>(&env), kJniVersion);
    if (status == JNI_OK) return env;
    if (status != JNI_EDETACHED) return nullptr;
    if (vm->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr) != JNI_OK) return nullptr;
    t_attached.vm = vm;
    return env;
}

std::string describe(const JavaMethod& m) { return m.className + "." + m.method + m.signature; }

// A method ID of a system class, or null with nothing pending.
jmethodID systemMethod(JNIEnv* env, const char* className, const char* name, const char* signature) {
    // FindClass finds system classes from any thread. Their method IDs can be kept without holding
    // the class, because these classes are not unloaded.
    LocalRef<jclass> cls(env, env->FindClass(className));
    jmethodID id = cls ? env->GetMethodID(cls.get(), name, signature) : nullptr;
    if (env->ExceptionCheck()) env->ExceptionClear();
    return id;
}

}  // namespace

// Keeps the class referenced next to its method ID, since the ID is valid only while the class
// stays loaded.
struct JniJavaCalls::Target {
    LocalRef<jclass> cls;
    jmethodID method;
};

// With no VM, or a thread that cannot be attached, both method IDs stay null. Construction still
// succeeds, and the failure shows up in the log when a call is made.
JniJavaCalls::JniJavaCalls(JavaVM* vm, jobject classLoader, Log* log)
    : vm_(vm), classLoader_(classLoader), log_(log) {
    JNIEnv* env = vm_ ? envOf(vm_) : nullptr;
    if (!env) return;
    loadClass_ = systemMethod(env, "java/lang/ClassLoader", "loadClass", "(Ljava/lang/String;)Ljava/lang/Class;");
    toString_ = systemMethod(env, "java/lang/Object", "toString", "()Ljava/lang/String;");
}

JniJavaCalls::~JniJavaCalls() {
    if (!classLoader_) return;
    // The object may be destroyed on another thread than the one that made it: a global reference
    // can be deleted from any attached thread, and envOf attaches this one if needed.
    if (JNIEnv* env = envOf(vm_)) env->DeleteGlobalRef(classLoader_);
}

jobject JniJavaCalls::captureClassLoader(JNIEnv* env, jobject appClassOrObject) {
    if (!env || !appClassOrObject) return nullptr;
    LocalRef<jclass> classClass(env, env->FindClass("java/lang/Class"));
    if (!classClass) {
        env->ExceptionClear();
        return nullptr;
    }
    LocalRef<jclass> ownClass;
    jclass cls = nullptr;
    // A class is itself an object, of type java.lang.Class. Asking for its class in turn would
    // lead to the loader of java.lang.Class, which is null, so a class is used as it is and only
    // other objects are asked for theirs.
    if (env->IsInstanceOf(appClassOrObject, classClass.get())) {
        cls = static_cast<jclass>(appClassOrObject);
    } else {
        ownClass = LocalRef<jclass>(env, env->GetObjectClass(appClassOrObject));
        cls = ownClass.get();
    }
    jmethodID getClassLoader = env->GetMethodID(classClass.get(), "getClassLoader", "()Ljava/lang/ClassLoader;");
    if (!getClassLoader) {
        env->ExceptionClear();
        return nullptr;
    }
    LocalRef<jobject> loader(env, env->CallObjectMethod(cls, getClassLoader));
    if (env->ExceptionCheck()) {
        env->ExceptionClear();
        return nullptr;
    }
    // A local reference dies when the native call returns and is bound to its thread; the global
    // one outlives both.
    return loader ? env->NewGlobalRef(loader.get()) : nullptr;
}

jobject JniJavaCalls::systemClassLoader(JNIEnv* env) {
    if (!env) return nullptr;
    LocalRef<jclass> loaderClass(env, env->FindClass("java/lang/ClassLoader"));
    jmethodID get = loaderClass ? env->GetStaticMethodID(loaderClass.get(), "getSystemClassLoader",
                                                         "()Ljava/lang/ClassLoader;")
                                : nullptr;
    if (!get) {
        env->ExceptionClear();
        return nullptr;
    }
    LocalRef<jobject> loader(env, env->CallStaticObjectMethod(loaderClass.get(), get));
    if (env->ExceptionCheck()) {
        env->ExceptionClear();
        return nullptr;
    }
    return loader ? env->NewGlobalRef(loader.get()) : nullptr;
}

bool JniJavaCalls::callStaticVoid(const JavaMethod& method) {
    JNIEnv* env = threadEnv();
    if (!env) return false;
    std::optional<Target> target = find(env, method, "()V");
    if (!target) return false;
    env->CallStaticVoidMethod(target->cls.get(), target->method);
    if (env->ExceptionCheck()) reportPending(env, method, "threw");
    return true;
}

std::optional<int> JniJavaCalls::callStaticInt(const JavaMethod& method) {
    JNIEnv* env = threadEnv();
    if (!env) return std::nullopt;
    std::optional<Target> target = find(env, method, "()I");
    if (!target) return std::nullopt;
    const jint result = env->CallStaticIntMethod(target->cls.get(), target->method);
    // Checked before the result is used, since the value is undefined when the method threw.
    if (env->ExceptionCheck()) {
        reportPending(env, method, "threw");
        return std::nullopt;
    }
    return static_cast<int>(result);
}

JNIEnv* JniJavaCalls::threadEnv() {
    JNIEnv* env = vm_ ? envOf(vm_) : nullptr;
    if (!env) logError("no Java VM for this thread; the call is skipped");
    return env;
}

std::optional<JniJavaCalls::Target> JniJavaCalls::find(JNIEnv* env, const JavaMethod& method,
                                                       std::string_view expectedSignature) {
    // Arguments cannot be passed, and a wrong return type would read garbage.
    if (method.signature != expectedSignature) {
        logError(describe(method) + " not called: only " + std::string(expectedSignature) +
                 " methods are called this way");
        return std::nullopt;
    }
    if (!classLoader_ || !loadClass_) {
        logError(describe(method) + " not called: no class loader");
        return std::nullopt;
    }
    // loadClass wants the dotted form, "com.example.Game", where FindClass would want slashes.
    LocalRef<jstring> name(env, env->NewStringUTF(method.className.c_str()));
    if (!name) {
        reportPending(env, method, "not called");
        return std::nullopt;
    }
    Target target{{env, static_cast<jclass>(env->CallObjectMethod(classLoader_, loadClass_, name.get()))}, nullptr};
    // Checked before the method lookup, because JNI forbids most calls while an exception is
    // pending.
    if (env->ExceptionCheck() || !target.cls) {
        reportPending(env, method, "not called");
        return std::nullopt;
    }
    // Also runs the class's static initialiser, the first time.
    target.method = env->GetStaticMethodID(target.cls.get(), method.method.c_str(), method.signature.c_str());
    if (env->ExceptionCheck() || !target.method) {
        reportPending(env, method, "not called");
        return std::nullopt;
    }
    return target;
}

void JniJavaCalls::reportPending(JNIEnv* env, const JavaMethod& method, std::string_view what) {
    std::string text = describe(method) + " " + std::string(what);
    // Taken before the clear, which would lose the exception; cleared before toString, which may
    // not be called while one is pending.
    LocalRef<jthrowable> error(env, env->ExceptionOccurred());
    env->ExceptionClear();
    if (error && toString_) {
        LocalRef<jstring> message(env, static_cast<jstring>(env->CallObjectMethod(error.get(), toString_)));
        // toString is Java code and can throw as well. That second exception is dropped, and the
        // line is logged without the detail.
        if (env->ExceptionCheck()) {
            env->ExceptionClear();
        } else {
            text += ": " + toStdString(env, message.get());
            if (env->ExceptionCheck()) env->ExceptionClear();
        }
    }
    logError(text);
}

void JniJavaCalls::logError(std::string_view text) {
    if (log_) log_->write(LogPriority::Error, "java", text);
}

}  // namespace eng::jni
