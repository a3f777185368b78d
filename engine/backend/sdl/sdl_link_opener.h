#pragma once

#include <string_view>

#include "engine/platform/link_opener.h"

namespace eng::sdl {

// Opens web links in the desktop's browser. Links for a store app ("market://...") have
// nowhere to go on a desktop and are refused.
class SdlLinkOpener final : public LinkOpener {
public:
    bool open(std::string_view url) override;
};

}  // namespace eng::sdl
