#include "engine/particles/particle_files.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <system_error>

#include "engine/core/asset_locator.h"
#include "engine/core/services.h"
#include "engine/files/regular_file.h"
#include "engine/platform/log.h"

namespace eng {
namespace {

// Larger than any effect file; a bigger one is not read into memory.
constexpr std::uintmax_t kLargestFile = 1 << 20;

struct CachedFile {
    std::filesystem::file_time_type written;
    std::uintmax_t size = 0;
    std::shared_ptr<const ParticleDefinition> definition;  // null: the file is unusable
};

// Keyed by full path, so two asset folders never share an entry. The game makes the same
// few effects again in every scene; this keeps them from being parsed each time.
std::map<std::string, CachedFile, std::less<>>& cache() {
    static std::map<std::string, CachedFile, std::less<>> files;
    return files;
}

void warn(Services& services, std::string_view name, std::string_view what) {
    if (services.log)
        services.log->write(LogPriority::Warn, "engine",
                            "particle file \"" + std::string(name) + "\" " + std::string(what));
}

// An unusable file is shown as missing (once, like a file that is not there) and logged.
void refuse(Services& services, std::string_view name, std::string_view what) {
    if (services.assets) services.assets->reportUnusable(name);
    warn(services, name, what);
}

std::shared_ptr<const ParticleDefinition> read(Services& services, std::string_view name,
                                               const std::filesystem::path& path) {
    std::string problem;
    const auto opened = RegularFile::open(path, kLargestFile, problem);
    const auto bytes = opened ? opened->readAll(problem) : std::nullopt;
    if (!bytes) {
        refuse(services, name, problem + ": it emits nothing");
        return nullptr;
    }
    const std::string_view text(reinterpret_cast<const char*>(bytes->data()), bytes->size());
    ParticleParse parse = parseParticleDefinition(text);
    if (!parse.definition) {
        refuse(services, name, "is unusable (" + parse.problem + "): it emits nothing");
        return nullptr;
    }
    if (!parse.clamped.empty()) {
        std::string keys;
        for (const std::string& key : parse.clamped) keys += (keys.empty() ? "" : ", ") + key;
        warn(services, name, "has values out of range, clamped: " + keys);
    }
    return std::make_shared<const ParticleDefinition>(std::move(*parse.definition));
}

}  // namespace

std::shared_ptr<const ParticleDefinition> loadParticleFile(Services& services, std::string_view name) {
    if (!services.assets) return nullptr;
    const auto path = services.assets->find(name);
    if (!path) return nullptr;

    std::error_code ec;
    const auto written = std::filesystem::last_write_time(*path, ec);
    const auto size = ec ? 0 : std::filesystem::file_size(*path, ec);
    const std::string key = path->string();
    auto& files = cache();
    if (auto it = files.find(key); it != files.end() && !ec && it->second.written == written &&
                                   it->second.size == size)
        return it->second.definition;

    auto definition = read(services, name, *path);
    if (!ec) files.insert_or_assign(key, CachedFile{written, size, definition});
    return definition;
}

}  // namespace eng
