// One frame of a synthetic scene: 200 sprites, each running the same repeat-forever sequence
// of 1.6 s, stepped on the fixed 1/60 s clock, with and without drawing, over whole cycles.
// Counts every heap allocation of the frame (the goal is none), and of a tap and a drag over
// the same scene (none as well: the dispatch reuses its lists).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>


#include "engine/actions/actions.h"
#include "engine/audio/sound_player.h"
#include "engine/backend/sdl/png_writer.h"
#include "engine/backend/sdl/sdl_renderer.h"
#include "engine/core/asset_locator.h"
#include "engine/diagnostics/allocation_counter.h"
#include "engine/platform/log.h"
#include "engine/scene/director.h"
#include "engine/scene/menu.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "engine/settings/settings_store.h"

namespace {

using namespace eng;

struct BusyScene {
    RecordingLog log;
    MemorySettingsStore settings;
    RecordingSoundPlayer sound;
    AssetLocator assets{PELLAVO_ASSETS_DIR, &log};
    std::unique_ptr<sdl::SdlRenderer> renderer = sdl::SdlRenderer::createHeadless({1096, 640}, {1096, 640});
    std::unique_ptr<Director> director;

    explicit BusyScene(bool drawing) {
        Services s;
        s.log = &log;
        s.settings = &settings;
        s.sound = &sound;
        s.assets = &assets;
        s.renderer = renderer.get();
        director = std::make_unique<Director>(s);
        director->setDrawing(drawing);
        auto scene = std::make_unique<Scene>("Bench");
        auto bg = Sprite::create(*director, "h_bg.png");
        bg->setPosition({548, 320});
        scene->addChild(std::move(bg));
        for (int i = 0; i < 200; ++i) {
            auto sprite = Sprite::create(*director, i % 2 ? "h_rate.png" : "h_moreGames.png");
            sprite->setPosition({static_cast<float>(60 + (i % 20) * 50), static_cast<float>(60 + (i / 20) * 55)});
            sprite->setOpacity(200);
            sprite->run(act::forever(act::sequence(act::moveBy(0.3, {10, 0}), act::scaleTo(0.3, 0.9f),
                                                   act::rotateBy(0.2, 30), act::moveBy(0.3, {-10, 0}),
                                                   act::scaleTo(0.3, 1.0f), act::rotateBy(0.2, -30),
                                                   act::call([] {}))));
            scene->addChild(std::move(sprite), i % 7);
        }
        director->runWithScene(std::move(scene));
        for (int f = 0; f < 120; ++f) director->step(1.0 / 60.0);  // into the steady state
    }
};

void frame(benchmark::State& state, bool drawing) {
    BusyScene busy(drawing);
    long frames = 0;
    const auto before = eng::diag::threadAllocations();
    for (auto _ : state) {
        busy.director->step(1.0 / 60.0);
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(eng::diag::threadAllocations() - before) / static_cast<double>(frames));
}

// The busy scene with what a drag activity adds on top: a menu of one button and a layer
// listener that drags a piece, with twenty listeners asked before the layer's claims a touch.
struct TouchScene : BusyScene {
    Node* piece = nullptr;
    int presses = 0;

    TouchScene() : BusyScene(false) {
        Scene* scene = director->runningScene();
        auto menu = Menu::create();
        auto button = ImageButton::create(*director, "h_play.png", "", [this](Node*) { ++presses; });
        button->setPosition({548, 320});
        menu->add(std::move(button));
        scene->addChild(std::move(menu), 10);
        piece = scene->addChild(Sprite::create(*director, "h_rate.png"), 9);
        for (int i = 0; i < 20; ++i)
            scene->children()[static_cast<std::size_t>(i)]->addTouchListener(
                {.began = [](const Touch& t) { return t.location.x < 0; }});
        scene->addTouchListener({.began = [](const Touch&) { return true; },
                                 .moved = [this](const Touch& t) { piece->setPosition(t.location); },
                                 .ended = [this](const Touch& t) { piece->setPosition(t.location); }});
    }
    void tap(Vec2 p) {
        director->touchDown(1, p);
        director->touchUp(1, p);
    }
    void drag() {
        director->touchDown(1, {100, 100});
        for (int i = 1; i <= 30; ++i) director->touchMove(1, {100.0f + static_cast<float>(i) * 10, 100});
        director->touchUp(1, {400, 100});
    }
};

void touches(benchmark::State& state, bool dragging) {
    TouchScene scene;
    // Once each first: the dispatch lists reach their size.
    scene.tap({548, 320});
    scene.drag();
    long count = 0;
    const auto before = eng::diag::threadAllocations();
    for (auto _ : state) {
        if (dragging) scene.drag();
        else scene.tap({548, 320});
        ++count;
    }
    state.counters["allocs_per_touch"] =
        benchmark::Counter(static_cast<double>(eng::diag::threadAllocations() - before) / static_cast<double>(count));
}

void BM_TapOnAMenuButton(benchmark::State& state) { touches(state, false); }
void BM_DragAPiece(benchmark::State& state) { touches(state, true); }

void BM_FrameOf200Sprites_Drawn(benchmark::State& state) { frame(state, true); }
void BM_FrameOf200Sprites_TickOnly(benchmark::State& state) { frame(state, false); }

// --- the scale of the scene graph: one parent with N children --------------------------

// A scene of N plain children of one parent, each at one of seven z values, none drawn.
struct Crowd {
    BusyScene base{false};
    Node* parent = nullptr;
    explicit Crowd(int count) {
        auto p = std::make_unique<Node>();
        parent = p.get();
        base.director->runningScene()->addChild(std::move(p), 20);
        for (int i = 0; i < count; ++i) parent->addChild(std::make_unique<Node>(), i % 7);
    }
};

// Adding N children at seven z values, interleaved.
void BM_AddChildren(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        auto parent = std::make_unique<Node>();
        for (int i = 0; i < count; ++i) parent->addChild(std::make_unique<Node>(), i % 7);
        benchmark::DoNotOptimize(parent->children().data());
        state.PauseTiming();
        parent.reset();
        state.ResumeTiming();
    }
}

// Removing N children one by one, from the middle outwards, inside frames.
void BM_RemoveChildren(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        Crowd crowd(count);
        std::vector<Node*> nodes;
        for (const auto& c : crowd.parent->children()) nodes.push_back(c.get());
        state.ResumeTiming();
        for (std::size_t i = 0; i < nodes.size(); ++i) nodes[(i * 7919) % nodes.size()]->removeFromParent();
        crowd.base.director->step(1.0 / 60.0);
    }
}

// One z change among N siblings, and the list read in draw order after it.
void BM_SetZAmongChildren(benchmark::State& state) {
    Crowd crowd(static_cast<int>(state.range(0)));
    Node* middle = crowd.parent->children()[crowd.parent->children().size() / 2].get();
    int z = 0;
    for (auto _ : state) {
        middle->setZ(++z % 7);
        benchmark::DoNotOptimize(crowd.parent->children().data());
    }
}

// One frame (timers, actions, no drawing) of N children, each moving to and fro.
void BM_UpdateChildren(benchmark::State& state) {
    Crowd crowd(static_cast<int>(state.range(0)));
    for (const auto& c : crowd.parent->children())
        c->run(act::forever(act::sequence(act::moveBy(0.5, {10, 0}), act::moveBy(0.5, {-10, 0}))));
    for (auto _ : state) crowd.base.director->step(1.0 / 60.0);
}

// A tap over N children with a touch listener each (none claims it but the last asked).
void BM_TapAmongChildren(benchmark::State& state) {
    Crowd crowd(static_cast<int>(state.range(0)));
    for (const auto& c : crowd.parent->children()) c->addTouchListener({.began = [](const Touch& t) { return t.location.x < 0; }});
    for (auto _ : state) {
        crowd.base.director->touchDown(1, {100, 100});
        crowd.base.director->touchUp(1, {100, 100});
    }
}

// --- drawing N small opaque pictures, with and without leaving out what is hidden ---------

// An opaque picture of 24 x 24 with colours that change from pixel to pixel, written once.
std::filesystem::path opaqueTile() {
    static const std::filesystem::path file = [] {
        auto f = std::filesystem::temp_directory_path() / ("pellavo_bench_tile_" + std::to_string(::getpid()) + ".png");
        std::vector<std::uint32_t> argb(24 * 24);
        for (std::size_t i = 0; i < argb.size(); ++i) argb[i] = 0xff000000u | static_cast<std::uint32_t>(i * 2654435761u >> 8);
        (void)sdl::writeFastPng(f, argb.data(), 24, 24, 24 * 4, false);
        return f;
    }();
    return file;
}

// Draws its picture over its content, unscaled.
struct Tile final : Node {
    explicit Tile(std::shared_ptr<Texture> t) : texture(std::move(t)) { setContentSize(texture->size()); }
    void draw(Renderer& r, const DrawState& s) const override {
        r.drawTexture(*texture, Rect{{0, 0}, texture->size()}, s.toDesign, QuadStyle{{255, 255, 255}, s.opacity, false});
    }
    std::shared_ptr<Texture> texture;
};

// N tiles at whole points spread over the frame, each drawn whole every frame.
void drawTiles(benchmark::State& state, bool culling) {
    BusyScene busy(true);
    auto tile = busy.renderer->loadPicture(opaqueTile());
    auto scene = std::make_unique<Scene>("Tiles");
    const int count = static_cast<int>(state.range(0));
    std::uint32_t seed = 12345;
    for (int i = 0; i < count; ++i) {
        seed = seed * 1664525u + 1013904223u;
        const auto x = static_cast<float>(12 + (seed >> 8) % 1072), y = static_cast<float>(12 + (seed >> 20) % 616);
        scene->addChild(std::make_unique<Tile>(tile))->setPosition({x, y});
    }
    busy.director->runWithScene(std::move(scene));
    busy.director->setCulling(culling);
    for (auto _ : state) busy.director->drawWholeFrame();
}

void BM_DrawOpaqueTiles_Culled(benchmark::State& state) { drawTiles(state, true); }
void BM_DrawOpaqueTiles_Whole(benchmark::State& state) { drawTiles(state, false); }

// 100 to 100 000, ten times apart.
void growth(benchmark::internal::Benchmark* b) { b->Arg(100)->Arg(1000)->Arg(10000)->Arg(100000); }

BENCHMARK(BM_AddChildren)->Apply(growth)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RemoveChildren)->Apply(growth)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SetZAmongChildren)->Apply(growth)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_UpdateChildren)->Apply(growth)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TapAmongChildren)->Apply(growth)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DrawOpaqueTiles_Culled)->Apply(growth)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawOpaqueTiles_Whole)->Apply(growth)->Unit(benchmark::kMillisecond);

// The cycle is 96 frames; each run times whole ones.
BENCHMARK(BM_FrameOf200Sprites_Drawn)->Iterations(96 * 5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameOf200Sprites_TickOnly)->Iterations(96 * 50)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TapOnAMenuButton)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DragAPiece)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
