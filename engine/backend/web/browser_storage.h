#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "engine/settings/settings_files.h"

namespace eng::web {

// A folder of the file system that the browser keeps between visits (IndexedDB, through
// emscripten's IDBFS). Reading and writing the browser's side takes time and happens in the
// background; meanwhile and whatever becomes of it, the folder works as an ordinary one held in
// memory, so a full or refused storage only means nothing survives the page.
class BrowserStorage {
public:
    // Mounts `folder` and starts reading what the browser kept in it. One per page.
    explicit BrowserStorage(std::filesystem::path folder);
    BrowserStorage(const BrowserStorage&) = delete;
    BrowserStorage& operator=(const BrowserStorage&) = delete;

    const std::filesystem::path& folder() const { return folder_; }
    // The read is over: what the browser kept is in the folder, or it could not be read.
    bool loaded() const;
    // Starts writing the folder back to the browser; a newer save waits for the one running.
    // A save that fails ends there, and the next one tries afresh.
    void save();
    // What went wrong with the browser's storage (a failed read or save, an entry it had to
    // mend or drop), one thing a call, oldest first; nothing once all are told.
    std::optional<std::string> takeFailure();

private:
    std::filesystem::path folder_;
};

// Settings files that are also kept in the browser: every change that reaches the folder is
// then saved into its storage.
class BrowserSettingsFiles final : public SettingsFiles {
public:
    explicit BrowserSettingsFiles(BrowserStorage& storage) : storage_(storage) {}

    std::filesystem::path resolve(const std::filesystem::path& file) override { return disk_.resolve(file); }
    FileContents read(const std::filesystem::path& file) override { return disk_.read(file); }
    std::error_code createFolders(const std::filesystem::path& folder) override { return disk_.createFolders(folder); }
    WriteError replaceWith(const std::filesystem::path& file, std::string_view text) override;
    std::error_code moveAside(const std::filesystem::path& from, const std::filesystem::path& to) override;

private:
    std::error_code saved(std::error_code ec);

    BrowserStorage& storage_;
    DiskSettingsFiles disk_;
};

}  // namespace eng::web
