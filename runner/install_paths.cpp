/*
 * Finds folders and files by trying places in a fixed order: the built-in path, then the program's
 * own folder; for settings, XDG_DATA_HOME, then HOME.
 */
#include "runner/install_paths.h"

#include <cstdlib>
#include <string>
#include <system_error>

namespace {

std::filesystem::path besideProgram(const std::filesystem::path& built, const char* name) {
    std::error_code ec;
    if (std::filesystem::is_directory(built, ec)) return built;
    // On Linux this link leads to the running executable, so the working directory plays no part.
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        const auto beside = exe.parent_path() / name;
        if (std::filesystem::is_directory(beside, ec)) return beside;
    }
    // Returned even though it is missing, so a caller can name it in its message, as runDemo does.
    return built;
}

std::optional<std::filesystem::path> absoluteEnv(const char* name) {
    const char* v = std::getenv(name);
    if (!v || !*v) return std::nullopt;
    std::filesystem::path p(v);
    if (!p.is_absolute()) return std::nullopt;  // as the XDG rules say: relative ones are ignored
    return p;
}

}  // namespace

std::filesystem::path defaultAssetsDir() { return besideProgram(PELLAVO_ASSETS_DIR, "assets"); }

std::filesystem::path demoScriptsDir() { return besideProgram(PELLAVO_DEMO_DIR, "demo"); }

std::optional<std::filesystem::path> defaultSettingsFile() {
    if (auto data = absoluteEnv("XDG_DATA_HOME")) return *data / "pellavo" / "settings.xml";
    if (auto home = absoluteEnv("HOME")) return *home / ".local" / "share" / "pellavo" / "settings.xml";
    return std::nullopt;
}
