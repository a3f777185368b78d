#include "fonts.h"

#include <fstream>

namespace make_assets {

namespace {

// The licence of Bitstream Vera, which DejaVu fonts carry (DejaVu's own changes are public domain).
constexpr std::string_view kVeraLicence = R"(Copyright (c) 2003 by Bitstream, Inc. All Rights Reserved. Bitstream Vera is
a trademark of Bitstream, Inc. DejaVu changes are in public domain.

Permission is hereby granted, free of charge, to any person obtaining a copy
of the fonts accompanying this license ("Fonts") and associated
documentation files (the "Font Software"), to reproduce and distribute the
Font Software, including without limitation the rights to use, copy, merge,
publish, distribute, and/or sell copies of the Font Software, and to permit
persons to whom the Font Software is furnished to do so, subject to the
following conditions:

The above copyright and trademark notices and this permission notice shall
be included in all copies of one or more of the Font Software typefaces.

The Font Software may be modified, altered, or added to, and in particular
the designs of glyphs or characters in the Fonts may be modified and
additional glyphs or characters may be added to the Fonts, only if the fonts
are renamed to names not containing either the words "Bitstream" or the word
"Vera".

This License becomes null and void to the extent applicable to Fonts or Font
Software that has been modified and is distributed under the "Bitstream
Vera" names.

The Font Software may be sold as part of a larger software package but no
copy of one or more of the Font Software typefaces may be sold by itself.

THE FONT SOFTWARE IS PROVIDED "AS IS", WITHOUT WARRANTY OF ANY KIND, EXPRESS
OR IMPLIED, INCLUDING BUT NOT LIMITED TO ANY WARRANTIES OF MERCHANTABILITY,
FITNESS FOR A PARTICULAR PURPOSE AND NONINFRINGEMENT OF COPYRIGHT, PATENT,
TRADEMARK, OR OTHER RIGHT. IN NO EVENT SHALL BITSTREAM OR THE GNOME
FOUNDATION BE LIABLE FOR ANY CLAIM, DAMAGES OR OTHER LIABILITY, INCLUDING
ANY GENERAL, SPECIAL, INDIRECT, INCIDENTAL, OR CONSEQUENTIAL DAMAGES,
WHETHER IN AN ACTION OF CONTRACT, TORT OR OTHERWISE, ARISING FROM, OUT OF
THE USE OR INABILITY TO USE THE FONT SOFTWARE OR FROM OTHER DEALINGS IN THE
FONT SOFTWARE.

Except as contained in this notice, the names of Gnome, the Gnome
Foundation, and Bitstream Inc., shall not be used in advertising or
otherwise to promote the sale, use or other dealings in this Font Software
without prior written authorization from the Gnome Foundation or Bitstream
Inc., respectively. For further information, contact: fonts at gnome dot
org.
)";

}  // namespace

// The match is exact and case-sensitive, and there is no failure result: an unknown or empty name
// also gets the plain sans. The returned view points at a string literal, so it stays valid for
// the whole run.
std::string_view dejaVuFileFor(std::string_view gameFont) {
    // The countdown's display face is heavy, so it gets the bold; any other font the plain sans.
    if (gameFont == "f_HoboStd.otf") return "DejaVuSans-Bold.ttf";
    return "DejaVuSans.ttf";
}

// The copy keeps the game's name, extension included: "f_HoboStd.otf" in the pack holds the bytes
// of DejaVuSans-Bold.ttf. The pack folder must already exist, since copying a file creates no
// folders.
std::string copyFont(std::string_view gameFont, const std::filesystem::path& fontFolder,
                     const std::filesystem::path& packFolder) {
    const auto from = fontFolder / dejaVuFileFor(gameFont);
    std::error_code error;
    // Overwriting lets a pack be made again over an old one; without it an existing target is an
    // error. Passing `error` makes a missing source come back as text instead of an exception.
    std::filesystem::copy_file(from, packFolder / gameFont, std::filesystem::copy_options::overwrite_existing, error);
    if (error) return "cannot copy " + from.string() + ": " + error.message() + " (Debian package fonts-dejavu-core)";
    return {};
}

std::string writeFontLicence(const std::vector<std::pair<std::string, std::string>>& copied,
                             const std::filesystem::path& packFolder) {
    // checkPack accepts this exact name as the one file outside the manifest, so a rename has to
    // be made there too.
    const auto path = packFolder / "FONTS-LICENSE.txt";
    // Opening truncates an earlier notice, and binary mode keeps the line ends as "\n" on every
    // platform.
    std::ofstream out(path, std::ios::binary);
    if (!out) return "cannot write " + path.string();
    out << "The fonts of this pack are DejaVu fonts (https://dejavu-fonts.github.io/),\n"
           "as Debian's fonts-dejavu-core installs them, copied unchanged under the game's font names:\n\n";
    // Lines follow the caller's order, and duplicates are not merged.
    for (const auto& [gameName, dejaVuName] : copied) out << "  " << gameName << "  is  " << dejaVuName << "\n";
    out << "\nThey are not the fonts the names refer to; they only stand in for them.\n\n"
           "DejaVu fonts are free software under the Bitstream Vera licence:\n\n"
        << kVeraLicence;
    if (!out) return "cannot write " + path.string();
    return {};
}

}  // namespace make_assets
