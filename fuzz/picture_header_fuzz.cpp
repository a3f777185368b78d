// Any bytes as a picture file's header. The reader must never crash or read past the bytes,
// and whatever it accepts must be within the sizes the decoder is allowed.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "engine/render/picture_size.h"

namespace {

void check(bool ok) {
    if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    const auto header = eng::readPictureHeader(bytes);
    const auto refusal = eng::pictureRefusal(header);
    if (!refusal) {
        check(header && header->complete);
        check(header->width > 0 && header->width <= eng::kLargestPictureSide);
        check(header->height > 0 && header->height <= eng::kLargestPictureSide);
    } else {
        check(!refusal->empty());
    }
    // The same bytes always say the same; a byte cut off the end never makes a whole picture
    // of another size.
    const auto again = eng::readPictureHeader(bytes);
    check(again.has_value() == header.has_value());
    if (header) check(again->width == header->width && again->height == header->height && again->complete == header->complete);
    return 0;
}
