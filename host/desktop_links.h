#pragma once

#include <optional>
#include <string>
#include <string_view>

// What a link from the game becomes on a desktop: a web address a browser can open. The
// store app's "market://details?id=..." is that app's page on the store's web site; http and
// https go as they are; anything else is refused (with the reason in `why`), never handed to
// the system.
std::optional<std::string> desktopUrl(std::string_view url, std::string& why);
