// The real game, scene by scene: each menu and each activity at its busiest moment (the most
// pictures and particles on screen; a drag in progress where the playthrough has one), found
// by playing the repository's playthroughs. From that moment a benchmark takes over the clock
// and times a window of whole animation cycles, updated only and drawn with the software
// renderer at 1096 x 640, beside a plain SDL loop drawing the same quads. Every heap
// allocation of the frame's thread is counted. Building each scene is timed on its own.
#include <benchmark/benchmark.h>

#include <SDL_image.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "bench/playthrough.h"
#include "bench/raw_sdl_loop.h"
#include "engine/backend/sdl/sdl_drivers.h"
#include "engine/backend/sdl/sdl_renderer.h"
#include "engine/diagnostics/allocation_counter.h"
#include "engine/particles/particle_emitter.h"
#include "engine/scene/director.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/scene/asset_preloader.h"
#include "engine/scene/picture_cache.h"
#include "scenes/activities.h"
#include "scenes/menu/home.h"
#include "scenes/menu/loading_screen.h"
#include "scenes/menu/menu_exits.h"
#include "scenes/menu/menu_exits.h"
#include "scenes/menu/activity_picker.h"
#include "scenes/menu/splash.h"
#include "scenes/preload.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr eng::Size kDesign{1096, 640};
constexpr double kBudget = 1.0 / 60.0;
// 4 s: whole cycles of every repeating animation of 0.25, 0.5, 0.8, 1, 2 and 4 s, and at
// least two of any other, so no phase of a cycle weighs more than it does on screen.
constexpr int kWindow = 240;
// How long a scene with no playthrough of its own is watched for its busiest moment.
constexpr double kWatchSeconds = 20;
// `--overdraw_breakdown`: each scene's busiest frame, picture by picture, on stderr.
bool breakdownWanted = false;

double seconds(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double>(b - a).count(); }

// What a frame shows: pictures and labels drawn, particles alive.
int busyness(const eng::Node& node) {
    if (!node.visible() || node.opacity() == 0) return 0;
    int n = node.contentSize().width > 0 && node.contentSize().height > 0 ? 1 : 0;
    if (const auto* e = dynamic_cast<const eng::ParticleEmitter*>(&node)) n += static_cast<int>(e->liveParticles());
    for (const auto& c : node.children()) n += busyness(*c);
    return n;
}

// A playthrough: its script, and for a scene no script reaches, what opens it at launch.
struct Source {
    const NamedScript* script = nullptr;
    std::function<void(eng::Director&)> open;
};

const NamedScript& watching() {
    static const NamedScript watch = [] {
        ScriptCommand wait{ScriptCommand::Kind::Wait};
        wait.seconds = kWatchSeconds;
        return NamedScript{"the scene alone", {wait}};
    }();
    return watch;
}

struct Moment {
    std::string scene;
    std::string kind;  // "busiest" or "drag"
    Source source;
    int frame = 0;
    int score = -1;
};

std::unique_ptr<Playthrough> start(const Source& source, eng::Renderer& renderer) {
    static const Script kNothing;
    auto p = std::make_unique<Playthrough>(source.script ? source.script->script : kNothing, renderer);
    if (source.open) source.open(p->director());
    return p;
}

// Plays `source` through and keeps, per scene, the frame it was busiest.
void findMoments(const Source& source, eng::Renderer& renderer, std::map<std::string, Moment>& moments) {
    auto p = start(source, renderer);
    while (p->step()) {
        const eng::Director& d = p->director();
        if (d.fading() || !d.runningScene()) continue;
        const std::string& scene = d.runningScene()->name();
        const int score = busyness(*d.runningScene());
        for (const char* kind : {"busiest", "drag"}) {
            if (std::string_view(kind) == "drag" && !p->finger()) continue;
            Moment& m = moments[scene + "/" + kind];
            if (score > m.score) m = Moment{scene, kind, source, p->frame(), score};
        }
    }
}

// Drawing into memory at the design size; or, given a window's size, as a window draws: its
// frame kept at the design size and shown scaled once, in its own shape with curtains around.
std::unique_ptr<eng::sdl::SdlRenderer> headless(std::optional<eng::Size> window) {
    auto r = eng::sdl::SdlRenderer::createHeadless(window.value_or(kDesign), kDesign);
    if (window) {
        r->setFit(eng::DesignFit::KeepShape);
        r->setKeepingFrame(true);
    }
    return r;
}

struct Renderers {
    explicit Renderers(std::optional<eng::Size> window = std::nullopt) : sdl(headless(window)) {}
    std::unique_ptr<eng::sdl::SdlRenderer> sdl;
    QuadRecorder recorder{*sdl};
};

void measureMoment(benchmark::State& state, const Moment& moment, std::optional<eng::Size> window = std::nullopt) {
    Renderers r(window);
    SceneQuads sceneQuads(r.sdl->dotTexture());
    PlainSdlLoop plain(*r.sdl);
    double whole = 0;
    long wholeFrames = 0;
    double update = 0, draw = 0, raw = 0, worstUpdate = 0, worstPictures = 0;
    std::uint64_t updateAllocs = 0, drawAllocs = 0, rawAllocs = 0, quads = 0;
    long frames = 0;
    Overdraw busiest;
    std::string breakdown;
    double heldBytes = 0;
    for (auto _ : state) {
        auto p = start(moment.source, r.recorder);
        while (p->frame() < moment.frame && p->step()) {
        }
        const auto finger = p->finger();
        eng::Director& d = p->director();
        d.setDrawing(false);
        r.recorder.record(kWindow);
        double iteration = 0;
        for (int k = 0; k < kWindow; ++k) {
            const auto a0 = eng::diag::threadAllocations();
            const auto t0 = Clock::now();
            // The finger keeps moving a point to and fro: the drag stays in progress.
            if (finger) d.touchMove(1, *finger + eng::Vec2{k % 2 ? 1.0f : -1.0f, 0});
            d.step(d.frameInterval());
            const auto t1 = Clock::now();
            const auto a1 = eng::diag::threadAllocations();
            // The plain loop draws once a frame, after ours on even frames and, on odd ones,
            // before ours (the even frame's quads again): SDL grows its buffers in whichever
            // draws first, and that growth is not ours.
            if (k % 2 && k > 0 && !window) {
                const auto ra = eng::diag::threadAllocations();
                const auto rt = Clock::now();
                drawRawFrame(*r.sdl, r.recorder.frame(k - 1), r.recorder.covered(k - 1));
                raw += seconds(rt, Clock::now());
                rawAllocs += eng::diag::threadAllocations() - ra;
            }
            const auto t2a = Clock::now();
            const auto a2a = eng::diag::threadAllocations();
            d.drawFrame();
            const auto t2 = Clock::now();
            const auto a2 = eng::diag::threadAllocations();
            if (k % 2 == 0 && !window) {
                drawRawFrame(*r.sdl, r.recorder.frame(k), r.recorder.covered(k));
                raw += seconds(t2, Clock::now());
                rawAllocs += eng::diag::threadAllocations() - a2;
                // The scene's own sprites, whole: what a plain SDL program would draw.
                sceneQuads.beginFrame();
                if (eng::Scene* shown = d.fading() ? d.incomingScene() : d.runningScene()) shown->visit(sceneQuads, eng::DrawState{});
                plain.draw(sceneQuads.quads);  // the pictures are made once, before the timing
                const auto tw = Clock::now();
                plain.draw(sceneQuads.quads);
                whole += seconds(tw, Clock::now());
                ++wholeFrames;
            }
            // The pictures that arrive are uploaded (and, headless, waited for) before a frame
            // is drawn: drawing's part, counted apart.
            const double pictures = d.lastFrameCost().pictureSeconds;
            update += seconds(t0, t1) - pictures;
            worstUpdate = std::max(worstUpdate, seconds(t0, t1) - pictures);
            worstPictures = std::max(worstPictures, pictures);
            draw += seconds(t2a, t2);
            iteration += seconds(t0, t1) + seconds(t2a, t2);
            updateAllocs += a1 - a0;
            drawAllocs += a2 - a2a;
            quads += r.recorder.frame(k).size();
            const Overdraw o = overdrawOf(r.recorder, r.recorder.frame(k), kDesign);
            if (o.pixels > busiest.pixels) {
                busiest = o;
                if (breakdownWanted) breakdown = overdrawBreakdown(r.recorder, r.recorder.frame(k), kDesign);
            }
            heldBytes = std::max(heldBytes, static_cast<double>(d.pictures().heldBytes()));
        }
        ++frames;
        state.SetIterationTime(iteration / kWindow);
    }
    const double n = static_cast<double>(frames * kWindow);
    auto& c = state.counters;
    c["update_ms"] = update / n * 1e3;
    c["update_worst_ms"] = worstUpdate * 1e3;
    c["pictures_worst_ms"] = worstPictures * 1e3;
    c["draw_ms"] = draw / n * 1e3;
    c["raw_sdl_ms"] = raw / n * 1e3;
    c["draw_vs_raw"] = raw > 0 ? draw / raw : 0;
    // A plain SDL loop drawing the scene's sprites whole, untrimmed and uncovered.
    c["plain_whole_ms"] = wholeFrames > 0 ? whole / static_cast<double>(wholeFrames) * 1e3 : 0;
    c["draw_vs_whole"] = whole > 0 ? (draw / n) / (whole / static_cast<double>(wholeFrames)) : 0;
    c["update_of_budget"] = update / n / kBudget;
    c["frame_of_budget"] = (update + draw) / n / kBudget;
    c["allocs_update"] = static_cast<double>(updateAllocs) / n;
    c["allocs_draw"] = static_cast<double>(drawAllocs) / n;
    // SDL's own, which the plain loop makes too; what is left over is ours.
    c["allocs_raw_sdl"] = static_cast<double>(rawAllocs) / n;
    c["quads"] = static_cast<double>(quads) / n;
    // The frame of the window that blends the most pixels: how many screens over, and the
    // share of them that are clear picture pixels.
    const double screen = static_cast<double>(kDesign.width) * kDesign.height;
    c["overdraw"] = busiest.pixels / screen;
    c["overdraw_clear"] = busiest.pixels > 0 ? busiest.clear / busiest.pixels : 0;
    c["held_MiB"] = heldBytes / (1024.0 * 1024.0);
    state.SetLabel("frame " + std::to_string(moment.frame) + " of " +
                   moment.source.script->name);
    if (breakdownWanted)
        std::fprintf(stderr, "%s/%s: overdraw %.2f\n%s", moment.scene.c_str(), moment.kind.c_str(),
                     busiest.pixels / screen, breakdown.c_str());
}

// Every screen there is: the menus, then each activity of the table.
struct Screen {
    std::string name;
    std::function<std::unique_ptr<eng::Scene>(eng::Director& director)> create;
    std::function<void(eng::Director&)> preload;  // what the screen before it loads ahead
};

std::vector<Screen> screens() {
    std::vector<Screen> out{
        {"Splash", &Splash::createScene, [](eng::Director&) {}},
        {"Home", &Home::createScene, [](eng::Director& d) { preloadAssets(d, kHomeAssets); }},
        {"ActivityPicker", &ActivityPicker::createScene, [](eng::Director& d) { preloadAssets(d, kPickerAssets); }},
        {"LoadingScreen", &LoadingScreen::createScene,
         [](eng::Director& d) { preloadAssets(d, kPickerAssets); }}};
    for (std::size_t i = 0; i < activities().size(); ++i)
        out.push_back({std::string(activities()[i].sceneName),
                       [i](eng::Director& d) { return activities()[i].create(d, menuExits()); },
                       [i](eng::Director& d) { preloadActivity(d, static_cast<int>(i)); }});
    return out;
}

// Building a scene from nothing: every picture decoded, every file read.
void createCold(benchmark::State& state, const Screen& screen) {
    Renderers r;
    const Source nothing{};
    double total = 0;
    std::uint64_t allocs = 0;
    for (auto _ : state) {
        auto p = start(nothing, *r.sdl);
        // Truly cold: nothing the launch asked for ahead is loaded or loading.
        p->director().pictures().clear();
        const auto a0 = eng::diag::threadAllocations();
        const auto t0 = Clock::now();
        auto scene = screen.create(p->director());
        const double took = seconds(t0, Clock::now());
        allocs += eng::diag::threadAllocations() - a0;
        total += took;
        state.SetIterationTime(took);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["allocs"] = static_cast<double>(allocs) / n;
    state.counters["of_budget"] = total / n / kBudget;
}

// Building a scene whose files were loaded ahead, as the screen before it does.
void createPreloaded(benchmark::State& state, const Screen& screen) {
    Renderers r;
    const Source nothing{};
    double total = 0;
    std::uint64_t allocs = 0;
    for (auto _ : state) {
        auto p = start(nothing, *r.sdl);
        screen.preload(p->director());
        p->director().preloader().finish();
        const auto a0 = eng::diag::threadAllocations();
        const auto t0 = Clock::now();
        auto scene = screen.create(p->director());
        const double took = seconds(t0, Clock::now());
        allocs += eng::diag::threadAllocations() - a0;
        total += took;
        state.SetIterationTime(took);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["allocs"] = static_cast<double>(allocs) / n;
    state.counters["of_budget"] = total / n / kBudget;
}

// Plays `scripts` through one after another, each from launch, drawing every frame or none:
// how many times faster than real time, the worst update frame, and the most decoded picture
// bytes held at any frame.
void playAll(benchmark::State& state, const std::vector<const NamedScript*>& scripts, bool drawn) {
    Renderers r;
    double wall = 0, virtualSeconds = 0, worstUpdate = 0, worstPictures = 0, peakHeld = 0;
    for (auto _ : state) {
        double iteration = 0;
        for (const NamedScript* script : scripts) {
            auto p = start(Source{script, {}}, *r.sdl);
            eng::Director& d = p->director();
            while (true) {
                const auto t0 = Clock::now();
                if (!p->step()) break;
                const auto t1 = Clock::now();
                if (drawn) d.drawFrame();
                iteration += seconds(t0, Clock::now());
                // Input and the frame's update; the pictures that arrived before it was drawn,
                // waited for on the virtual clock, are counted apart.
                const double pictures = d.lastFrameCost().pictureSeconds;
                worstUpdate = std::max(worstUpdate, seconds(t0, t1) - pictures);
                worstPictures = std::max(worstPictures, pictures);
                virtualSeconds += d.frameInterval();
                peakHeld = std::max(peakHeld, static_cast<double>(d.pictures().heldBytes()));
            }
        }
        wall += iteration;
        state.SetIterationTime(iteration);
    }
    auto& c = state.counters;
    c["x_real_time"] = wall > 0 ? virtualSeconds / wall : 0;
    c["update_worst_ms"] = worstUpdate * 1e3;
    c["pictures_worst_ms"] = worstPictures * 1e3;
    c["peak_held_MiB"] = peakHeld / (1024.0 * 1024.0);
    struct rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    // The whole process's, finding the busiest moments at start-up included.
    c["peak_rss_MB"] = static_cast<double>(usage.ru_maxrss) / 1000.0;
}

// Screenshots: ours against SDL_image's own PNG writer, on a frame of the game.
void screenshot(benchmark::State& state, bool ours) {
    Renderers r;
    const Source nothing{};
    auto p = start(nothing, *r.sdl);
    for (int i = 0; i < 300; ++i) p->session().frame();
    p->director().drawFrame();
    const auto file = std::filesystem::temp_directory_path() / "pellavo_bench_shot.png";
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, 1096, 640, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_RenderReadPixels(r.sdl->sdlRenderer(), nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch);
    for (auto _ : state) {
        if (ours) (void)r.sdl->saveScreenshot(file);
        else IMG_SavePNG(shot, file.c_str());
    }
    std::error_code ec;
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(file, ec));
    std::filesystem::remove(file, ec);
    SDL_FreeSurface(shot);
}

void registerAll() {
    static const std::vector<NamedScript> scripts = repositoryPlaythroughs();
    static std::map<std::string, Moment> moments;
    Renderers r;
    for (const NamedScript& s : scripts) findMoments(Source{&s, {}}, *r.sdl, moments);
    // An activity no playthrough reaches yet is opened on its own and watched.
    for (const ActivityDef& a : activities()) {
        if (moments.contains(std::string(a.sceneName) + "/busiest")) continue;
        auto create = a.create;
        findMoments(Source{&watching(), [create](eng::Director& d) { d.replaceScene(create(d, menuExits()), 0); }}, *r.sdl, moments);
    }
    for (const auto& [name, moment] : moments)
        benchmark::RegisterBenchmark(("Scene/" + name).c_str(), [&m = moment](benchmark::State& s) { measureMoment(s, m); })
            ->UseManualTime()
            ->Iterations(3)
            ->Unit(benchmark::kMillisecond);
    // The same moments drawn as a window of the design's size and of a full HD screen draws them.
    for (const eng::Size window : {kDesign, eng::Size{1920, 1080}})
        for (const auto& [name, moment] : moments)
            benchmark::RegisterBenchmark(("Window" + std::to_string(static_cast<int>(window.width)) + "x" +
                                          std::to_string(static_cast<int>(window.height)) + "/" + name)
                                             .c_str(),
                                         [&m = moment, window](benchmark::State& s) { measureMoment(s, m, window); })
                ->UseManualTime()
                ->Iterations(3)
                ->Unit(benchmark::kMillisecond);
    static const std::vector<Screen> all = screens();
    for (const Screen& screen : all)
        benchmark::RegisterBenchmark(("Create/" + screen.name + "/cold").c_str(),
                                     [&screen](benchmark::State& s) { createCold(s, screen); })
            ->UseManualTime()
            ->Iterations(5)
            ->Unit(benchmark::kMillisecond);
    for (const Screen& screen : all)
        benchmark::RegisterBenchmark(("Create/" + screen.name + "/preloaded").c_str(),
                                     [&screen](benchmark::State& s) { createPreloaded(s, screen); })
            ->UseManualTime()
            ->Iterations(5)
            ->Unit(benchmark::kMillisecond);
    static std::vector<const NamedScript*> demo, roundTrips;
    for (const NamedScript& s : scripts) demo.push_back(&s);
    // Twenty trips from Home into an activity and back: the activities' playthroughs, in turn.
    std::vector<const NamedScript*> activityScripts;
    for (const NamedScript& s : scripts)
        if (s.name.size() > 3 && s.name[0] == '0' && s.name[1] >= '3') activityScripts.push_back(&s);
    for (std::size_t i = 0; !activityScripts.empty() && i < 20; ++i)
        roundTrips.push_back(activityScripts[i % activityScripts.size()]);
    for (bool drawn : {false, true})
        benchmark::RegisterBenchmark(drawn ? "Demo/every_frame_drawn" : "Demo/update_only",
                                     [drawn](benchmark::State& s) { playAll(s, demo, drawn); })
            ->UseManualTime()
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Memory/20_round_trips_drawn", [](benchmark::State& s) { playAll(s, roundTrips, true); })
        ->UseManualTime()
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Screenshot/sdl_image", [](benchmark::State& s) { screenshot(s, false); })
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Screenshot/ours", [](benchmark::State& s) { screenshot(s, true); })
        ->Unit(benchmark::kMillisecond);
}

}  // namespace

int main(int argc, char** argv) {
    eng::sdl::chooseHeadlessDrivers();
    for (int i = 1; i < argc; ++i)
        if (std::string_view(argv[i]) == "--overdraw_breakdown") {
            breakdownWanted = true;
            std::copy(argv + i + 1, argv + argc, argv + i);
            --argc;
            break;
        }
    benchmark::Initialize(&argc, argv);
    registerAll();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
