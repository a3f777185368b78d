#include "engine/jni/jni_java_calls.h"

#include <optional>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "engine/jni/local_ref.h"
#include "tests/jvm/java_vm_fixture.h"

namespace jvmtest {
namespace {

using eng::JavaMethod;
using eng::jni::JniJavaCalls;
using eng::jni::LocalRef;

const std::string kAdmob = "com.quorrin.pellavo.AdmobManager";
const std::string kActivity = "com.quorrin.pellavo.AppActivity";
const std::string kUnity = "com.quorrin.pellavo.UnityAdsManager";
const std::string kProbe = "pellavo.jvmtest.Probe";

class JniJavaCallsTest : public JavaVmTest {
protected:
    eng::RecordingLog log;
};

TEST_F(JniJavaCallsTest, CallsStaticMethodsThroughTheAppsOwnClassLoader) {
    auto shell = shellCalls("shell", log);

    EXPECT_TRUE(shell->callStaticVoid({kAdmob, "ShowBannerAd", "()V"}));
    EXPECT_TRUE(shell->callStaticVoid({kActivity, "callLoadInterstitialAdFromTarvo", "()V"}));
    EXPECT_EQ(shell->callStaticInt({kAdmob, "GetBannerHeight", "()I"}), 57);
    // The system class loader sees the probe classes, and those only through the facility it has.
    EXPECT_EQ(javaVm().systemCalls->callStaticInt({kProbe, "answer", "()I"}), -42);

    EXPECT_EQ(takeCalls(), (Calls{"AdmobManager.ShowBannerAd", "AppActivity.callLoadInterstitialAdFromTarvo",
                                  "AdmobManager.GetBannerHeight", "Probe.answer"}));
    EXPECT_TRUE(javaErrors(log).empty());
    EXPECT_FALSE(exceptionPending());
}

TEST_F(JniJavaCallsTest, AMissingClassOrMethodIsAQuietNoOpWithOneErrorLine) {
    auto shellOwner = shellCalls("shell", log);
    auto partialOwner = shellCalls("partial-shell", log);
    eng::JavaCalls& shell = *shellOwner;
    eng::JavaCalls& partial = *partialOwner;
    eng::JavaCalls& system = *javaVm().systemCalls;

    struct Case {
        const char* what;
        eng::JavaCalls& calls;
        JavaMethod method;
        bool asInt;
        std::string inLog;  // the error line names what was missing
    };
    const Case cases[] = {
        {"the shell is not on the system class path", system, {kAdmob, "ShowBannerAd", "()V"}, false, "ClassNotFoundException"},
        {"the same, asked for an int", system, {kAdmob, "GetBannerHeight", "()I"}, true, "ClassNotFoundException"},
        {"a class the older shell lacks", partial, {kUnity, "DisplayInterstitialAd", "()V"}, false, "ClassNotFoundException"},
        {"a method the older shell lacks", partial, {kAdmob, "ShowInterstitialAd", "()V"}, false, "NoSuchMethodError"},
        {"an int method that returns a long", partial, {kAdmob, "GetBannerHeight", "()I"}, true, "NoSuchMethodError"},
        {"an instance method, not a static one", partial, {kActivity, "callLoadInterstitialAdFromTarvo", "()V"}, false, "NoSuchMethodError"},
        {"method names are case-sensitive", shell, {kAdmob, "showBannerAd", "()V"}, false, "NoSuchMethodError"},
        {"class names are dotted, not slashed", shell, {"com/quorrin/pellavo/AdmobManager", "ShowBannerAd", "()V"}, false, "com/quorrin/pellavo/AdmobManager"},
        {"no class name at all", shell, {"", "ShowBannerAd", "()V"}, false, "ShowBannerAd"},
        {"a static initialiser that throws", system, {"pellavo.jvmtest.BrokenInit", "run", "()V"}, false, "Error"},
        {"the class of a failed initialiser, again", system, {"pellavo.jvmtest.BrokenInit", "run", "()V"}, false, "Error"},
        // Only methods without arguments returning void or int can be called this way.
        {"a method that wants an argument", system, {kProbe, "twice", "(I)I"}, true, "only ()I"},
        {"an int method called as void", shell, {kAdmob, "GetBannerHeight", "()I"}, false, "only ()V"},
        {"a void method called as int", shell, {kAdmob, "ShowBannerAd", "()V"}, true, "only ()I"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        log.entries.clear();
        javaVm().log.entries.clear();
        if (c.asInt)
            EXPECT_EQ(c.calls.callStaticInt(c.method), std::nullopt);
        else
            EXPECT_FALSE(c.calls.callStaticVoid(c.method));
        EXPECT_FALSE(exceptionPending());
        EXPECT_EQ(takeCalls(), Calls{});
        auto errors = javaErrors(log);
        for (auto& line : javaErrors(javaVm().log)) errors.push_back(line);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(log.entries.size() + javaVm().log.entries.size(), 1u);
        EXPECT_NE(errors[0].find(c.method.method), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find(c.inLog), std::string::npos) << errors[0];
    }
    // Each miss left the facility as it was.
    EXPECT_TRUE(partial.callStaticVoid({kAdmob, "ShowBannerAd", "()V"}));
    EXPECT_EQ(takeCalls(), Calls{"AdmobManager.ShowBannerAd"});
}

TEST_F(JniJavaCallsTest, AJavaExceptionInTheCalledMethodIsClearedAndLogged) {
    eng::JavaCalls& system = *javaVm().systemCalls;
    javaVm().log.entries.clear();

    EXPECT_TRUE(system.callStaticVoid({kProbe, "fails", "()V"}));  // found and called
    EXPECT_FALSE(exceptionPending());
    EXPECT_EQ(system.callStaticInt({kProbe, "failsToCount", "()I"}), std::nullopt);  // no int came back
    EXPECT_FALSE(exceptionPending());

    EXPECT_EQ(takeCalls(), (Calls{"Probe.fails", "Probe.failsToCount"}));
    const auto errors = javaErrors(javaVm().log);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("java.lang.IllegalStateException: no ad network"), std::string::npos) << errors[0];
    EXPECT_NE(errors[1].find("java.lang.ArithmeticException: banner has no height"), std::string::npos) << errors[1];

    // The next call is not disturbed by the last one's exception.
    EXPECT_TRUE(system.callStaticVoid({kProbe, "ping", "()V"}));
    EXPECT_EQ(takeCalls(), Calls{"Probe.ping"});
}

TEST_F(JniJavaCallsTest, AThreadThatIsNotAttachedIsAttachedAndStaysAttached) {
    auto shell = shellCalls("shell", log);
    jint before = JNI_OK;
    jint after = JNI_EDETACHED;
    bool called = false;
    std::optional<int> height;
    bool pendingAfterMiss = true;

    std::thread game([&] {
        JNIEnv* e = nullptr;
        before = javaVm().vm->GetEnv(reinterpret_cast<void**>(&e), JNI_VERSION_1_6);
        called = shell->callStaticVoid({kAdmob, "HideBannerAd", "()V"});
        height = shell->callStaticInt({kAdmob, "GetBannerHeight", "()I"});
        after = javaVm().vm->GetEnv(reinterpret_cast<void**>(&e), JNI_VERSION_1_6);
        shell->callStaticVoid({kUnity + "Missing", "DisplayInterstitialAd", "()V"});
        pendingAfterMiss = e && e->ExceptionCheck();
    });
    game.join();

    EXPECT_EQ(before, JNI_EDETACHED);
    EXPECT_TRUE(called);
    EXPECT_EQ(height, 57);
    EXPECT_EQ(after, JNI_OK);
    EXPECT_FALSE(pendingAfterMiss);
    EXPECT_EQ(takeCalls(), (Calls{"AdmobManager.HideBannerAd", "AdmobManager.GetBannerHeight"}));
    EXPECT_EQ(javaErrors(log).size(), 1u);
}

TEST_F(JniJavaCallsTest, CapturesTheClassLoaderOfAnAppClassOrObject) {
    JNIEnv* e = env();
    jobject shellLoader = openShellLoader("shell");
    ASSERT_NE(shellLoader, nullptr);

    // The activity's class, as the shell's loader loaded it.
    LocalRef<jclass> loaderClass(e, e->FindClass("java/lang/ClassLoader"));
    jmethodID loadClass = e->GetMethodID(loaderClass.get(), "loadClass", "(Ljava/lang/String;)Ljava/lang/Class;");
    LocalRef<jstring> name(e, e->NewStringUTF(kActivity.c_str()));
    LocalRef<jobject> activityClass(e, e->CallObjectMethod(shellLoader, loadClass, name.get()));
    ASSERT_FALSE(e->ExceptionCheck());
    // An object of a class on the system class path.
    LocalRef<jclass> probeClass(e, e->FindClass("pellavo/jvmtest/Probe"));
    jmethodID instance = e->GetStaticMethodID(probeClass.get(), "instance", "()Lpellavo/jvmtest/Probe;");
    LocalRef<jobject> probe(e, e->CallStaticObjectMethod(probeClass.get(), instance));
    ASSERT_FALSE(e->ExceptionCheck());

    jobject fromClass = JniJavaCalls::captureClassLoader(e, activityClass.get());
    jobject fromObject = JniJavaCalls::captureClassLoader(e, probe.get());
    jobject system = JniJavaCalls::systemClassLoader(e);
    ASSERT_NE(fromClass, nullptr);
    ASSERT_NE(fromObject, nullptr);
    EXPECT_TRUE(e->IsSameObject(fromClass, shellLoader));
    EXPECT_TRUE(e->IsSameObject(fromObject, system));
    e->DeleteGlobalRef(system);

    // A class of the boot loader has no loader to capture.
    LocalRef<jclass> string(e, e->FindClass("java/lang/String"));
    EXPECT_EQ(JniJavaCalls::captureClassLoader(e, string.get()), nullptr);
    EXPECT_FALSE(e->ExceptionCheck());

    // The captured loader serves the facility, which takes it over.
    JniJavaCalls calls(javaVm().vm, fromClass, &log);
    EXPECT_TRUE(calls.callStaticVoid({kActivity, "callLoadInterstitialAdFromTarvo", "()V"}));
    JniJavaCalls probes(javaVm().vm, fromObject, &log);
    EXPECT_TRUE(probes.callStaticVoid({kProbe, "ping", "()V"}));
    EXPECT_EQ(takeCalls(), (Calls{"AppActivity.callLoadInterstitialAdFromTarvo", "Probe.ping"}));
    e->DeleteGlobalRef(shellLoader);
}

TEST_F(JniJavaCallsTest, WithoutAClassLoaderEveryCallIsSkipped) {
    JniJavaCalls calls(javaVm().vm, nullptr, &log);
    EXPECT_FALSE(calls.callStaticVoid({kProbe, "ping", "()V"}));
    EXPECT_EQ(calls.callStaticInt({kProbe, "answer", "()I"}), std::nullopt);
    EXPECT_EQ(takeCalls(), Calls{});
    EXPECT_EQ(javaErrors(log).size(), 2u);
}

// The JNI checker (-Xcheck:jni) watches every path: a local reference left behind on these
// long-lived native threads, a call made with an exception pending or a result not checked
// for one would each be reported.
TEST_F(JniJavaCallsTest, TheJniCheckerFindsNothingToReport) {
    auto shell = shellCalls("shell", log);
    auto partial = shellCalls("partial-shell", log);
    eng::JavaCalls& system = *javaVm().systemCalls;
    const auto everyPath = [&] {
        // Enough rounds to overflow the checker's local reference capacity if one leaked.
        for (int round = 0; round < 40; ++round) {
            shell->callStaticVoid({kAdmob, "ShowBannerAd", "()V"});
            shell->callStaticInt({kAdmob, "GetBannerHeight", "()I"});
            system.callStaticVoid({kAdmob, "ShowBannerAd", "()V"});
            partial->callStaticVoid({kAdmob, "ShowInterstitialAd", "()V"});
            partial->callStaticInt({kAdmob, "GetBannerHeight", "()I"});
            system.callStaticVoid({kProbe, "fails", "()V"});
            system.callStaticInt({kProbe, "failsToCount", "()I"});
            system.callStaticVoid({"pellavo.jvmtest.BrokenInit", "run", "()V"});
        }
    };

    // The check can see: a leak on a thread of our own shows up in the capture.
    VmOutputCapture control;
    std::thread leaky([] {
        JNIEnv* e = nullptr;
        javaVm().vm->AttachCurrentThread(reinterpret_cast<void**>(&e), nullptr);
        for (int i = 0; i < 40; ++i) e->NewStringUTF("leaked");
        javaVm().vm->DetachCurrentThread();  // frees them
    });
    leaky.join();
    const std::string controlOutput = control.finish();

    // The main thread's own frame and a fresh thread's: no frame of ours around the calls.
    VmOutputCapture capture;
    everyPath();
    std::thread other(everyPath);
    other.join();
    const std::string output = capture.finish();

    EXPECT_EQ(takeCalls().size(), 2u * 40u * 4u);  // ShowBannerAd, GetBannerHeight, fails, failsToCount
    // Some builds of the VM stay silent even on the planted leak; then this check proves nothing.
    if (controlOutput.find("WARNING") == std::string::npos)
        GTEST_SKIP() << "this Java VM's JNI checker reports nothing, not even the planted leak";
    EXPECT_EQ(output.find("WARNING"), std::string::npos) << output;
}

}  // namespace
}  // namespace jvmtest
