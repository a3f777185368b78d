#include "engine/backend/sdl/picture_decoder.h"

#include <SDL.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "engine/backend/sdl/sdl_renderer.h"
#include "tests/harness/temp_folder.h"

namespace {

namespace fs = std::filesystem;

std::string bytesOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Pictures made by real encoders in each format the reader knows, whole, under another
// format's name, and cut short: the reader and the decoders must agree on every one.
TEST(PictureDecoder, EveryFormatDecodesByItsContentWholeAndIsRefusedCutShort) {
    eng::sdl::initMediaLibraries();
    const TempFolder folder;
    int formats = 0;
    for (const auto& seed : fs::directory_iterator(PELLAVO_PICTURE_SEEDS)) {
        const std::string name = seed.path().filename().string();
        // WebP and QOI are decoded only where the build has their decoders.
        const bool optional = seed.path().extension() == ".webp" || seed.path().extension() == ".qoi";
        SCOPED_TRACE(name);
        const std::string bytes = bytesOf(seed.path());
        std::string problem;

        folder.write("picture.png", bytes);  // the name says PNG, whatever the bytes are
        const auto whole = eng::sdl::decodePictureFile(folder.path() / "picture.png", problem);
        if (!whole && optional) continue;
        ASSERT_TRUE(whole) << problem;
        EXPECT_EQ(whole->w, name == "tiny.qoi" ? 2 : 12);
        EXPECT_EQ(whole->h, name == "tiny.qoi" ? 1 : 8);
        ++formats;

        folder.write("cut.jpg", bytes.substr(0, bytes.size() * 2 / 3));
        problem.clear();
        EXPECT_FALSE(eng::sdl::decodePictureFile(folder.path() / "cut.jpg", problem));
        EXPECT_FALSE(problem.empty());
    }
    EXPECT_GE(formats, 8);
}

}  // namespace
