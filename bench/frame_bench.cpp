// One frame of a busy scene: 200 sprites, each running a repeat-forever sequence, stepped on
// the fixed 1/60 s clock, with and without drawing. Also counts heap allocations per frame
// once the scene is in its steady state (the goal is none).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/actions/actions.h"
#include "engine/audio/sound_player.h"
#include "engine/backend/sdl/sdl_renderer.h"
#include "engine/core/asset_locator.h"
#include "engine/platform/log.h"
#include "engine/scene/director.h"
#include "engine/scene/sprite.h"
#include "engine/settings/settings_store.h"

namespace {
std::atomic<long> g_allocations{0};
}

// The replacements below pair malloc with free themselves; GCC cannot see that once inlined.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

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
        auto bg = Sprite::create("h_bg.png");
        bg->setPosition({548, 320});
        scene->addChild(std::move(bg));
        for (int i = 0; i < 200; ++i) {
            auto sprite = Sprite::create(i % 2 ? "h_rate.png" : "h_moreGames.png");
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
    const long before = g_allocations.load();
    for (auto _ : state) {
        busy.director->step(1.0 / 60.0);
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(g_allocations.load() - before) / static_cast<double>(frames));
}

void BM_FrameOf200Sprites_Drawn(benchmark::State& state) { frame(state, true); }
void BM_FrameOf200Sprites_TickOnly(benchmark::State& state) { frame(state, false); }

BENCHMARK(BM_FrameOf200Sprites_Drawn)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameOf200Sprites_TickOnly)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
