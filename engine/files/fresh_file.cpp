/*
 * Creates a file under a name nobody else holds and hands back the open descriptor with the path
 * really used, which may differ from the one asked for. The wanted name is tried first, then up to
 * 99 more with a changing suffix. Only a taken name leads to another try; other failures end the
 * search and go out through the error argument.
 */
#include "engine/files/fresh_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>

namespace eng {
namespace {

// Names this process has not tried before; another process differs by its id.
std::string freshSuffix() {
    static std::atomic<std::uint32_t> counter{0};
    const auto ticks = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    // The 48-bit mask below keeps the low 16 bits of the process id, at bits 32 to 47. The counter
    // enters from bit 16 up.
    const std::uint64_t mixed = (static_cast<std::uint64_t>(::getpid()) << 32) ^ (ticks * 0x9E3779B97F4A7C15ull) ^
                                (static_cast<std::uint64_t>(++counter) << 16);
    char text[24];
    std::snprintf(text, sizeof text, "-%012llx", static_cast<unsigned long long>(mixed & 0xFFFFFFFFFFFFull));
    return text;
}

}  // namespace

std::filesystem::path temporaryNameFor(const std::filesystem::path& target) {
    std::filesystem::path name = target;
    name += ".tmp";
    return name;
}

FreshFile createFreshFile(const std::filesystem::path& wanted, WriteError& error) {
    constexpr int kTries = 100;
    for (int attempt = 0; attempt < kTries; ++attempt) {
        std::filesystem::path candidate = wanted;
        if (attempt > 0) candidate += freshSuffix();
        int fd;
        do {
            fd = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, 0644);
        } while (fd < 0 && errno == EINTR);
        if (fd >= 0) return {FileDescriptor(fd), std::move(candidate)};
        // O_EXCL reports a dangling link as taken too, so it gets a suffix like a real file.
        if (errno == EEXIST) continue;
        // A bare name such as "save.dat" has no parent, so the message names the current folder.
        const std::filesystem::path folder = wanted.has_parent_path() ? wanted.parent_path() : ".";
        error = WriteError("cannot create a file in " + folder.string(), {errno, std::generic_category()});
        return {};
    }
    error = WriteError("cannot create a file beside " + wanted.string() + ": every name tried is taken",
                       std::make_error_code(std::errc::file_exists));
    return {};
}

}  // namespace eng
