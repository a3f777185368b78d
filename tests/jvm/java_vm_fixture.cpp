/*
 * Runs the tests against one real Java VM that lives as long as the process. The first javaVm()
 * call starts it, and the JNI helpers reach it through env(), so SetUp checks both before a test
 * body runs. What Java ran is read from the CallLog class, which takeCalls drains, while failed
 * calls are found as log lines through javaErrors. VmOutputCapture works apart from these, by
 * redirecting the process's stdout.
 */
#include "tests/jvm/java_vm_fixture.h"

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <unistd.h>

#include "engine/jni/local_ref.h"
#include "runner/java_shell.h"

namespace jvmtest {

using eng::jni::LocalRef;

std::filesystem::path classesDir(std::string_view folder) {
    return std::filesystem::path(PELLAVO_JVM_CLASSES_DIR) / folder;
}

JavaVmProcess& javaVm() {
    static JavaVmProcess* process = [] {
        // A process gets one VM, so it is never destroyed; the JNI checker reports every call
        // made with an exception pending, without checking for one, or leaking local refs.
        auto* p = new JavaVmProcess;
        ::setenv("JAVA_TOOL_OPTIONS", "-Xcheck:jni", 1);
        // The VM reads JAVA_TOOL_OPTIONS while it is being created, so the variable has to be set
        // before this call.
        p->systemCalls = startJavaShell(classesDir("probe"), p->log);
        jsize count = 0;
        // The facility is not asked for its VM; JNI is. Any result but exactly one VM leaves `vm`
        // null, which SetUp reports.
        if (JNI_GetCreatedJavaVMs(&p->vm, 1, &count) != JNI_OK || count != 1) p->vm = nullptr;
        return p;
    }();
    return *process;
}

JNIEnv* env() {
    JNIEnv* e = nullptr;
    // GetEnv does not attach a thread, so one unknown to the VM gets null here.
    if (javaVm().vm->GetEnv(reinterpret_cast<void**>(&e), JNI_VERSION_1_6) != JNI_OK) return nullptr;
    return e;
}

bool exceptionPending() { return env()->ExceptionCheck() == JNI_TRUE; }

namespace {

jmethodID staticMethod(JNIEnv* e, jclass cls, const char* name, const char* signature) {
    jmethodID id = e->GetStaticMethodID(cls, name, signature);
    if (!id) {
        // A failed lookup leaves a Java exception pending; ExceptionDescribe prints it and also
        // clears it, so later JNI calls are allowed again.
        e->ExceptionDescribe();
        ADD_FAILURE() << "no static " << name << signature << " in the probe classes";
    }
    return id;
}

}  // namespace

Calls takeCalls() {
    JNIEnv* e = env();
    LocalRef<jclass> log(e, e->FindClass("pellavo/jvmtest/CallLog"));
    if (!log) {
        e->ExceptionDescribe();
        ADD_FAILURE() << "pellavo.jvmtest.CallLog is not on the class path";
        return {};
    }
    jmethodID take = staticMethod(e, log.get(), "take", "()Ljava/lang/String;");
    if (!take) return {};
    LocalRef<jstring> all(e, static_cast<jstring>(e->CallStaticObjectMethod(log.get(), take)));
    if (e->ExceptionCheck()) {
        e->ExceptionDescribe();
        return {};
    }
    Calls calls;
    std::istringstream lines(eng::jni::toStdString(e, all.get()));
    // One call per line: "Probe.fails\nProbe.failsToCount" gives two entries, and an empty string
    // gives none.
    for (std::string line; std::getline(lines, line);) calls.push_back(line);
    return calls;
}

jobject openShellLoader(std::string_view folder) {
    JNIEnv* e = env();
    LocalRef<jclass> loaders(e, e->FindClass("pellavo/jvmtest/ShellLoader"));
    if (!loaders) {
        e->ExceptionDescribe();
        ADD_FAILURE() << "pellavo.jvmtest.ShellLoader is not on the class path";
        return nullptr;
    }
    jmethodID open = staticMethod(e, loaders.get(), "open", "(Ljava/lang/String;)Ljava/lang/ClassLoader;");
    if (!open) return nullptr;
    LocalRef<jstring> path(e, e->NewStringUTF(classesDir(folder).c_str()));
    LocalRef<jobject> loader(e, e->CallStaticObjectMethod(loaders.get(), open, path.get()));
    if (e->ExceptionCheck()) {
        e->ExceptionDescribe();
        return nullptr;
    }
    // The local reference ends with this function, so the caller gets a global one and has to
    // delete it or hand it over.
    return e->NewGlobalRef(loader.get());
}

std::unique_ptr<eng::jni::JniJavaCalls> shellCalls(std::string_view folder, eng::Log& log) {
    // The facility takes over the loader reference. If the loader could not be opened it gets
    // null, and its calls are then skipped with an error line.
    return std::make_unique<eng::jni::JniJavaCalls>(javaVm().vm, openShellLoader(folder), &log);
}

std::vector<std::string> javaErrors(const eng::RecordingLog& log) {
    std::vector<std::string> out;
    for (const auto& entry : log.entries)
        if (entry.priority == eng::LogPriority::Error && entry.tag == "java") out.push_back(entry.text);
    return out;
}

VmOutputCapture::VmOutputCapture() {
    // Text still buffered from before the capture must go to the real stdout, not into the file.
    std::fflush(stdout);
    file_ = std::tmpfile();
    savedStdout_ = ::dup(STDOUT_FILENO);
    // Redirects the descriptor, not the C stream, so that output the VM writes to it directly is
    // caught too.
    if (file_) ::dup2(::fileno(file_), STDOUT_FILENO);
}

VmOutputCapture::~VmOutputCapture() { finish(); }

std::string VmOutputCapture::finish() {
    // A negative descriptor marks a finished capture, so the destructor's call after an explicit
    // finish() does nothing.
    if (savedStdout_ < 0) return {};
    // Buffered text has to reach the file before stdout is switched back.
    std::fflush(stdout);
    ::dup2(savedStdout_, STDOUT_FILENO);
    ::close(savedStdout_);
    savedStdout_ = -1;
    std::string out;
    if (file_) {
        // Writing left the shared file position at the end, so reading has to start over.
        std::rewind(file_);
        char buffer[4096];
        for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, file_)) > 0;) out.append(buffer, n);
        std::fclose(file_);
        file_ = nullptr;
    }
    return out;
}

void JavaVmTest::SetUp() {
    // Comes first because env() uses `vm` without checking it, and takeCalls below needs a working
    // env().
    ASSERT_NE(javaVm().vm, nullptr) << "the Java VM did not start";
    ASSERT_NE(javaVm().systemCalls, nullptr);
    ASSERT_NE(env(), nullptr) << "the test thread is not attached to the VM";
    takeCalls();
    javaVm().log.entries.clear();
}

void JavaVmTest::TearDown() {
    // GoogleTest runs TearDown even when an assertion in SetUp failed, so the VM may be absent
    // here.
    if (!javaVm().vm || !env()) return;
    EXPECT_FALSE(exceptionPending()) << "a Java exception was left pending";
    // The next test shares this thread and VM and would otherwise start with the exception
    // pending.
    if (env()->ExceptionCheck()) env()->ExceptionClear();
}

}  // namespace jvmtest
