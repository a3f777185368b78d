#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include "engine/files/file_lock.h"
#include "engine/files/write_error.h"

namespace eng {

// Absent: nothing there yet. Unreadable: a file the system will not let us read.
// NotAFile: a device, FIFO, socket or folder, never opened for reading and never moved.
// TooLarge: a file over kLargestSettingsFile bytes, read no further.
enum class ReadFailure { None, Absent, Unreadable, NotAFile, TooLarge };

// A settings file holds a few hundred bytes; anything over this is not one.
inline constexpr std::size_t kLargestSettingsFile = std::size_t{1} << 20;

// The whole contents of a file, or why there are none.
struct FileContents {
    std::optional<std::string> text;
    ReadFailure failure = ReadFailure::None;  // set when `text` is empty
    std::error_code reason;                   // the system's reason, for the log
    std::string kind;                         // NotAFile: what it is instead ("a FIFO")
};

// The file operations the settings store needs, one call each, so tests can make any of them
// fail. Every call returns an empty error_code on success and never throws.
class SettingsFiles {
public:
    virtual ~SettingsFiles() = default;

    // Where `file` leads once its symbolic links are followed; `file` itself when it is no
    // link. The end of a dangling link is returned too: that is where a save creates the file.
    virtual std::filesystem::path resolve(const std::filesystem::path& file) = 0;
    // The contents of the regular file at `file` (links followed), up to kLargestSettingsFile
    // bytes. Anything else is not opened when it can be told beforehand, and never blocks.
    virtual FileContents read(const std::filesystem::path& file) = 0;
    // Creates `folder` and its parents; nothing to do when it exists.
    [[nodiscard]] virtual std::error_code createFolders(const std::filesystem::path& folder) = 0;
    // Replaces the regular file at `file` (or creates it) with `text` in one step: written to
    // a fresh temporary file beside it, flushed to the disk and renamed over it. Anything at
    // `file` but a regular file is refused, and so is anything planted at the temporary name.
    [[nodiscard]] virtual WriteError replaceWith(const std::filesystem::path& file, std::string_view text) = 0;
    // Renames `from` to `to`, but refuses with std::errc::file_exists when `to` exists.
    [[nodiscard]] virtual std::error_code moveAside(const std::filesystem::path& from,
                                                    const std::filesystem::path& to) = 0;
    // Keeps other programs' saves of `file` out until the lock goes; while it is held no other
    // save is writing, so temporaries that a killed save left are removed. While another
    // program holds it, waits as `wait` says and no longer. Files that no other program
    // shares take no lock: the lock is then empty.
    virtual FileLock lock(const std::filesystem::path& file, WriteError& error, const LockWait& wait);
};

// The device's own file system (POSIX calls).
class DiskSettingsFiles final : public SettingsFiles {
public:
    std::filesystem::path resolve(const std::filesystem::path& file) override;
    FileContents read(const std::filesystem::path& file) override;
    std::error_code createFolders(const std::filesystem::path& folder) override;
    WriteError replaceWith(const std::filesystem::path& file, std::string_view text) override;
    std::error_code moveAside(const std::filesystem::path& from, const std::filesystem::path& to) override;
    // "<file>.lock" beside it.
    FileLock lock(const std::filesystem::path& file, WriteError& error, const LockWait& wait) override;
};

// One shared DiskSettingsFiles; it holds no state.
SettingsFiles& diskSettingsFiles();

}  // namespace eng
