/*
 * Forwards advertising requests to static methods of the Java shell, found by class name, method
 * name and signature. Requests without a result share one helper, while the banner height has its
 * own path because it returns a number.
 */
#include "bridge/admob_manager.h"

#include <string>
#include <string_view>

#include "bridge/app_identity.h"
#include "bridge/java_shell_connection.h"
#include "engine/platform/java_calls.h"

namespace {

void callVoid(std::string_view javaClass, std::string_view method) {
    // The names are plain strings, so renaming a Java method breaks the call without a compile
    // error.
    if (eng::JavaCalls* java = bridge::javaCalls())
        java->callStaticVoid({std::string(javaClass), std::string(method), "()V"});
}

void callAdmob(std::string_view method) { callVoid(bridge::kAdmobManagerClass, method); }

}  // namespace

// The one request sent to the Unity class, under a different method name.
void AdmobManager::ShowUInterstitialAd() { callVoid(bridge::kUnityAdsManagerClass, "DisplayInterstitialAd"); }
void AdmobManager::ShowInterstitialAd() { callAdmob("ShowInterstitialAd"); }
void AdmobManager::ShowRewardedVideo() { callAdmob("ShowRewardedVideo"); }
void AdmobManager::ShowRewardedInterstitial() { callAdmob("ShowRewardedInterstitial"); }
void AdmobManager::HideBannerAd() { callAdmob("HideBannerAd"); }
void AdmobManager::ShowBannerAd() { callAdmob("ShowBannerAd"); }
void AdmobManager::HideRectBannerAd() { callAdmob("HideRectBannerAd"); }
void AdmobManager::ShowRectBannerAd() { callAdmob("ShowRectBannerAd"); }

int AdmobManager::GetBannerHeight() {
    eng::JavaCalls* java = bridge::javaCalls();
    if (!java) return 0;
    // A call that yields no value reads as height 0.
    return java->callStaticInt({std::string(bridge::kAdmobManagerClass), "GetBannerHeight", "()I"}).value_or(0);
}
