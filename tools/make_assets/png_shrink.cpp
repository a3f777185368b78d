#include "png_shrink.h"

#include "surface.h"

#include <SDL_image.h>

#include <spawn.h>
#include <sys/wait.h>

#include <cstring>
#include <optional>

extern char** environ;

namespace make_assets {

namespace {

namespace fs = std::filesystem;

// The exit status of `argv`, or nullopt when it could not be started.
std::optional<int> runProgram(const std::vector<std::string>& argv) {
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0) return std::nullopt;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return std::nullopt;
    // A program that exec could not find ends with 127 from the child.
    if (WIFEXITED(status) && WEXITSTATUS(status) == 127) return std::nullopt;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// Whether both files decode to the same size, pixel format and pixels.
bool samePixels(const fs::path& a, const fs::path& b) {
    SurfacePtr first(IMG_Load(a.string().c_str()));
    SurfacePtr second(IMG_Load(b.string().c_str()));
    if (!first || !second || first->w != second->w || first->h != second->h ||
        first->format->format != second->format->format)
        return false;
    SurfacePtr x(SDL_ConvertSurfaceFormat(first.get(), SDL_PIXELFORMAT_RGBA32, 0));
    SurfacePtr y(SDL_ConvertSurfaceFormat(second.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!x || !y) return false;
    for (int row = 0; row < x->h; ++row)
        if (std::memcmp(static_cast<const char*>(x->pixels) + row * x->pitch,
                        static_cast<const char*>(y->pixels) + row * y->pitch, static_cast<std::size_t>(x->w) * 4) != 0)
            return false;
    return true;
}

}  // namespace

std::string shrinkPng(const fs::path& file, const std::vector<std::string>& optimizer) {
    if (optimizer.empty()) return "no PNG optimizer given";
    // The optimizer works on a copy beside the file, so a failed run leaves the picture whole.
    const fs::path copy = fs::path(file).replace_extension(".shrinking.png");
    std::error_code error;
    fs::copy_file(file, copy, fs::copy_options::overwrite_existing, error);
    if (error) return "cannot copy for " + optimizer.front() + ": " + error.message();
    auto argv = optimizer;
    argv.push_back(copy.string());
    const auto status = runProgram(argv);
    std::string problem;
    if (!status) problem = "cannot run " + optimizer.front() + " (Debian package: optipng; tools/deps.sh --assets)";
    else if (*status != 0) problem = optimizer.front() + " failed (status " + std::to_string(*status) + ")";
    else if (!samePixels(file, copy)) problem = optimizer.front() + " changed its pixels";
    else if (fs::file_size(copy, error) < fs::file_size(file, error) && !error) {
        fs::rename(copy, file, error);
        if (error) problem = "cannot keep the smaller file: " + error.message();
    }
    fs::remove(copy, error);
    return problem;
}

}  // namespace make_assets
