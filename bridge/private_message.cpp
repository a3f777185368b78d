#include "bridge/private_message.h"

#include <string>
#include <string_view>

#include "bridge/admob_manager.h"
#include "bridge/app_identity.h"
#include "bridge/java_shell_connection.h"
#include "engine/platform/java_calls.h"
#include "engine/platform/link_opener.h"

namespace {

// Whether the platform opened it does not matter to the game.
void openLink(const std::string& url) {
    if (eng::LinkOpener* links = bridge::linkOpener()) links->open(url);
}

// The store app's page of this game.
void openStorePage() { openLink("market://details?id=" + bridge::packageId); }

// The maker's page on the store's web site.
void openMakerPage() {
    openLink("https://" + std::string(bridge::kStoreWebHost) + "/store/apps/developer?id=" + bridge::developerId);
}

// Asks the shell to load an interstitial ahead of the moment it is shown.
void preloadInterstitial() {
    if (eng::JavaCalls* java = bridge::javaCalls())
        java->callStaticVoid({std::string(bridge::kMainActivityClass), "callLoadInterstitialAdFromTarvo", "()V"});
}

struct Command {
    std::string_view word;
    void (*action)();  // null: the word is known and does nothing
};

// Looked through in this order; the first exact match acts.
constexpr Command kCommands[] = {
    {"rateUs", openStorePage},
    {"moreGames", openMakerPage},
    {"promo", nullptr},
    {"cacheSlot1", preloadInterstitial},
    {"showSlot1", AdmobManager::ShowInterstitialAd},
    {"cacheSlot2", nullptr},
    {"showSlot2", nullptr},
    {"showSlotB", AdmobManager::ShowBannerAd},
    {"hideSlotB", AdmobManager::HideBannerAd},
};

}  // namespace

extern "C" __attribute__((visibility("default"))) void privateMessage(std::string command) {
    bridge::heardCommand(command);
    for (const Command& c : kCommands) {
        if (c.word != command) continue;
        if (c.action) c.action();
        return;
    }
}
