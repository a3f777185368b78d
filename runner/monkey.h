#pragma once

#include <cstdio>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "runner/script.h"
#include "runner/script_player.h"

class Session;

// What one monkey run did and found.
struct MonkeyReport {
    long long events = 0;
    // How often each activity scene was entered.
    std::map<std::string, int> visits;
    // Empty when all is well; otherwise what went wrong, in one line.
    std::string fault;
    // Set when a signal stopped the run early: no fault of the game's.
    std::optional<RunEnd> stopped;
    // The activity the game reached after the run, and how many virtual seconds that took.
    std::string reachedAfter;
    double secondsToReach = 0;
};

// Plays random events against a launched session the way a small child might: taps, drags,
// single touches (and touches the system cancels), back presses, other key codes, leaving and
// coming back. The events are
// weighted so that every activity is reached from the picker, and the exit dialog's yes button
// is never pressed. Every command is also written as a script line to `script` (when not
// null), so `pellavo --seed SEED --script FILE` replays the run exactly.
class Monkey {
public:
    Monkey(Session& session, ScriptPlayer& player, unsigned seed, std::FILE* script);

    // Plays `events` events, then checks that the game can still reach an activity.
    MonkeyReport play(long long events);

    // The scenes the monkey counts as activities: the activity table's, in its order.
    static const std::vector<std::string>& activityScenes();

private:
    ScriptCommand choose();
    // A command steering towards an activity, or a random one when there is nothing to steer.
    std::optional<ScriptCommand> steer();
    ScriptCommand randomCommand();
    // Runs `c`, writes it to the script and counts a newly entered activity.
    std::optional<RunEnd> perform(const ScriptCommand& c);
    void noteScene();
    // After the run: plays the plainest way to an activity; false when none is reached.
    bool reachActivity(MonkeyReport& report);

    eng::Vec2 randomPoint();
    // A point on the screen away from the exit dialog's yes button.
    eng::Vec2 safePoint(eng::Vec2 wanted);
    bool nearYes(eng::Vec2 p) const;
    int chance(int outOf) { return std::uniform_int_distribution<int>(0, outOf - 1)(random_); }

    Session& session_;
    ScriptPlayer& player_;
    std::mt19937 random_;
    std::FILE* script_;
    std::map<std::string, int> visits_;
    std::string scene_;          // the running scene at the last look
    long long inScene_ = 0;      // events since it began
    long long stayFor_ = 0;      // events to play in an activity before leaving it with back
    bool background_ = false;
    bool fingerDown_ = false;
};
