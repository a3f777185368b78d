#pragma once

// The app's advertising calls. Each function calls one static method of the Java shell's
// advertising classes (AdmobManager, UnityAdsManager); when the class or method is missing,
// or no Java VM is there, nothing is called. Exported from the library for the Java side.
class __attribute__((visibility("default"))) AdmobManager {
public:
    AdmobManager() = delete;

    static void ShowUInterstitialAd();
    static void ShowInterstitialAd();
    static void ShowRewardedVideo();
    static void ShowRewardedInterstitial();
    // The banner's height as the Java side reports it; 0 when it cannot be asked.
    static int GetBannerHeight();
    static void HideBannerAd();
    static void ShowBannerAd();
    static void HideRectBannerAd();
    static void ShowRectBannerAd();
};
