/*
 * Checks startJavaShell from both sides: the facility it returned for the process's VM reaches the
 * probe classes, and a later call gives null and one error line while that VM keeps working. The
 * fixture's SetUp has the VM running before either test begins.
 */
#include "runner/java_shell.h"

#include <gtest/gtest.h>

#include "tests/jvm/java_vm_fixture.h"

namespace jvmtest {
namespace {

class JavaShellTest : public JavaVmTest {
protected:
    // Keeps the errors of the failed starts apart from the running VM's own log.
    eng::RecordingLog log;
};

TEST_F(JavaShellTest, TheStartedShellCallsTheClassesOnItsClassPath) {
    // The fixture's VM came from startJavaShell over the probe classes.
    EXPECT_TRUE(javaVm().systemCalls->callStaticVoid({"pellavo.jvmtest.Probe", "ping", "()V"}));
    EXPECT_EQ(takeCalls(), Calls{"Probe.ping"});
    EXPECT_TRUE(javaErrors(javaVm().log).empty());
}

TEST_F(JavaShellTest, AMissingFolderOrASecondVmGivesNoShellAndOneErrorLine) {
    struct Case {
        const char* what;
        std::filesystem::path classpath;
        std::string inLog;
    };
    // A VM is already running in both cases, yet the first error still has to name the missing
    // folder.
    const Case cases[] = {
        {"no such folder", classesDir("no-such-shell"), "no-such-shell"},
        {"a VM already runs in this process", classesDir("shell"), "already"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        log.entries.clear();
        EXPECT_EQ(startJavaShell(c.classpath, log), nullptr);
        const auto errors = javaErrors(log);
        // Stops the test here on a wrong count, because errors[0] is read next.
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(c.inLog), std::string::npos) << errors[0];
    }
    // The running VM is untouched.
    EXPECT_TRUE(javaVm().systemCalls->callStaticVoid({"pellavo.jvmtest.Probe", "ping", "()V"}));
    EXPECT_EQ(takeCalls(), Calls{"Probe.ping"});
}

}  // namespace
}  // namespace jvmtest
