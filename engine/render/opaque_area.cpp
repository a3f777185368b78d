#include "engine/render/opaque_area.h"

#include <vector>

namespace eng {

// Row by row from the top, each column's run of opaque pixels ending at the row is a bar; the
// largest rectangle under those bars, found with a stack of rising bars, is the largest that
// ends at that row.
Rect largestOpaqueRect(const std::uint8_t* alpha, int width, int height, std::ptrdiff_t pitch, int step) {
    if (!alpha || width <= 0 || height <= 0) return {};
    std::vector<int> bars(static_cast<std::size_t>(width) + 1, 0);  // a zero bar closes each row
    std::vector<int> rising;
    rising.reserve(bars.size());
    long best = 0;
    int bestX = 0, bestTop = 0, bestW = 0, bestH = 0;
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* row = alpha + static_cast<std::ptrdiff_t>(y) * pitch;
        for (int x = 0; x < width; ++x) {
            auto& bar = bars[static_cast<std::size_t>(x)];
            bar = row[static_cast<std::ptrdiff_t>(x) * step] == 255 ? bar + 1 : 0;
        }
        rising.clear();
        for (int x = 0; x <= width; ++x) {
            const int h = bars[static_cast<std::size_t>(x)];
            while (!rising.empty() && bars[static_cast<std::size_t>(rising.back())] >= h) {
                const int barH = bars[static_cast<std::size_t>(rising.back())];
                rising.pop_back();
                const int left = rising.empty() ? 0 : rising.back() + 1;
                const long area = static_cast<long>(barH) * (x - left);
                if (area > best) {
                    best = area;
                    bestX = left;
                    bestW = x - left;
                    bestH = barH;
                    bestTop = y - barH + 1;
                }
            }
            rising.push_back(x);
        }
    }
    if (best == 0) return {};
    // From rows counted from the top to the bottom-left origin.
    return Rect{{static_cast<float>(bestX), static_cast<float>(height - bestTop - bestH)},
                {static_cast<float>(bestW), static_cast<float>(bestH)}};
}

}  // namespace eng
