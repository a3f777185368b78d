#include "engine/backend/sdl/mp3_check.h"

#ifdef PELLAVO_MPG123

#include <mpg123.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <memory>
#include <string_view>
#include <system_error>

namespace eng::sdl {
namespace {

// Files the mixer knows by their first bytes as something other than MP3.
bool otherFormat(const std::filesystem::path& file) {
    std::array<char, 4> head{};
    std::ifstream in(file, std::ios::binary);
    in.read(head.data(), head.size());
    const std::string_view magic(head.data(), static_cast<std::size_t>(in.gcount()));
    return magic == "RIFF" || magic == "FORM" || magic == "OggS" || magic == "fLaC";
}

using Handle = std::unique_ptr<mpg123_handle, void (*)(mpg123_handle*)>;

// The room left after the last whole frame for a tag (ID3v1's is 128 bytes).
constexpr std::uintmax_t kRoomForATag = 128;

}  // namespace

std::optional<std::string> mp3Damage(const std::filesystem::path& file) {
    if (otherFormat(file)) return std::nullopt;
    static const bool ready = mpg123_init() == MPG123_OK;  // a no-op from libmpg123 1.27 on
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    if (!ready || ec) return std::nullopt;
    int error = MPG123_OK;
    const Handle mh(mpg123_new(nullptr, &error), mpg123_delete);
    if (!mh) return std::nullopt;
    // Quietly, without decoding, frame after frame for as long as each stands where the one
    // before says the next one starts: damage is where that walk stops short of the end.
    mpg123_param(mh.get(), MPG123_ADD_FLAGS, MPG123_QUIET | MPG123_NO_RESYNC | MPG123_NO_FRANKENSTEIN, 0);
    if (mpg123_open(mh.get(), file.c_str()) != MPG123_OK) return "cannot be opened as MP3";
    long frames = 0;
    std::uintmax_t reached = 0, lastFrame = 0;
    int r = MPG123_OK;
    while ((r = mpg123_framebyframe_next(mh.get())) == MPG123_OK || r == MPG123_NEW_FORMAT) {
        ++frames;
        mpg123_frameinfo info{};
        mpg123_info(mh.get(), &info);
        lastFrame = static_cast<std::uintmax_t>(std::max(info.framesize, 0));
        reached = static_cast<std::uintmax_t>(std::max<off_t>(mpg123_framepos(mh.get()), 0)) + lastFrame;
    }
    mpg123_close(mh.get());
    if (frames == 0) return "holds no MP3 sound";
    // A file cut short ends in part of a frame, which the decoder lets go by.
    if (size > reached + lastFrame + kRoomForATag)
        return "is damaged after " + std::to_string(frames) + " sound frames, at byte " + std::to_string(reached);
    return std::nullopt;
}

}  // namespace eng::sdl

#else

namespace eng::sdl {

std::optional<std::string> mp3Damage(const std::filesystem::path&) { return std::nullopt; }

}  // namespace eng::sdl

#endif
