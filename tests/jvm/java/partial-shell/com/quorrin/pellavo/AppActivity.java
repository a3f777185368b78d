package com.quorrin.pellavo;

import pellavo.jvmtest.CallLog;

/** An older shell's activity: the preload is an instance method, not a static one. */
public class AppActivity {
    public void callLoadInterstitialAdFromTarvo() {
        CallLog.record("AppActivity.callLoadInterstitialAdFromTarvo (instance)");
    }
}
