package com.quorrin.pellavo;

import pellavo.jvmtest.CallLog;

/**
 * An older shell's AdMob calls: banners only, no interstitial, and a banner height of the
 * wrong type. There is no UnityAdsManager in this shell.
 */
public final class AdmobManager {
    private AdmobManager() {}

    public static void ShowBannerAd() {
        CallLog.record("AdmobManager.ShowBannerAd");
    }

    public static void HideBannerAd() {
        CallLog.record("AdmobManager.HideBannerAd");
    }

    public static long GetBannerHeight() {
        CallLog.record("AdmobManager.GetBannerHeight (long)");
        return 57L;
    }
}
