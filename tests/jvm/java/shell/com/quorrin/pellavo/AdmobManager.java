package com.quorrin.pellavo;

import pellavo.jvmtest.CallLog;

/** Stands in for the shell's AdMob calls: each records that it ran. */
public final class AdmobManager {
    public static final int BANNER_HEIGHT = 57;

    private AdmobManager() {}

    public static void ShowInterstitialAd() {
        CallLog.record("AdmobManager.ShowInterstitialAd");
    }

    public static void ShowRewardedVideo() {
        CallLog.record("AdmobManager.ShowRewardedVideo");
    }

    public static void ShowRewardedInterstitial() {
        CallLog.record("AdmobManager.ShowRewardedInterstitial");
    }

    public static void HideBannerAd() {
        CallLog.record("AdmobManager.HideBannerAd");
    }

    public static void ShowBannerAd() {
        CallLog.record("AdmobManager.ShowBannerAd");
    }

    public static void HideRectBannerAd() {
        CallLog.record("AdmobManager.HideRectBannerAd");
    }

    public static void ShowRectBannerAd() {
        CallLog.record("AdmobManager.ShowRectBannerAd");
    }

    public static int GetBannerHeight() {
        CallLog.record("AdmobManager.GetBannerHeight");
        return BANNER_HEIGHT;
    }
}
