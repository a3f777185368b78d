#pragma once

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include <gtest/gtest.h>

#include "tests/harness/temp_folder.h"

#include "engine/files/replacing_file.h"
#include "engine/platform/log.h"
#include "engine/settings/settings_files.h"

namespace eng::settings_test {

using ::TempFolder;

inline void writeFile(const std::filesystem::path& file, std::string_view text) {
    std::ofstream out(file, std::ios::binary);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

inline std::string readFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The names in `folder`, sorted.
inline std::vector<std::string> namesIn(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

// The warnings and errors in `log` that contain every one of `words`.
inline std::vector<std::string> problemsMentioning(const RecordingLog& log, std::vector<std::string> words) {
    std::vector<std::string> found;
    for (const auto& entry : log.entries) {
        if (entry.priority < LogPriority::Warn) continue;
        const auto mentions = [&](const std::string& word) { return entry.text.find(word) != std::string::npos; };
        if (std::all_of(words.begin(), words.end(), mentions)) found.push_back(entry.text);
    }
    return found;
}

// Every line of `log`, for a failure message.
inline std::string everything(const RecordingLog& log) {
    std::string lines;
    for (const auto& entry : log.entries)
        lines += std::string(toString(entry.priority)) + "/" + entry.tag + ": " + entry.text + "\n";
    return lines;
}

inline std::vector<std::string> problems(const RecordingLog& log) { return problemsMentioning(log, {}); }

// The real disk, with any one operation made to fail on demand. A failing write first puts
// half of the text in the file, as a full disk does.
class FaultySettingsFiles final : public SettingsFiles {
public:
    std::filesystem::path resolve(const std::filesystem::path& file) override { return disk.resolve(file); }
    FileContents read(const std::filesystem::path& file) override {
        if (unreadable) return {.text = std::nullopt, .failure = ReadFailure::Unreadable,
                                .reason = std::make_error_code(std::errc::permission_denied)};
        return disk.read(file);
    }
    std::error_code createFolders(const std::filesystem::path& folder) override {
        return failFolders ? failFolders : disk.createFolders(folder);
    }
    // A failing write stops halfway through the temporary file, which is then given up.
    WriteError replaceWith(const std::filesystem::path& file, std::string_view text) override {
        if (!failWrite && !failReplace) return disk.replaceWith(file, text);
        ReplacingFile out(file);
        out.write(text.substr(0, failWrite ? text.size() / 2 : text.size()));
        return WriteError(failWrite ? "cannot write the temporary file" : "cannot rename it over the file",
                          failWrite ? failWrite : failReplace);
    }
    std::error_code moveAside(const std::filesystem::path& from, const std::filesystem::path& to) override {
        return failMoveAside ? failMoveAside : disk.moveAside(from, to);
    }
    FileLock lock(const std::filesystem::path& file, WriteError& error, const LockWait& wait) override {
        return disk.lock(file, error, wait);
    }

    bool unreadable = false;
    std::error_code failFolders, failWrite, failReplace, failMoveAside;

private:
    DiskSettingsFiles disk;
};

}  // namespace eng::settings_test
