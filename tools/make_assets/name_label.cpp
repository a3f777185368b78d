/*
 * Fits a text into a box and pastes it on a canvas as white letters over a dark rim. write asks
 * bestLayout for a size and line breaks, bestLayout tries its candidates through fittingSize, and
 * renderLine then draws the chosen lines. Size 0 means that nothing fits or a font failed. Opened
 * fonts stay in fonts_ for measuring and drawing alike, so SDL_ttf has to be running from the
 * first write until the writer is destroyed.
 */
#include "name_label.h"

namespace make_assets {

namespace {

constexpr int kSmallestReadable = 9;

// Takes over the surface and passes a null on, so callers test only the result. The fixed format
// gives turnedCopy its four bytes per pixel.
SurfacePtr toRgba(SDL_Surface* rendered) {
    if (!rendered) return nullptr;
    SurfacePtr owned(rendered);
    return SurfacePtr(SDL_ConvertSurfaceFormat(owned.get(), SDL_PIXELFORMAT_RGBA32, 0));
}

// A quarter turn anticlockwise: text then reads from bottom to top.
SurfacePtr turnedCopy(const SDL_Surface& source) {
    SurfacePtr out(SDL_CreateRGBSurfaceWithFormat(0, source.h, source.w, 32, SDL_PIXELFORMAT_RGBA32));
    if (!out) return nullptr;
    for (int y = 0; y < source.h; ++y)
        for (int x = 0; x < source.w; ++x) {
            // The pixel at x, y goes to row w - 1 - x, column y: in a source 10 wide, the left end
            // x = 0 lands in the bottom row 9. Rows are stepped by pitch because they may be
            // padded.
            const auto* from = static_cast<const std::uint8_t*>(source.pixels) + y * source.pitch + x * 4;
            auto* to = static_cast<std::uint8_t*>(out->pixels) + (source.w - 1 - x) * out->pitch + y * 4;
            std::copy(from, from + 4, to);
        }
    return out;
}

// Glyph boxes carry leading; stacked lines overlap by it.
constexpr float kLineStep = 0.8f;

}  // namespace

LabelWriter::LabelWriter(std::filesystem::path fontFile) : fontFile_(std::move(fontFile)) {}

LabelWriter::~LabelWriter() {
    for (auto& [key, font] : fonts_)
        if (font) TTF_CloseFont(font);
}

TTF_Font* LabelWriter::font(int size, int outline) {
    // The outline is a setting of the TTF_Font itself, so each pair of size and outline needs its
    // own. A failed open stays in the map as null and is not tried again.
    auto [it, added] = fonts_.try_emplace({size, outline}, nullptr);
    if (added) {
        it->second = TTF_OpenFont(fontFile_.string().c_str(), size);
        if (it->second) TTF_SetFontOutline(it->second, outline);
    }
    return it->second;
}

int LabelWriter::fittingSize(const std::vector<std::string>& lines, float width, float height, int maxSize) {
    for (int size = maxSize; size >= kSmallestReadable; --size) {
        // Measured with the rim, which reaches further out than the letters.
        TTF_Font* rim = font(size, rimFor(size));
        if (!rim) return 0;
        int widest = 0, lineHeight = 0;
        for (const auto& line : lines) {
            int w = 0, h = 0;
            if (TTF_SizeUTF8(rim, line.c_str(), &w, &h) != 0) return 0;
            widest = std::max(widest, w);
            lineHeight = std::max(lineHeight, h);
        }
        // Two lines of height 30 count as 30 * 0.8 * 2 = 48.
        if (widest <= width && lineHeight * kLineStep * static_cast<float>(lines.size()) <= height) return size;
    }
    return 0;
}

LabelWriter::Layout LabelWriter::bestLayout(std::string_view text, Box box, int maxSize) {
    const std::string whole(text);
    // Break points: after '_' or ' ', before '.'.
    std::vector<std::size_t> breaks;
    // "milk_cup.png" can break at 5 and 8, giving "milk_", "cup" and ".png" when both are used.
    // The bounds keep a break from leaving an empty first piece or a last piece of one character.
    for (std::size_t i = 1; i + 1 < whole.size(); ++i)
        if (whole[i - 1] == '_' || whole[i - 1] == ' ' || whole[i] == '.') breaks.push_back(i);
    auto piece = [&](std::size_t from, std::size_t to) {
        std::string s = whole.substr(from, to - from);
        while (!s.empty() && s.back() == ' ') s.pop_back();
        return s;
    };
    Layout best{fittingSize({whole}, box.width, box.height, maxSize), false, {whole}};
    // A name reads best on one line: a break must buy a quarter more size per extra line.
    auto score = [](const Layout& l) { return l.size / (1.0f + 0.25f * static_cast<float>(l.lines.size() - 1)); };
    auto consider = [&](std::vector<std::string> lines) {
        // Braces evaluate from left to right, so the lines are measured before they are moved
        // away.
        Layout candidate{fittingSize(lines, box.width, box.height, maxSize), false, std::move(lines)};
        // One line at size 20 is beaten only by two lines above 25 or three above 30.
        if (candidate.size > 0 && (best.size == 0 || score(candidate) > score(best))) best = std::move(candidate);
    };
    for (std::size_t a = 0; a < breaks.size(); ++a) {
        consider({piece(0, breaks[a]), piece(breaks[a], whole.size())});
        for (std::size_t b = a + 1; b < breaks.size(); ++b)
            consider({piece(0, breaks[a]), piece(breaks[a], breaks[b]), piece(breaks[b], whole.size())});
    }
    // The last resort swaps width and height. A box 40 wide is tried this way from a height above
    // 72, and the size may still come out as 0.
    if (best.size == 0 && box.height > box.width * 1.8f)
        best = {fittingSize({whole}, box.height, box.width, maxSize), true, {whole}};
    return best;
}

SurfacePtr LabelWriter::renderLine(const std::string& line, int size, bool turned) {
    const int rimWidth = rimFor(size);
    auto rim = toRgba(TTF_RenderUTF8_Blended(font(size, rimWidth), line.c_str(), SDL_Color{25, 25, 30, 255}));
    auto letters = toRgba(TTF_RenderUTF8_Blended(font(size, 0), line.c_str(), SDL_Color{255, 255, 255, 255}));
    if (!rim || !letters) return nullptr;
    // The rim is the same text drawn `rimWidth` bolder all round; the letters go on top of it.
    SDL_SetSurfaceBlendMode(letters.get(), SDL_BLENDMODE_BLEND);
    // The outlined text is larger by `rimWidth` on each side, so this offset centres the letters
    // in it.
    SDL_Rect at{rimWidth, rimWidth, letters->w, letters->h};
    if (SDL_BlitSurface(letters.get(), nullptr, rim.get(), &at) != 0) return nullptr;
    return turned ? turnedCopy(*rim) : std::move(rim);
}

bool LabelWriter::write(Canvas& canvas, std::string_view text, Box box, int maxSize) {
    const Layout layout = bestLayout(text, box, maxSize);
    if (layout.size == 0) return false;
    // All lines are rendered before the first paste, so a failure leaves the canvas as it was.
    std::vector<SurfacePtr> lines;
    for (const auto& line : layout.lines) {
        lines.push_back(renderLine(line, layout.size, layout.turned));
        if (!lines.back()) return false;
    }
    if (layout.turned) {
        const SDL_Surface& only = *lines.front();
        canvas.paste(only, static_cast<int>(box.centreX() - only.w / 2.0f),
                     static_cast<int>(box.centreY() - only.h / 2.0f));
        return true;
    }
    const float step = static_cast<float>(lines.front()->h) * kLineStep;
    // Centres the whole stack, whose last line keeps its full height. With height 30 and step 24,
    // two lines take 54 pixels and start 24 + 3 = 27 above the centre.
    float y = box.centreY() - step * static_cast<float>(lines.size()) / 2 - (lines.front()->h - step) / 2;
    for (const auto& line : lines) {
        canvas.paste(*line, static_cast<int>(box.centreX() - line->w / 2.0f), static_cast<int>(y));
        y += step;
    }
    return true;
}

}  // namespace make_assets
