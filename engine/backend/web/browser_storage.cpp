/*
 * Ties a folder to the browser's storage: the constructor mounts it, and a settings change goes
 * through disk_ first and starts a save only if that succeeded. The result a caller gets speaks of
 * the folder alone, since trouble with the browser's side comes out separately through
 * takeFailure().
 */
#include "engine/backend/web/browser_storage.h"

extern "C" {
void web_storage_mount(const char* folder);
int web_storage_loaded();
void web_storage_save();
int web_storage_take_failure(char* buffer, int size);
}

namespace eng::web {

BrowserStorage::BrowserStorage(std::filesystem::path folder) : folder_(std::move(folder)) {
    // Uses folder_, since the parameter has already been moved from.
    web_storage_mount(folder_.c_str());
}

bool BrowserStorage::loaded() const { return web_storage_loaded() != 0; }

void BrowserStorage::save() { web_storage_save(); }

std::optional<std::string> BrowserStorage::takeFailure() {
    char text[512];
    if (!web_storage_take_failure(text, sizeof text)) return std::nullopt;
    return std::string(text);
}

std::error_code BrowserSettingsFiles::saved(std::error_code ec) {
    if (!ec) storage_.save();
    return ec;
}

WriteError BrowserSettingsFiles::replaceWith(const std::filesystem::path& file, std::string_view text) {
    WriteError error = disk_.replaceWith(file, text);
    if (error.ok()) storage_.save();
    return error;
}

std::error_code BrowserSettingsFiles::moveAside(const std::filesystem::path& from, const std::filesystem::path& to) {
    return saved(disk_.moveAside(from, to));
}

}  // namespace eng::web
