#include "runner/monkey.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "engine/input/listeners.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "scenes/activities.h"
#include "host/session.h"

namespace {

using Kind = ScriptCommand::Kind;

constexpr float kWidth = 1096, kHeight = 640;
constexpr double kFrame = 1.0 / 60.0;

// The game's pictures the monkey looks for (the picker's come from the activity table); yes is
// the one button a child must never be led to.
constexpr std::string_view kPlayButton = "h_play.png";
constexpr std::string_view kExitYes = "e_btn_yes.png";
constexpr std::string_view kHome = "Home";
constexpr std::string_view kPicker = "ActivityPicker";
// Room kept around yes, in points.
constexpr float kYesMargin = 12;

// Events played in one activity before back leads home again.
constexpr int kLeastStay = 100, kMostStay = 1500;
// The check after the run gives up after this much virtual time.
constexpr double kReachWithin = 120;

void collect(const eng::Node& node, std::string_view picture, std::vector<const eng::Node*>& out) {
    eng::NodeDump d;
    node.describe(d);
    if ((picture.empty() && !d.picture.empty()) || (!picture.empty() && d.picture == picture)) out.push_back(&node);
    for (const auto& c : node.children()) collect(*c, picture, out);
}

// The node's box on screen, in design points.
eng::Rect screenBox(const eng::Node& node) {
    const eng::Rect local = node.boundingBox();
    if (!node.parent()) return local;
    const eng::Affine toScreen = node.parent()->worldTransform();
    const eng::Vec2 a = toScreen.apply(local.origin);
    const eng::Vec2 b = toScreen.apply({local.maxX(), local.maxY()});
    return {{std::min(a.x, b.x), std::min(a.y, b.y)}, {std::abs(b.x - a.x), std::abs(b.y - a.y)}};
}

eng::Vec2 centre(const eng::Rect& r) { return {r.origin.x + r.size.width / 2, r.origin.y + r.size.height / 2}; }

bool onScreen(eng::Vec2 p) { return p.x >= 0 && p.x <= kWidth && p.y >= 0 && p.y <= kHeight; }

// Shown nodes of the running scene with `picture` (any picture when empty) and some area.
std::vector<const eng::Node*> shownNodes(Session& session, std::string_view picture) {
    std::vector<const eng::Node*> all, shown;
    if (const eng::Scene* scene = session.director().runningScene()) collect(*scene, picture, all);
    for (const eng::Node* n : all)
        if (n->visibleInTree() && !screenBox(*n).empty()) shown.push_back(n);
    return shown;
}

ScriptCommand command(Kind kind) { return ScriptCommand{kind}; }

ScriptCommand at(Kind kind, eng::Vec2 p) {
    ScriptCommand c{kind};
    // Whole points: the script line reads back as exactly this point.
    c.from = {std::round(p.x), std::round(p.y)};
    return c;
}

ScriptCommand waitFrames(int frames) {
    ScriptCommand c{Kind::Wait};
    c.seconds = frames * kFrame;
    return c;
}

ScriptCommand key(int code) {
    ScriptCommand c{Kind::Key};
    c.key = code;
    return c;
}

}  // namespace

const std::vector<std::string>& Monkey::activityScenes() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> all;
        for (const ActivityDef& a : activities()) all.emplace_back(a.sceneName);
        return all;
    }();
    return names;
}

Monkey::Monkey(Session& session, ScriptPlayer& player, unsigned seed, std::FILE* script)
    : session_(session), player_(player), random_(seed), script_(script) {}

bool Monkey::nearYes(eng::Vec2 p) const {
    for (const eng::Node* yes : shownNodes(session_, kExitYes)) {
        const eng::Rect box = screenBox(*yes);
        if (p.x >= box.origin.x - kYesMargin && p.x <= box.maxX() + kYesMargin && p.y >= box.origin.y - kYesMargin &&
            p.y <= box.maxY() + kYesMargin)
            return true;
    }
    return false;
}

eng::Vec2 Monkey::randomPoint() {
    // Now and then a little off the edge, as a finger sliding off the screen is.
    std::uniform_real_distribution<float> x(-20, kWidth + 20), y(-20, kHeight + 20);
    return {std::round(x(random_)), std::round(y(random_))};
}

eng::Vec2 Monkey::safePoint(eng::Vec2 wanted) {
    eng::Vec2 p{std::round(wanted.x), std::round(wanted.y)};
    for (int tries = 0; nearYes(p) && tries < 20; ++tries) p = randomPoint();
    // Below the dialog: yes sits in its upper half.
    if (nearYes(p)) p = {548, 40};
    return p;
}

std::optional<ScriptCommand> Monkey::steer() {
    const std::string& scene = scene_;
    if (session_.director().fading()) return std::nullopt;
    if (scene == kHome) {
        if (!shownNodes(session_, kExitYes).empty()) {
            // The dialog is up: mostly close it again, as a child who did not mean it would.
            if (chance(2) == 0) return key(eng::kKeyBack);
            return std::nullopt;
        }
        const auto play = shownNodes(session_, kPlayButton);
        if (!play.empty() && chance(4) == 0) {
            const eng::Vec2 p = centre(screenBox(*play.front()));
            if (onScreen(p)) return at(Kind::Tap, safePoint(p));
        }
        return std::nullopt;
    }
    if (scene == kPicker) {
        // Mostly steered: a random tap here would mostly pick the biggest, earliest picture.
        if (chance(7) == 0) return std::nullopt;
        // The activity met least often so far, so that every one is reached; its picture may
        // still be growing.
        std::size_t pick = 0;
        const auto& names = activityScenes();
        for (std::size_t i = 1; i < names.size(); ++i)
            if (visits_[names[i]] < visits_[names[pick]]) pick = i;
        const auto picture = shownNodes(session_, activities()[pick].pickerPicture);
        if (picture.empty()) return waitFrames(1 + chance(10));
        return at(Kind::Tap, safePoint(centre(screenBox(*picture.front()))));
    }
    const auto& names = activityScenes();
    if (std::find(names.begin(), names.end(), scene) != names.end() && inScene_ > stayFor_) {
        // Long enough here: home, and on to the next one. Back again now and then until it works.
        if ((inScene_ - stayFor_) % 30 == 1) return key(eng::kKeyBack);
    }
    return std::nullopt;
}

ScriptCommand Monkey::randomCommand() {
    const int roll = chance(100);
    if (roll < 30) return at(Kind::Tap, safePoint(randomPoint()));
    if (roll < 50) {
        const auto nodes = shownNodes(session_, {});
        if (nodes.empty()) return at(Kind::Tap, safePoint(randomPoint()));
        const eng::Node* n = nodes[static_cast<std::size_t>(chance(static_cast<int>(nodes.size())))];
        return at(Kind::Tap, safePoint(centre(screenBox(*n))));
    }
    if (roll < 62) {
        // From something on screen to something else, or anywhere: items are dragged to targets.
        const auto nodes = shownNodes(session_, {});
        const auto somewhere = [&]() -> eng::Vec2 {
            if (nodes.empty() || chance(3) == 0) return randomPoint();
            return centre(screenBox(*nodes[static_cast<std::size_t>(chance(static_cast<int>(nodes.size())))]));
        };
        ScriptCommand c{Kind::Drag};
        c.from = safePoint(somewhere());
        c.to = safePoint(somewhere());
        c.seconds = (1 + chance(30)) * kFrame;
        return c;
    }
    if (roll < 80) return waitFrames(1 + chance(10));
    if (roll < 82) return waitFrames(30 + chance(150));
    if (roll < 86) {
        // A finger's events one by one, in any order; now and then the system takes the touch.
        const int which = chance(7);
        if (which == 6) return command(Kind::Cancel);
        const Kind kind = which < 2 ? Kind::Down : which < 4 ? Kind::Move : Kind::Up;
        return at(kind, safePoint(randomPoint()));
    }
    if (roll < 90) return key(eng::kKeyBack);
    if (roll < 92) return key(chance(300));
    if (roll < 95) return command(background_ ? Kind::Foreground : Kind::Background);
    if (roll < 96) return command(Kind::Dump);
    return at(Kind::Tap, safePoint(randomPoint()));
}

ScriptCommand Monkey::choose() {
    // Away from the screen a child soon comes back.
    if (background_ && chance(3) == 0) return command(Kind::Foreground);
    if (auto steered = steer()) return *steered;
    return randomCommand();
}

void Monkey::noteScene() {
    const eng::Scene* scene = session_.director().runningScene();
    const std::string name = scene ? scene->name() : std::string();
    if (name == scene_) {
        ++inScene_;
        return;
    }
    scene_ = name;
    inScene_ = 0;
    const auto& names = activityScenes();
    if (std::find(names.begin(), names.end(), name) != names.end()) {
        ++visits_[name];
        stayFor_ = kLeastStay + chance(kMostStay - kLeastStay);
    }
}

std::optional<RunEnd> Monkey::perform(const ScriptCommand& c) {
    if (script_) {
        const std::string line = formatCommand(c) + "\n";
        std::fputs(line.c_str(), script_);
    }
    if (c.kind == Kind::Background) background_ = true;
    if (c.kind == Kind::Foreground) background_ = false;
    if (c.kind == Kind::Down) fingerDown_ = true;
    if (c.kind == Kind::Up || c.kind == Kind::Cancel || c.kind == Kind::Tap || c.kind == Kind::Drag) fingerDown_ = false;
    auto end = player_.step(c);
    noteScene();
    return end;
}

bool Monkey::reachActivity(MonkeyReport& report) {
    if (background_) (void)perform(command(Kind::Foreground));
    if (fingerDown_) (void)perform(at(Kind::Up, safePoint({548, 40})));
    const auto& names = activityScenes();
    const auto isActivity = [&](const std::string& name) {
        return std::find(names.begin(), names.end(), name) != names.end();
    };
    const double start = session_.director().time();
    // Out of the activity it may be in, so the way there is played from the menu.
    const std::string left = scene_;
    bool leaving = isActivity(scene_);
    while (session_.director().time() - start < kReachWithin) {
        std::optional<RunEnd> end;
        const bool settled = !session_.director().fading();
        if (leaving && scene_ != left) leaving = false;
        if (settled && !leaving && isActivity(scene_)) {
            report.reachedAfter = scene_;
            report.secondsToReach = session_.director().time() - start;
            return true;
        }
        if (!settled) {
            end = perform(waitFrames(30));
        } else if (leaving) {
            end = perform(key(eng::kKeyBack));
            if (!end) end = perform(waitFrames(70));
        } else if (scene_ == kHome && !shownNodes(session_, kExitYes).empty()) {
            end = perform(key(eng::kKeyBack));
            if (!end) end = perform(waitFrames(70));
        } else if (scene_ == kHome) {
            const auto play = shownNodes(session_, kPlayButton);
            if (!play.empty() && onScreen(centre(screenBox(*play.front()))))
                end = perform(at(Kind::Tap, centre(screenBox(*play.front()))));
            if (!end) end = perform(waitFrames(60));
        } else if (scene_ == kPicker) {
            for (const ActivityDef& activity : activities()) {
                const auto shown = shownNodes(session_, activity.pickerPicture);
                if (shown.empty()) continue;
                end = perform(at(Kind::Tap, centre(screenBox(*shown.front()))));
                break;
            }
            if (!end) end = perform(waitFrames(60));
        } else {
            // The splash and the loading screen go on by themselves; anything else gets back.
            if (scene_ != "Splash" && scene_ != "LoadingScreen") end = perform(key(eng::kKeyBack));
            if (!end) end = perform(waitFrames(60));
        }
        if (end) {
            report.fault = "the game ended while finding its way to an activity";
            return false;
        }
    }
    report.fault = "the game did not reach an activity within " + std::to_string(static_cast<int>(kReachWithin)) +
                   " virtual seconds after the run; it stays in " + scene_;
    return false;
}

MonkeyReport Monkey::play(long long events) {
    MonkeyReport report;
    noteScene();
    for (long long i = 0; i < events; ++i) {
        report.events = i + 1;
        if (auto end = perform(choose())) {
            if (end->why == RunEnd::Why::Signalled) {
                report.stopped = end;
                report.visits = visits_;
                return report;
            }
            report.fault = "the game ended at event " + std::to_string(i + 1) + " (exit status " +
                           std::to_string(end->status) + ")";
            report.visits = visits_;
            return report;
        }
    }
    reachActivity(report);
    report.visits = visits_;
    return report;
}
