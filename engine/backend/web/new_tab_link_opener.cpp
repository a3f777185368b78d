#include "engine/backend/web/new_tab_link_opener.h"

#include <string>

extern "C" int web_open_in_new_tab(const char* url);

namespace eng::web {

bool NewTabLinkOpener::open(std::string_view url) {
    if (!url.starts_with("https://") && !url.starts_with("http://")) return false;
    return web_open_in_new_tab(std::string(url).c_str()) != 0;
}

}  // namespace eng::web
