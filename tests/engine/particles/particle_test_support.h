#pragma once

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include <gtest/gtest.h>

#include "tests/harness/temp_folder.h"

#include "engine/particles/particle_emitter.h"
#include "engine/platform/log.h"
#include "engine/render/renderer.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "tests/harness/engine_harness.h"

namespace eng::particle_test {

using ::TempFolder;

// A particle file holding `entries` (<key>…</key><value/> pairs) in its dict.
inline std::string plist(std::string_view entries) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
           "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
           "<plist version=\"1.0\">\n<dict>\n" +
           std::string(entries) + "\n</dict>\n</plist>\n";
}

// Two points within a hundredth of a design point.
inline ::testing::AssertionResult near(Vec2 actual, Vec2 expected) {
    if (std::abs(actual.x - expected.x) <= 0.01f && std::abs(actual.y - expected.y) <= 0.01f)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ") is not ("
                                         << expected.x << ", " << expected.y << ")";
}

// A picture the fake renderer "decodes": its size is what the file says ("W H").
class FakeTexture final : public Texture {
public:
    explicit FakeTexture(Size size) : size_(size) {}
    Size pixelSize() const override { return size_; }

private:
    Size size_;
};

// Keeps what the last frame drew, as the player would see it.
class RecordingRenderer final : public Renderer {
public:
    struct Dot {
        Vec2 centre;
        float size;
        Color3 colour;
        float opacity;
        bool additive;
    };
    struct Quad {
        Rect region;
        Affine toDesign;
        QuadStyle style;
    };

    std::shared_ptr<Texture> loadPicture(const std::filesystem::path& file) override {
        std::ifstream in(file);
        Size size;
        if (!(in >> size.width >> size.height)) return nullptr;
        return std::make_shared<FakeTexture>(size);
    }
    std::shared_ptr<Texture> renderText(const std::filesystem::path&, int, std::string_view) override {
        return nullptr;
    }
    void beginFrame() override {
        dots.clear();
        quads.clear();
    }
    void drawTexture(const Texture&, Rect region, const Affine& toDesign, const QuadStyle& style) override {
        quads.push_back({region, toDesign, style});
    }
    void drawDot(Vec2 centre, float size, Color3 colour, float opacity, bool additive) override {
        dots.push_back({centre, size, colour, opacity, additive});
    }
    void fillFrame(Color3, float) override {}
    void fillRect(Rect, Color3, float) override {}
    void endFrame() override {}
    WriteError saveScreenshot(const std::filesystem::path&) override { return WriteError("not kept"); }

    std::vector<Dot> dots;
    std::vector<Quad> quads;
};

// An engine on the virtual clock whose assets are a folder the test fills, drawn by a
// renderer that records, with one empty scene running.
class ParticleTest : public ::testing::Test {
protected:
    ParticleTest() {
        harness.director().services().renderer = &renderer;
        auto scene = std::make_unique<Scene>("Particles");
        root = scene.get();
        harness.director().runWithScene(std::move(scene));
    }

    // An emitter from `file`, added to `parent` (the scene by default) at `position`.
    ParticleEmitter* add(std::string_view file, Vec2 position = {}, Node* parent = nullptr) {
        auto e = ParticleEmitter::create(harness.director(), file);
        e->setPosition(position);
        return (parent ? parent : root)->addChild(std::move(e));
    }
    void frames(int n) { harness.frames(n); }
    // Draws the running scene and returns what came out as dots.
    const std::vector<RecordingRenderer::Dot>& drawnDots() {
        harness.director().drawFrame();
        return renderer.dots;
    }
    // Log lines of priority Warn or worse with the engine's tag.
    std::vector<std::string> warnings() const {
        std::vector<std::string> out;
        for (const auto& e : harness.log.entries)
            if (e.priority >= LogPriority::Warn && e.tag == "engine") out.push_back(e.text);
        return out;
    }

    TempFolder folder;
    RecordingRenderer renderer;  // outlives the harness, which draws with it
    EngineHarness harness{EngineHarness::Options{.assets = folder.path()}};
    Scene* root = nullptr;
};

}  // namespace eng::particle_test
