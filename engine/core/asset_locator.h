#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace eng {

class Log;

// Finds the app's asset files by name under one folder. A missing file is logged once and
// reported once to `onMissing` (the runner traces it); later look-ups of it stay quiet.
class AssetLocator {
public:
    AssetLocator(std::filesystem::path root, Log* log);

    // The full path of `name`, or nothing when the file does not exist.
    std::optional<std::filesystem::path> find(std::string_view name);
    const std::filesystem::path& root() const { return root_; }

    std::function<void(std::string_view name)> onMissing;

private:
    std::filesystem::path root_;
    Log* log_;
    std::set<std::string, std::less<>> reported_;
};

}  // namespace eng
