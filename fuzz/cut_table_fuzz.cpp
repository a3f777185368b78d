// Any bytes as the asset folder's table of cut pictures. The reader must never crash or
// overflow, and every cut it takes lies inside a full size a picture may have.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/render/picture_cuts.h"
#include "engine/render/picture_size.h"

namespace {

void check(bool ok) {
    if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string problem;
    const auto table = eng::PictureCuts::parse(text, problem);
    if (!table) {
        check(!problem.empty());
        return 0;
    }
    // Each line names at most one picture; a picture named by a refused line is not taken.
    std::size_t lines = 0;
    for (const char c : text) lines += c == '\n';
    check(table->size() + table->refusedLines().size() <= lines);
    for (const std::string& refused : table->refusedLines()) check(refused.starts_with("line "));
    // Every taken cut, looked up by the name at the start of each line, lies inside its picture.
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t end = text.find('\n', at);
        const std::string_view line = text.substr(at, end - at);
        at = end == std::string_view::npos ? text.size() : end + 1;
        const eng::PictureCut* cut = table->find(line.substr(0, line.find('\t')));
        if (!cut) continue;
        const float side = static_cast<float>(eng::kLargestPictureSide);
        check(cut->full.width >= 1 && cut->full.height >= 1 && cut->full.width <= side && cut->full.height <= side);
        check(cut->shown.size.width >= 1 && cut->shown.size.height >= 1);
        check(cut->shown.origin.x >= 0 && cut->shown.origin.y >= 0);
        check(cut->shown.maxX() <= cut->full.width && cut->shown.maxY() <= cut->full.height);
    }
    return 0;
}
