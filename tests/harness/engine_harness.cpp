/*
 * Puts a director on a headless renderer and recording services, then plays it one fixed frame at
 * a time. Here time passes only in frames(), which advance() and drag() go through; touches and
 * keys go straight to the director. The lookups walk the running scene's tree afresh on each call
 * and return plain pointers, which last no longer than the nodes.
 */
#include "tests/harness/engine_harness.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/backend/sdl/sdl_renderer.h"
#include "engine/scene/scene.h"
#include "engine/settings/file_settings_store.h"

namespace {

// Depth first, each parent ahead of its children, so nodeWithPicture(), which takes the front
// entry, gets the first match in that order.
void collect(eng::Node& node, std::string_view picture, std::vector<eng::Node*>& out) {
    eng::NodeDump d;
    node.describe(d);
    if (d.picture == picture) out.push_back(&node);
    for (const auto& c : node.children()) collect(*c, picture, out);
}

}  // namespace

EngineHarness::EngineHarness() : EngineHarness(Options{}) {}

EngineHarness::EngineHarness(Options options) : settingsFile_(folder_.path() / "settings.xml") {
    settings_ = std::make_unique<eng::FileSettingsStore>(settingsFile_, &log);
    assets_ = std::make_unique<eng::AssetLocator>(options.assets, &log);
    assets_->onMissing = [this](std::string_view name) { missingAssets.emplace_back(name); };
    renderer_ = eng::sdl::SdlRenderer::createHeadless({1096, 640}, {1096, 640});

    eng::Services services;
    services.log = &log;
    services.settings = settings_.get();
    services.sound = &sound;
    services.java = &java;
    services.links = &links;
    services.assets = assets_.get();
    services.renderer = renderer_.get();
    director_ = std::make_unique<eng::Director>(services);
    director_->setDrawing(options.drawing);
    director_->onSceneStart = [this](const eng::Scene& s, std::optional<float> fade) {
        sceneStarts.push_back({s.name(), director_->time(), fade.value_or(-1.0f)});
    };
}

EngineHarness::~EngineHarness() {
    director_.reset();
    renderer_.reset();
}

void EngineHarness::reopenSettings() {
    // The new store is built before the assignment destroys the old one; the director's plain
    // pointer must then follow, or it would dangle.
    settings_ = std::make_unique<eng::FileSettingsStore>(settingsFile_, &log);
    director_->services().settings = settings_.get();
}

void EngineHarness::advance(double seconds) {
    // 0.5 s runs 30 frames; 0.02 s is 1.2 frames and runs one.
    frames(static_cast<int>(std::lround(seconds / kFrame)));
}

void EngineHarness::frames(int count) {
    for (int i = 0; i < count; ++i) director_->step(kFrame);
}

void EngineHarness::down(eng::Vec2 p) {
    // Each press takes a new id, which move() and up() reuse, so the harness follows one finger at
    // a time.
    touchId_ = nextTouchId_++;
    director_->touchDown(touchId_, p);
}

void EngineHarness::move(eng::Vec2 p) { director_->touchMove(touchId_, p); }

void EngineHarness::up(eng::Vec2 p) { director_->touchUp(touchId_, p); }

void EngineHarness::cancel() { director_->cancelTouch(); }

void EngineHarness::tap(eng::Vec2 p) {
    down(p);
    up(p);
}

void EngineHarness::tap(const eng::Node& node) {
    const eng::Rect box = screenBox(node);
    tap({box.origin.x + box.size.width / 2, box.origin.y + box.size.height / 2});
}

void EngineHarness::drag(eng::Vec2 from, eng::Vec2 to, double seconds) {
    down(from);
    // 0.5 s gives 30 moves, with t going from 1/30 up to 1, so the last move reaches the end point
    // before up(). A zero duration still makes one move.
    const int steps = std::max(1, static_cast<int>(std::lround(seconds / kFrame)));
    for (int i = 1; i <= steps; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        frames(1);
        move({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
    }
    up(to);
}

void EngineHarness::back() { director_->keyReleased(eng::kKeyBack); }

std::string EngineHarness::sceneName() const { return scene() ? scene()->name() : std::string(); }

eng::Node* EngineHarness::firstLayer() const {
    const eng::Scene* s = scene();
    if (!s || s->children().empty()) return nullptr;
    return s->children().front().get();
}

std::vector<eng::Node*> EngineHarness::nodesWithPicture(std::string_view picture) const {
    std::vector<eng::Node*> out;
    if (scene()) collect(*scene(), picture, out);
    return out;
}

eng::Node* EngineHarness::nodeWithPicture(std::string_view picture) const {
    auto all = nodesWithPicture(picture);
    return all.empty() ? nullptr : all.front();
}

eng::Rect EngineHarness::screenBox(const eng::Node& node) const {
    if (!node.parent()) return node.boundingBox();
    // A node's box is in its parent's coordinates, hence the parent's transform and not its own.
    const eng::Affine toScreen = node.parent()->worldTransform();
    const eng::Rect local = node.boundingBox();
    const eng::Vec2 a = toScreen.apply(local.origin);
    const eng::Vec2 b = toScreen.apply({local.maxX(), local.maxY()});
    // A mirroring transform swaps the corners: x values 10 and 30 may become -10 and -30, and min
    // and abs then give origin -30, width 20.
    return {{std::min(a.x, b.x), std::min(a.y, b.y)}, {std::abs(b.x - a.x), std::abs(b.y - a.y)}};
}

bool EngineHarness::shown(const eng::Node* node) { return node && node->visibleInTree(); }
