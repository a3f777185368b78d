#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace eng {

enum class ReadFailure { None, Absent, Unreadable };

// The whole contents of a file, or why there are none.
struct FileContents {
    std::optional<std::string> text;
    ReadFailure failure = ReadFailure::None;  // Absent or Unreadable when `text` is empty
    std::error_code reason;                   // the system's reason, for the log
};

// The file operations the settings store needs, one call each, so tests can make any of them
// fail. Every call returns an empty error_code on success and never throws.
class SettingsFiles {
public:
    virtual ~SettingsFiles() = default;

    // Absent when nothing is at `file`; Unreadable for anything else that stops the read.
    virtual FileContents read(const std::filesystem::path& file) = 0;
    // Creates `folder` and its parents; nothing to do when it exists.
    [[nodiscard]] virtual std::error_code createFolders(const std::filesystem::path& folder) = 0;
    // Creates or truncates `file`, writes all of `text` and flushes it to the disk (fsync).
    [[nodiscard]] virtual std::error_code writeSynced(const std::filesystem::path& file,
                                                      std::string_view text) = 0;
    // Renames `from` over `to` in one step: `to` is the old file or the new one, never a mix.
    [[nodiscard]] virtual std::error_code replace(const std::filesystem::path& from,
                                                  const std::filesystem::path& to) = 0;
    // Renames `from` to `to`, but refuses with std::errc::file_exists when `to` exists.
    [[nodiscard]] virtual std::error_code moveAside(const std::filesystem::path& from,
                                                    const std::filesystem::path& to) = 0;
    [[nodiscard]] virtual std::error_code remove(const std::filesystem::path& file) = 0;
};

// The device's own file system (POSIX calls).
class DiskSettingsFiles final : public SettingsFiles {
public:
    FileContents read(const std::filesystem::path& file) override;
    std::error_code createFolders(const std::filesystem::path& folder) override;
    std::error_code writeSynced(const std::filesystem::path& file, std::string_view text) override;
    std::error_code replace(const std::filesystem::path& from, const std::filesystem::path& to) override;
    std::error_code moveAside(const std::filesystem::path& from, const std::filesystem::path& to) override;
    std::error_code remove(const std::filesystem::path& file) override;
};

// One shared DiskSettingsFiles; it holds no state.
SettingsFiles& diskSettingsFiles();

}  // namespace eng
