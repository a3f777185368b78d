package com.quorrin.pellavo;

import pellavo.jvmtest.CallLog;

/** Stands in for the app's main activity. */
public class AppActivity {
    public static void callLoadInterstitialAdFromTarvo() {
        CallLog.record("AppActivity.callLoadInterstitialAdFromTarvo");
    }
}
