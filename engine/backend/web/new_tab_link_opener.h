#pragma once

#include <string_view>

#include "engine/platform/link_opener.h"

namespace eng::web {

// Opens web links in a new tab of the browser, with no way back to the game's page. Links for a
// store app ("market://...") have nowhere to go in a browser and are refused.
class NewTabLinkOpener final : public LinkOpener {
public:
    bool open(std::string_view url) override;
};

}  // namespace eng::web
