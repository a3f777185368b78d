// Any bytes as a settings file. The store must never crash, must keep a file it refuses byte
// for byte, and what it writes must read back: every value it loaded, and the one it set.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>

#include "engine/settings/file_settings_store.h"

namespace {

// A file system in memory: fast, and nothing touches the disk.
class MemoryFiles final : public eng::SettingsFiles {
public:
    std::map<std::string, std::string> files;

    std::filesystem::path resolve(const std::filesystem::path& file) override { return file; }
    eng::FileContents read(const std::filesystem::path& file) override {
        const auto it = files.find(file.string());
        if (it == files.end())
            return {.text = std::nullopt, .failure = eng::ReadFailure::Absent,
                    .reason = std::make_error_code(std::errc::no_such_file_or_directory), .kind = {}};
        if (it->second.size() > eng::kLargestSettingsFile)
            return {.text = std::nullopt, .failure = eng::ReadFailure::TooLarge,
                    .reason = std::make_error_code(std::errc::file_too_large), .kind = {}};
        return {.text = it->second, .failure = eng::ReadFailure::None, .reason = {}, .kind = {}};
    }
    std::error_code createFolders(const std::filesystem::path&) override { return {}; }
    eng::WriteError replaceWith(const std::filesystem::path& file, std::string_view text) override {
        files[file.string()] = std::string(text);
        return {};
    }
    std::error_code moveAside(const std::filesystem::path& from, const std::filesystem::path& to) override {
        if (files.count(to.string())) return std::make_error_code(std::errc::file_exists);
        const auto it = files.find(from.string());
        if (it == files.end()) return std::make_error_code(std::errc::no_such_file_or_directory);
        files[to.string()] = it->second;
        files.erase(from.string());
        return {};
    }
};

void check(bool ok) {
    if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    MemoryFiles disk;
    disk.files["settings.xml"] = bytes;
    eng::RecordingLog log;
    eng::FileSettingsStore store("settings.xml", &log, disk);

    // Whatever it makes of the file, a key of the file's own keeps its value through a save.
    const bool loaded = disk.files.count("settings.xml.corrupt-1") == 0;
    const int before = store.getInt("character");
    store.setInt("fuzz", 12345);

    check(store.getInt("fuzz") == 12345);
    if (!loaded) check(disk.files["settings.xml.corrupt-1"] == bytes);  // refused: kept intact
    if (size > eng::kLargestSettingsFile) check(disk.files["settings.xml.too-large-1"] == bytes);
    eng::FileSettingsStore reloaded("settings.xml", &log, disk);
    check(reloaded.getInt("fuzz") == 12345);
    check(reloaded.getInt("character") == before);
    check(disk.files.count("settings.xml.tmp") == 0);
    // What the store wrote is a whole settings file: reading it set nothing aside.
    check(disk.files.count(loaded ? "settings.xml.corrupt-1" : "settings.xml.corrupt-2") == 0);
    return 0;
}
