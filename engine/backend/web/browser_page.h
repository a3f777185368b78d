#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace eng::web {

// Calls `changed(hidden)` the moment the page's tab is hidden or shown again, outside the
// animation frames (a hidden tab has none).
void onVisibilityChange(std::function<void(bool hidden)> changed);

// Holds the page's sound back (a hidden tab) or lets it play again.
void holdSound(bool held);

// From now on the browser's back button is counted rather than leaving the page.
void listenToBackButton();
// How many times the back button was pressed since the last call.
int takeBackPresses();

// Tell the page around the game what became of it: the first frame is drawn (the loading
// screen can go), the game ended with `status` (true: the page stays and wants the game
// again; false: it is leaving), or it cannot run at all for `reason`.
void tellPageReady();
bool tellPageEnded(int status);
void tellPageFailed(std::string_view reason);
// Tells the page which scene runs now (Module.onScene), each time it changes: the page lets a
// new build take over on Home.
void tellPageScene(std::string_view name);
// Shows the game's virtual clock to the page (Module.gameSeconds), for tools that play it.
void tellPageTime(double seconds);
// When a tool drives the clock (the page opened with ?clock=steps), how many of the steps it
// asked for to run now, at most `most`; nothing when the wall clock drives the game.
std::optional<int> takeAskedSteps(int most);
// Whether the page set one of its flags on Module (say "fitStretch": the picture stretched
// over the whole canvas rather than kept to its shape).
bool pageWants(const char* flag);

}  // namespace eng::web
