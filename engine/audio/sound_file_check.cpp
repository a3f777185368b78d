#include "engine/audio/sound_file_check.h"

#include <array>
#include <cstring>
#include <fstream>

namespace eng {

bool looksLikeSound(const std::filesystem::path& file) {
    std::array<unsigned char, 12> head{};
    std::ifstream in(file, std::ios::binary);
    in.read(reinterpret_cast<char*>(head.data()), static_cast<std::streamsize>(head.size()));
    const auto got = static_cast<std::size_t>(in.gcount());
    const auto startsWith = [&](const char* magic, std::size_t at = 0) {
        const std::size_t n = std::strlen(magic);
        return got >= at + n && std::memcmp(head.data() + at, magic, n) == 0;
    };
    if (startsWith("ID3") || startsWith("OggS") || (startsWith("RIFF") && startsWith("WAVE", 8))) return true;
    // A bare MPEG audio frame: eleven set bits of frame sync, then a version and layer that exist.
    if (got >= 2 && head[0] == 0xFF && (head[1] & 0xE0) == 0xE0) {
        const unsigned version = (head[1] >> 3) & 3, layer = (head[1] >> 1) & 3;
        return version != 1 && layer != 0;
    }
    return false;
}

}  // namespace eng
