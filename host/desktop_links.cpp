/*
 * Turns a game's link into a web address or a refusal, trying the store form first, then the web
 * schemes. `why` is written only on a refusal, so it means something only when no address comes
 * back.
 */
#include "host/desktop_links.h"

#include <algorithm>

#include "bridge/app_identity.h"

namespace {

constexpr std::string_view kStoreDetails = "market://details?id=";

// An app id is letters, digits, dots and underscores: nothing that could change the address.
bool isAppId(std::string_view id) {
    return !id.empty() && std::all_of(id.begin(), id.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '_';
    });
}

// Printable ASCII without spaces: a browser gets exactly the address the game meant.
bool plainAddress(std::string_view url) {
    // Bytes from 0x80 up fail whether char is signed (negative, so below the space) or unsigned.
    // An empty string passes, so the caller checks the length itself.
    return std::all_of(url.begin(), url.end(), [](char c) { return c > ' ' && c < 0x7f; });
}

}  // namespace

std::optional<std::string> desktopUrl(std::string_view url, std::string& why) {
    if (url.empty()) {
        why = "an empty link";
        return std::nullopt;
    }
    if (url.starts_with(kStoreDetails)) {
        const std::string_view id = url.substr(kStoreDetails.size());
        if (!isAppId(id)) {
            why = "a store link without a plain app id";
            return std::nullopt;
        }
        return "https://" + std::string(bridge::kStoreWebHost) + "/store/apps/details?id=" + std::string(id);
    }
    for (std::string_view scheme : {std::string_view("https://"), std::string_view("http://")}) {
        if (!url.starts_with(scheme)) continue;
        if (url.size() == scheme.size() || !plainAddress(url)) {
            why = "a web link that is not a plain address";
            return std::nullopt;
        }
        return std::string(url);
    }
    // "tel:5" gives "a 'tel:' link, which only a phone opens"; "hello" has no colon and gives "a
    // link without a scheme".
    const auto colon = url.find(':');
    why = colon == std::string_view::npos ? "a link without a scheme"
                                          : "a '" + std::string(url.substr(0, colon)) + ":' link, which only a phone opens";
    return std::nullopt;
}
