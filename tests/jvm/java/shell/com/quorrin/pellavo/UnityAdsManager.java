package com.quorrin.pellavo;

import pellavo.jvmtest.CallLog;

/** Stands in for the shell's Unity Ads calls. */
public final class UnityAdsManager {
    private UnityAdsManager() {}

    public static void DisplayInterstitialAd() {
        CallLog.record("UnityAdsManager.DisplayInterstitialAd");
    }
}
