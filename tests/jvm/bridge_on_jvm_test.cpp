// The bridge's command words and AdmobManager against a real Java VM and the shell's classes.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "bridge/admob_manager.h"
#include "bridge/private_message.h"
#include "tests/harness/game_harness.h"
#include "tests/jvm/java_vm_fixture.h"

namespace jvmtest {
namespace {

using Links = std::vector<std::string>;

// The game's services with the Java calls going to a real VM, through a shell folder's own
// class loader ("" for none: the system class loader, which has no shell classes).
class BridgeOnJvmTest : public JavaVmTest {
protected:
    // Swaps the Java calls in the game's services, so a test calls this before its first bridge
    // call.
    void useShell(std::string_view folder) {
        if (folder.empty()) {
            harness.director().services().java = javaVm().systemCalls.get();
        } else {
            // The services get only a plain pointer, so `java` has to own the facility for as long
            // as bridge calls are made.
            java = shellCalls(folder, harness.log);
            harness.director().services().java = java.get();
        }
    }
    // Error lines of the facility in use.
    std::vector<std::string> errors() const {
        // Shell facilities log to the harness and the system facility to the process-wide log, so
        // joining both lets a test ignore which one useShell picked.
        auto out = javaErrors(harness.log);
        for (auto& line : javaErrors(javaVm().log)) out.push_back(line);
        return out;
    }
    void clearLogs() {
        harness.log.entries.clear();
        javaVm().log.entries.clear();
    }

    // With boot off, the start hook does not run before useShell has chosen where Java calls go.
    GameHarness harness{GameHarness::Options{.boot = false}};
    // Declared after `harness` so that it is destroyed first, while the log it was given still
    // exists. Stays null when the system facility is in use.
    std::unique_ptr<eng::JavaCalls> java;
};

TEST_F(BridgeOnJvmTest, EachCommandWordReachesItsJavaMethodAndNoOther) {
    useShell("shell");
    struct Case {
        std::string word;
        Calls calls;
        Links links;
    };
    // An empty list is an expectation too: "promo" must reach neither Java nor the links.
    const Case cases[] = {
        {"rateUs", {}, {"market://details?id=com.quorrin.pellavo"}},
        {"moreGames", {}, {"https://play.google.com/store/apps/developer?id=tovalm"}},
        {"promo", {}, {}},
        {"cacheSlot1", {"AppActivity.callLoadInterstitialAdFromTarvo"}, {}},
        {"showSlot1", {"AdmobManager.ShowInterstitialAd"}, {}},
        {"cacheSlot2", {}, {}},
        {"showSlot2", {}, {}},
        {"showSlotB", {"AdmobManager.ShowBannerAd"}, {}},
        {"hideSlotB", {"AdmobManager.HideBannerAd"}, {}},
        // Matching is exact.
        {"ShowSlot1", {}, {}},
        {"showslot1", {}, {}},
        {"SHOWSLOTB", {}, {}},
        {"showSlot1 ", {}, {}},
        {" showSlot1", {}, {}},
        {"cacheSlot1\n", {}, {}},
        {"rateUs ", {}, {}},
        {"", {}, {}},
        // Words the game sends that have no action.
        {"showSlot3", {}, {}},
        {"privacyPolicy", {}, {}},
        {"icon1", {}, {}},
        {"icon4", {}, {}},
    };
    for (const Case& c : cases) {
        // The quotes make stray spaces visible in a failure message, as in "showSlot1 ".
        SCOPED_TRACE("\"" + c.word + "\"");
        // Opened links pile up, unlike the Java calls, which takeCalls empties. Without this,
        // "moreGames" would be compared with two links, its own and the one from "rateUs".
        harness.links.opened.clear();
        privateMessage(c.word);
        EXPECT_EQ(takeCalls(), c.calls);
        EXPECT_EQ(harness.links.opened, c.links);
        EXPECT_FALSE(exceptionPending());
    }
    // Nothing clears the logs inside the loop, so this one check covers all the words: even one
    // without an action must not cause a failed Java lookup.
    EXPECT_TRUE(errors().empty());
}

TEST_F(BridgeOnJvmTest, EveryAdmobManagerFunctionCallsItsJavaMethod) {
    useShell("shell");
    struct Case {
        // Plain function pointers fit the functions that return nothing; GetBannerHeight hands
        // back a value and is checked after the loop.
        void (*function)();
        std::string javaCall;
    };
    const Case cases[] = {
        {AdmobManager::ShowUInterstitialAd, "UnityAdsManager.DisplayInterstitialAd"},
        {AdmobManager::ShowInterstitialAd, "AdmobManager.ShowInterstitialAd"},
        {AdmobManager::ShowRewardedVideo, "AdmobManager.ShowRewardedVideo"},
        {AdmobManager::ShowRewardedInterstitial, "AdmobManager.ShowRewardedInterstitial"},
        {AdmobManager::HideBannerAd, "AdmobManager.HideBannerAd"},
        {AdmobManager::ShowBannerAd, "AdmobManager.ShowBannerAd"},
        {AdmobManager::HideRectBannerAd, "AdmobManager.HideRectBannerAd"},
        {AdmobManager::ShowRectBannerAd, "AdmobManager.ShowRectBannerAd"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.javaCall);
        c.function();
        // Compares the whole list, so a second or misdirected Java call fails as well as a missing
        // one.
        EXPECT_EQ(takeCalls(), Calls{c.javaCall});
    }
    // 57 is the height the shell's Java method returns, which tells a real answer from the 0 given
    // when the call fails.
    EXPECT_EQ(AdmobManager::GetBannerHeight(), 57);
    EXPECT_EQ(takeCalls(), Calls{"AdmobManager.GetBannerHeight"});
    EXPECT_TRUE(errors().empty());
}

TEST_F(BridgeOnJvmTest, WithoutTheShellsClassesEveryCallIsAQuietNoOp) {
    useShell("");  // AdmobManager, UnityAdsManager and the activity are all missing
    const std::vector<std::function<void()>> calls = {
        [] { privateMessage("showSlot1"); },
        [] { privateMessage("cacheSlot1"); },
        [] { privateMessage("showSlotB"); },
        [] { privateMessage("hideSlotB"); },
        [] { AdmobManager::ShowUInterstitialAd(); },
        [] { AdmobManager::ShowRectBannerAd(); },
    };
    for (std::size_t i = 0; i < calls.size(); ++i) {
        SCOPED_TRACE(i);
        // Each call starts with empty logs, so the count below belongs to that call alone and one
        // silent failure can't be hidden by another that logs twice.
        clearLogs();
        calls[i]();
        EXPECT_FALSE(exceptionPending());
        EXPECT_EQ(errors().size(), 1u);
    }
    clearLogs();
    // There is no Java result to pass on here, so the caller gets a height of 0.
    EXPECT_EQ(AdmobManager::GetBannerHeight(), 0);
    EXPECT_EQ(errors().size(), 1u);
    // The first take since SetUp, so it covers the calls in the loop as well as GetBannerHeight.
    EXPECT_EQ(takeCalls(), Calls{});
    // The store links do not need Java.
    privateMessage("rateUs");
    EXPECT_EQ(harness.links.opened, Links{"market://details?id=com.quorrin.pellavo"});
}

TEST_F(BridgeOnJvmTest, AnOlderShellWithMethodsMissingStillGetsWhatItHas) {
    useShell("partial-shell");  // banners only; GetBannerHeight returns a long
    privateMessage("showSlot1");
    privateMessage("cacheSlot1");  // an instance method there, not a static one
    // JNI looks a method up by its return type as well as its name, so the version returning a
    // long is not found and the height is 0.
    EXPECT_EQ(AdmobManager::GetBannerHeight(), 0);
    AdmobManager::ShowUInterstitialAd();  // no UnityAdsManager at all
    EXPECT_FALSE(exceptionPending());
    // One line for each failed call, added up without clearing: a missing method, an instance
    // method, a wrong return type and a missing class.
    EXPECT_EQ(errors().size(), 4u);
    EXPECT_EQ(takeCalls(), Calls{});

    privateMessage("showSlotB");
    privateMessage("hideSlotB");
    // The four misses before these calls must not stop the same facility from finding the methods
    // this shell does have.
    EXPECT_EQ(takeCalls(), (Calls{"AdmobManager.ShowBannerAd", "AdmobManager.HideBannerAd"}));
}

}  // namespace
}  // namespace jvmtest
