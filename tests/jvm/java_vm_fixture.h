#pragma once

#include <jni.h>

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "engine/jni/jni_java_calls.h"
#include "engine/platform/log.h"

namespace jvmtest {

using Calls = std::vector<std::string>;

// Folders of compiled test classes: "probe" (on the VM's class path: the call log, loaders,
// misbehaving classes), "shell" (the app's Java shell) and "partial-shell" (an older shell
// with classes and methods missing). The shells are not on the class path: they are reached
// through a loader of their own, as an app's classes are on a phone.
std::filesystem::path classesDir(std::string_view folder);

// The process's one Java VM, started on first use by the runner's startJavaShell over the
// probe classes, with the JNI checker on (its complaints go to stdout).
struct JavaVmProcess {
    JavaVM* vm = nullptr;
    // The facility startJavaShell returned: over the system class loader, which sees no shell.
    std::unique_ptr<eng::JavaCalls> systemCalls;
    eng::RecordingLog log;
};
JavaVmProcess& javaVm();

// The calling thread's environment; the thread must be attached.
JNIEnv* env();
// Whether a Java exception is pending on the calling thread.
bool exceptionPending();
// The shell methods that ran since the last take, in order.
Calls takeCalls();
// A new global reference to a class loader over classesDir(folder).
jobject openShellLoader(std::string_view folder);
// A facility over a shell folder's own loader.
std::unique_ptr<eng::jni::JniJavaCalls> shellCalls(std::string_view folder, eng::Log& log);

// Error lines tagged "java", one string each.
std::vector<std::string> javaErrors(const eng::RecordingLog& log);

// Everything the VM writes to stdout while this lives (the JNI checker's warnings).
class VmOutputCapture {
public:
    VmOutputCapture();
    ~VmOutputCapture();
    VmOutputCapture(const VmOutputCapture&) = delete;
    VmOutputCapture& operator=(const VmOutputCapture&) = delete;
    // Ends the capture and returns what was written.
    std::string finish();

private:
    int savedStdout_ = -1;
    std::FILE* file_ = nullptr;
};

// Makes sure the VM runs and that no earlier test's calls are left in the log.
class JavaVmTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
};

}  // namespace jvmtest
