#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class Log;

// Finds the app's asset files by name under one folder. A missing file is logged once and
// reported once to `onMissing` (the runner traces it); later look-ups of it stay quiet. An
// unusable one is reported the same way by whoever finds it cannot be used.
class AssetLocator {
public:
    AssetLocator(std::filesystem::path root, Log* log);

    // The full path of `name`, or nothing when the file does not exist.
    std::optional<std::filesystem::path> find(std::string_view name);
    const std::filesystem::path& root() const { return root_; }
    // The names of the files in the folder that start with `prefix`, sorted. The folder is
    // listed once; files added later are not seen here.
    std::vector<std::string> namesStartingWith(std::string_view prefix);
    // Files were added to the folder (a pack arrived): the next listing sees them.
    void filesAdded() { listing_.reset(); }

    // A file that is there but cannot be used (it does not decode, or claims a size no device
    // could hold) counts as missing: reported to `onMissing` once, like a file that is not
    // there. True the first time, so the caller logs its own line just once.
    bool reportUnusable(std::string_view name);

    std::function<void(std::string_view name)> onMissing;

private:
    std::filesystem::path root_;
    Log* log_;
    std::set<std::string, std::less<>> reported_;
    std::optional<std::vector<std::string>> listing_;
};

}  // namespace eng
