/*
 * Checks that the ad functions reach the right static Java methods and do nothing harmful when
 * Java cannot be reached. The harness stands in for the Java side: it records each call, supplies
 * the integer result, and can be told that a class, a method or the VM is missing.
 */
#include "bridge/admob_manager.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/harness/game_harness.h"

namespace {

using eng::JavaMethod;

TEST(AdmobManager, EachFunctionCallsItsOwnStaticJavaMethod) {
    GameHarness harness{GameHarness::Options{.boot = false}};
    struct Case {
        void (*function)();
        JavaMethod method;
    };
    // The first row goes to another class and its method has another name than the function; the
    // rest keep the function's name. "()V" is the JNI signature for no arguments and no result.
    const Case cases[] = {
        {AdmobManager::ShowUInterstitialAd, {"com.quorrin.pellavo.UnityAdsManager", "DisplayInterstitialAd", "()V"}},
        {AdmobManager::ShowInterstitialAd, {"com.quorrin.pellavo.AdmobManager", "ShowInterstitialAd", "()V"}},
        {AdmobManager::ShowRewardedVideo, {"com.quorrin.pellavo.AdmobManager", "ShowRewardedVideo", "()V"}},
        {AdmobManager::ShowRewardedInterstitial, {"com.quorrin.pellavo.AdmobManager", "ShowRewardedInterstitial", "()V"}},
        {AdmobManager::HideBannerAd, {"com.quorrin.pellavo.AdmobManager", "HideBannerAd", "()V"}},
        {AdmobManager::ShowBannerAd, {"com.quorrin.pellavo.AdmobManager", "ShowBannerAd", "()V"}},
        {AdmobManager::HideRectBannerAd, {"com.quorrin.pellavo.AdmobManager", "HideRectBannerAd", "()V"}},
        {AdmobManager::ShowRectBannerAd, {"com.quorrin.pellavo.AdmobManager", "ShowRectBannerAd", "()V"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.method.method);
        // Emptied for each row, so a size of one means this function made exactly one call.
        harness.java.calls.clear();
        c.function();
        ASSERT_EQ(harness.java.calls.size(), 1u);
        EXPECT_EQ(harness.java.calls[0].method, c.method);
    }
    EXPECT_TRUE(harness.links.opened.empty());
}

TEST(AdmobManager, BannerHeightIsTheJavaIntOrZeroWhenItCannotBeAsked) {
    GameHarness harness{GameHarness::Options{.boot = false}};
    harness.java.intResult = 57;
    EXPECT_EQ(AdmobManager::GetBannerHeight(), 57);
    ASSERT_EQ(harness.java.calls.size(), 1u);
    EXPECT_EQ(harness.java.calls[0].method, (JavaMethod{"com.quorrin.pellavo.AdmobManager", "GetBannerHeight", "()I"}));

    harness.java.intResult = -3;  // passed on as the Java side says it
    EXPECT_EQ(AdmobManager::GetBannerHeight(), -3);

    // Back to a result other than 0, so the zeros below can come only from the failed call. Each
    // cause is cleared before the next is set, which tests them one at a time.
    harness.java.intResult = 57;
    harness.java.missingMethods = {"GetBannerHeight"};
    EXPECT_EQ(AdmobManager::GetBannerHeight(), 0);
    harness.java.missingMethods.clear();
    harness.java.missingClasses = {"com.quorrin.pellavo.AdmobManager"};
    EXPECT_EQ(AdmobManager::GetBannerHeight(), 0);
    harness.java.missingClasses.clear();
    harness.java.attached = false;
    EXPECT_EQ(AdmobManager::GetBannerHeight(), 0);
}

// No harness here, since it would bring a connection with it. The first two calls run with no
// connection, the rest with one whose services are empty. The void functions have nothing to
// compare: coming back without a crash is the check.
TEST(AdmobManager, WithoutAConnectionOrAJavaFacilityNothingIsCalled) {
    EXPECT_EQ(AdmobManager::GetBannerHeight(), 0);
    AdmobManager::ShowInterstitialAd();

    eng::Services none;
    const bridge::JavaShellConnection shell(none);
    EXPECT_EQ(AdmobManager::GetBannerHeight(), 0);
    AdmobManager::ShowBannerAd();
    AdmobManager::ShowUInterstitialAd();
}

}  // namespace
