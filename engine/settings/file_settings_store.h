#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "engine/platform/log.h"
#include "engine/settings/settings_files.h"
#include "engine/settings/settings_store.h"

namespace eng {

// Settings kept in one XML file, rewritten on every change:
//   <settings><int key="character" value="3"/><int key="highestLevel" value="7"/></settings>
// Keys are case-sensitive strings of any characters but NUL; values are ints.
//
// A missing file is an empty store. A corrupt one is logged, renamed to "<name>.corrupt-N" (the
// first free N) and the store starts empty. An unreadable one is logged, left in place and the
// store starts empty; the first save renames it to "<name>.unreadable-N" before writing, so an
// unreadable file is never overwritten, and while it cannot be moved nothing is saved.
// A failed save is logged and keeps the old file whole; the value still changes in memory.
//
// Several games may share the file, and a grown-up may edit it while one runs: a save takes
// the files' lock, reads the file as it is then, puts in only the keys this store changed
// since it last read or saved them, and writes the result in one step. The store then holds
// what it wrote, other games' keys included. A file that a save finds broken or too large is
// moved aside as at launch, and the save writes what the store last held.
//
// Saves run on the drawing thread, so a save waits kLockWait at most for the lock: when another
// program holds it longer, the change stays in memory, one warning says so, and the next save
// takes it along; the last try is when the store goes. A stop request ends any wait at once.
//
// The file is outside input. Only a regular file is read, moved aside or replaced: a device,
// FIFO, socket or folder at the path is logged once and left alone, and the store lives in
// memory only. A file over kLargestSettingsFile bytes is not read; it is kept, moved to
// "<name>.too-large-N" before the first save. A symbolic link is followed: its target is read
// and replaced, and the link stays.
class FileSettingsStore final : public SettingsStore {
public:
    // Another game's save takes a few milliseconds; a lock held longer than this is not waited for.
    static constexpr std::chrono::milliseconds kLockWait{100};

    // Loads `file` now. `log` may be null; `files` must outlive the store. `stopRequested`,
    // when given, is asked while a save waits for the lock: true ends the wait.
    FileSettingsStore(std::filesystem::path file, Log* log, SettingsFiles& files = diskSettingsFiles(),
                      std::function<bool()> stopRequested = {});
    // Saves what still waits for the lock, once more.
    ~FileSettingsStore() override;
    FileSettingsStore(const FileSettingsStore&) = delete;
    FileSettingsStore& operator=(const FileSettingsStore&) = delete;

    int getInt(std::string_view key) const override;
    void setInt(std::string_view key, int value) override;

    const std::filesystem::path& file() const { return file_; }
    // The file actually read and written: `file()` with its links followed.
    const std::filesystem::path& target() const { return target_; }

private:
    void load();
    // Renames the file at `target_` to the first free "<name>.<kind>-N"; logs when it cannot.
    std::optional<std::filesystem::path> setAside(const std::string& kind);
    using Values = std::map<std::string, int, std::less<>>;
    // Writes the file on disk with this store's changes; false when nothing was written.
    bool save();
    // What is on disk now: nothing when the file is gone (a grown-up removed it); what this
    // store last held when the file cannot be used, which is moved aside first; no value at
    // all when nothing may be saved.
    std::optional<Values> readBeforeSaving();
    // Moves a file that cannot be used aside; false while it cannot be moved.
    bool moveAsideBeforeSaving(const std::string& kind, const std::string& what);
    void log(LogPriority priority, const std::string& text) const;

    std::filesystem::path file_;
    std::filesystem::path target_;
    Log* log_;
    SettingsFiles& files_;
    std::function<bool()> stopRequested_;
    Values values_;
    // Keys set since the last read or save, which the next save writes.
    std::set<std::string, std::less<>> changed_;
    // Set while a file we could not use is still at `file_` and must be moved before a save.
    std::optional<std::string> keepAside_;
    // Set when what is at the path is no file: nothing is ever written there.
    bool refused_ = false;
    bool warnedUnlocked_ = false;  // the lock could not be had: said once
    // Another program held the lock past kLockWait: `changed_` waits for a save that gets it.
    bool waitingForLock_ = false;
};

}  // namespace eng
