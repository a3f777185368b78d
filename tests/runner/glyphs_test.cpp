// The web build keeps only the glyphs of assets/glyphs.tsv in each font: every string the game
// and its shells draw must be in that list, or a child would see empty boxes.
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/backend/sdl/sdl_renderer.h"
#include "runner/install_paths.h"
#include "runner/script.h"
#include "runner/script_player.h"
#include "host/frame_report.h"
#include "host/grown_up_gate.h"
#include "host/session.h"

namespace {

// Draws through a headless renderer and keeps every line of text asked for, by font file.
class TextRecorder final : public eng::Renderer {
public:
    // A real renderer does the work, so the game gets true textures and text sizes while it is
    // being recorded.
    TextRecorder() : inner_(eng::sdl::SdlRenderer::createHeadless({1096, 640}, {1096, 640})) {}

    // Keyed by file name alone, to match the first column of the list whatever folder the font was
    // loaded from. The set keeps a repeated text once.
    std::shared_ptr<eng::Texture> renderText(const std::filesystem::path& font, int size, std::string_view text) override {
        drawn[font.filename().string()].emplace(text);
        return inner_->renderText(font, size, text);
    }
    // From here on, calls are passed through unchanged, as only renderText carries text.
    void setDesignSize(eng::Size design) override { inner_->setDesignSize(design); }
    std::shared_ptr<eng::Texture> loadPicture(const std::filesystem::path& f) override { return inner_->loadPicture(f); }
    std::unique_ptr<eng::DecodedPicture> decodePicture(const std::filesystem::path& f) override { return inner_->decodePicture(f); }
    std::shared_ptr<eng::Texture> upload(std::unique_ptr<eng::DecodedPicture> p) override { return inner_->upload(std::move(p)); }
    void releaseThreadState() override { inner_->releaseThreadState(); }
    void beginFrame() override { inner_->beginFrame(); }
    void drawTexture(const eng::Texture& t, eng::Rect r, const eng::Affine& m, const eng::QuadStyle& s) override {
        inner_->drawTexture(t, r, m, s);
    }
    void drawDot(eng::Vec2 c, float size, eng::Color3 colour, float o, bool a) override { inner_->drawDot(c, size, colour, o, a); }
    void fillFrame(eng::Color3 c, float o) override { inner_->fillFrame(c, o); }
    void fillRect(eng::Rect r, eng::Color3 c, float o) override { inner_->fillRect(r, c, o); }
    void endFrame() override { inner_->endFrame(); }
    eng::WriteError saveScreenshot(const std::filesystem::path& f) override { return inner_->saveScreenshot(f); }

    // Public so that the test can add text that never passes through renderText.
    std::map<std::string, std::set<std::string>> drawn;

private:
    std::unique_ptr<eng::sdl::SdlRenderer> inner_;
};

// The list's characters of each font, as UTF-8 sequences.
std::map<std::string, std::set<std::string>> glyphList() {
    // The list lies beside the assets folder, not in it.
    std::ifstream in(std::filesystem::path(PELLAVO_ASSETS_DIR).parent_path() / "glyphs.tsv");
    // An ASSERT cannot be used in a function that returns a value. With no file the list comes
    // back empty, and the test then stops at its first font.
    EXPECT_TRUE(in) << "assets/glyphs.tsv is missing";
    std::map<std::string, std::set<std::string>> list;
    std::string line;
    std::getline(in, line);  // the header
    while (std::getline(in, line)) {
        // A line is a font's file name, a tab, then its characters run together. Lines without a
        // tab are skipped, and several lines for one font add up.
        const auto tab = line.find('\t');
        if (tab == std::string::npos) continue;
        auto& chars = list[line.substr(0, tab)];
        for (std::size_t i = tab + 1; i < line.size();) {
            // The lead byte gives the length of the sequence: "é" is c3 a9, and c3 is at least c0
            // but below e0, so 2 bytes are taken. This relies on valid UTF-8, since a stray
            // continuation byte would count as a character of its own.
            std::size_t n = 1;
            const auto c = static_cast<unsigned char>(line[i]);
            if (c >= 0xf0) n = 4;
            else if (c >= 0xe0) n = 3;
            else if (c >= 0xc0) n = 2;
            chars.insert(line.substr(i, n));
            i += n;
        }
    }
    return list;
}

// Must split exactly as glyphList does, or the same character would not compare equal on the two
// sides.
std::vector<std::string> characters(const std::string& text) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < text.size();) {
        std::size_t n = 1;
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0xf0) n = 4;
        else if (c >= 0xe0) n = 3;
        else if (c >= 0xc0) n = 2;
        out.push_back(text.substr(i, n));
        i += n;
    }
    return out;
}

TEST(FontGlyphs, EveryStringTheGameAndItsShellsDrawIsInTheList) {
    // Shared by the sessions and gates below, so the texts pile up and are checked once at the
    // end. It is declared first because the sessions only borrow it.
    TextRecorder recorder;
    // Every playthrough, each activity to its completion panel.
    for (const auto& entry : std::filesystem::directory_iterator(demoScriptsDir())) {
        if (entry.path().extension() != ".txt") continue;
        auto script = loadScript(entry.path().string());
        ASSERT_TRUE(std::holds_alternative<Script>(script)) << entry.path();
        // A new session for each script, so that each playthrough starts from a launch.
        Session session({.assets = PELLAVO_ASSETS_DIR, .warnMemorySettings = false});
        Session::Backends backends;
        backends.renderer = &recorder;
        backends.drawEveryFrame = false;
        session.launch(std::move(backends));
        ScriptPlayer(session, [&session] {
            session.frame();
            return true;
        }).play(std::get<Script>(script));
    }
    // The grown-up gate, over many questions.
    for (unsigned seed = 1; seed <= 300; ++seed) {
        // Fixed seeds, so every run asks the same questions and a failure can be repeated.
        GrownUpGate gate(seed, std::filesystem::path(PELLAVO_ASSETS_DIR) / "f_MarkerFelt.ttf");
        // The action is empty because no question is answered here; asking just puts the panel up
        // to be drawn.
        gate.ask([] {});
        gate.draw(recorder);
    }
    // The frame figures in the window's corner, with long numbers.
    FrameReport report;
    // The values grow with i, the last being about 1.22 and 97.8, to bring many different digits
    // into the figures.
    for (int i = 0; i < 100; ++i) report.add(0.0123 * i, 0.98765 * i, true, 1234567);
    // Put in by hand under the font's name in the list, since nothing in this test draws the
    // report.
    recorder.drawn["f_MarkerFelt.ttf"].insert(report.brief());

    const auto list = glyphList();
    // Guards against an empty pass: a font that was never drawn would have no texts to fail in the
    // loop below.
    ASSERT_FALSE(recorder.drawn["f_HoboStd.otf"].empty()) << "the milkshake's countdown was drawn";
    for (const auto& [font, texts] : recorder.drawn) {
        // Stops the test here, because list.at(font) below would throw for a font that is not
        // listed.
        ASSERT_TRUE(list.contains(font)) << font << " has no line in assets/glyphs.tsv";
        for (const std::string& text : texts)
            for (const std::string& c : characters(text))
                EXPECT_TRUE(list.at(font).contains(c)) << "'" << c << "' of \"" << text << "\" (" << font << ")";
    }
}

}  // namespace
