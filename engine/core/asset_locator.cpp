/*
 * Resolves asset names to files under root_ and remembers in reported_ which names have been
 * reported. find() and reportUnusable() share that set, so a name reported by one is not reported
 * again by the other. Prefix searches use a separate sorted listing, built on first use and kept
 * until filesAdded() drops it.
 */
#include "engine/core/asset_locator.h"

#include <algorithm>
#include <system_error>

#include "engine/platform/log.h"

namespace eng {

AssetLocator::AssetLocator(std::filesystem::path root, Log* log) : root_(std::move(root)), log_(log) {}

std::optional<std::filesystem::path> AssetLocator::find(std::string_view name) {
    // Asset names are plain file names; anything that climbs out of the folder is refused.
    const std::filesystem::path relative(name);
    bool safe = !name.empty() && relative.is_relative();
    // Even "a/../b" is refused, though it stays inside the folder.
    for (const auto& part : relative)
        if (part == "..") safe = false;
    std::filesystem::path full = root_ / relative;
    std::error_code ec;
    if (safe && std::filesystem::is_regular_file(full, ec)) return full;

    if (!reported_.contains(name)) {
        // Recorded before onMissing runs, so a callback that looks the same name up again does not
        // report it twice.
        reported_.emplace(name);
        if (log_) log_->write(LogPriority::Warn, "engine", "missing asset: " + std::string(name));
        if (onMissing) onMissing(name);
    }
    return std::nullopt;
}

bool AssetLocator::reportUnusable(std::string_view name) {
    if (reported_.contains(name)) return false;
    reported_.emplace(name);
    if (onMissing) onMissing(name);
    return true;
}

}  // namespace eng

namespace eng {

std::vector<std::string> AssetLocator::namesStartingWith(std::string_view prefix) {
    if (!listing_) {
        listing_.emplace();
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator(root_, ec))
            if (entry.is_regular_file(ec)) listing_->push_back(entry.path().filename().string());
        std::sort(listing_->begin(), listing_->end());
    }
    std::vector<std::string> out;
    // Sorting puts names with one prefix side by side: in a1, b1, b2, c1 the prefix "b" starts at
    // b1 and stops at c1.
    for (auto it = std::lower_bound(listing_->begin(), listing_->end(), prefix);
         it != listing_->end() && std::string_view(*it).starts_with(prefix); ++it)
        out.push_back(*it);
    return out;
}

}  // namespace eng
