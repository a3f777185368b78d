#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace eng {

// Asks the platform to open a link (the store app, a browser).
class LinkOpener {
public:
    virtual ~LinkOpener() = default;
    // Returns whether the platform accepted the link; callers may ignore it.
    virtual bool open(std::string_view url) = 0;
};

class RecordingLinkOpener final : public LinkOpener {
public:
    bool open(std::string_view url) override {
        opened.emplace_back(url);
        return true;
    }
    std::vector<std::string> opened;
};

}  // namespace eng
