/*
 * Writes each byte string in turn to the same file, whose name has no extension to go by, and
 * checks whether looksLikeSound takes it for a sound. A path where nothing was written must give
 * false.
 */
#include "engine/audio/sound_file_check.h"

#include <string>

#include <gtest/gtest.h>

#include "tests/harness/temp_folder.h"

namespace eng {
namespace {

TEST(SoundFileCheckTest, TellsASoundFromAnEmptyOrForeignFile) {
    struct Case {
        const char* what;
        std::string bytes;
        bool sound;
    };
    // The WAV is given its length, since a plain literal would end at its first zero byte, after
    // "RIFF$". 0xEB differs from 0xFB only in the version bits, 01 in place of 11.
    const Case cases[] = {
        {"an MP3 with its tags first", "ID3\x04\x00", true},
        {"an MPEG-1 layer III frame", std::string("\xFF\xFB\x90\x64", 4), true},
        {"a WAV", std::string("RIFF\x24\x00\x00\x00WAVEfmt ", 16), true},
        {"an Ogg", "OggS\x00\x02", true},
        {"nothing", "", false},
        {"a PNG", std::string("\x89PNG\r\n\x1a\n", 8), false},
        {"text", "<?xml version=\"1.0\"?>", false},
        {"a RIFF that is no WAV", std::string("RIFF\x24\x00\x00\x00" "AVI LIST", 16), false},
        {"a frame sync of a reserved version", std::string("\xFF\xEB\x90\x64", 4), false},
    };
    const TempFolder folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        folder.write("sound", c.bytes);
        EXPECT_EQ(looksLikeSound(folder.path() / "sound"), c.sound);
    }
    EXPECT_FALSE(looksLikeSound(folder.path() / "not-there"));
}

}  // namespace
}  // namespace eng
