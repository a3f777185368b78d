// Trash into the dustbin, lost items into the basket: one way for both groups.
#include <algorithm>

#include "engine/actions/actions.h"
#include "engine/core/service_calls.h"
#include "engine/scene/sprite.h"
#include "scenes/cleaning/hall_layout.h"
#include "scenes/cleaning/cleaning_hall.h"

namespace act = eng::act;

// Tries the group's items in index order and hands the first free one under the touch to the
// carry, which later calls dropItem or brings the item home. Where boxes overlap, the lower index
// wins. False means nothing was taken.
bool CleaningHall::pickItem(int group, eng::Vec2 at) {
    hall::PickupGroup& g = groups[group];
    if (g.allInside) return false;
    for (int i = 0; i < hall::kItemsPerGroup; ++i) {
        const hall::Item& item = g.items[i];
        // An item already inside is passed over even if its box covers the touch, so one lying
        // beneath can still be found.
        if (item.inside || !item.box.contains(at)) continue;
        eng::Sprite* sprite = item.sprite;
        // The finger, not the item, has to reach the container.
        if (!carry().pick({.node = sprite,
                         .def = hall::kItemCarry,
                         .home = hall::kPickup[group].homes[i],
                         .reached = Carry::inside(g.containerBox),
                         .dropped = [this, group, i] { dropItem(group, i); },
                         .letGo = [this, group] { groups[group].arrow->setVisible(false); },
                         .atHome = [sprite] {
                             // Undoes the raised z given at pick-up, so the item lies between the
                             // container's halves again.
                             sprite->setZ(hall::kItemZ);
                             pulse(sprite, hall::kItemPulse);
                         }}))
            return false;
        // Arrow and z change only after the carry has accepted the item; a refused pick leaves
        // both as they were.
        g.arrow->setVisible(true);
        sprite->setZ(hall::kCarriedItemZ);
        return true;
    }
    return false;
}

void CleaningHall::dropItem(int group, int item) {
    using namespace hall;
    PickupGroup& g = groups[group];
    // Set at the drop, not at the landing, so pickItem already skips the item while it is in the
    // air.
    g.items[item].inside = true;
    g.arrow->setVisible(false);
    const PickupDef& def = kPickup[group];
    eng::Sprite* sprite = g.items[item].sprite;
    // The lock stays on until the item is in; each step acts on this item, whatever is
    // picked up later.
    const eng::Vec2 mouth = def.toss + (def.container - def.toss) * kMouthOnTheWayDown;
    // For the trash, the mouth is at y 270 + (120 - 270) * 0.75 = 157.5. Three quarters of the way
    // takes 0.375 of the 0.5 s, so splitting the fall to change z leaves its pace even.
    sprite->run(act::sequence(act::moveTo(kToContainer, def.container), act::moveTo(kUpToToss, def.toss),
                              act::call([this, container = def.container] { sparkleBurst(container); }),
                              act::moveTo(kDownToMouth, mouth), act::call([sprite] { sprite->setZ(kFallenInZ); }),
                              act::moveTo(kBackIn - kDownToMouth, def.container), act::call([this, sprite, group] {
                                  sprite->setVisible(false);
                                  eng::playEffect(director(), "m_sparking.mp3");
                                  setBusy(false);
                                  const PickupGroup& landed = groups[group];
                                  const bool all = std::all_of(landed.items.begin(), landed.items.end(),
                                                               [](const Item& i) { return i.inside; });
                                  // The allInside test lets a group complete only once.
                                  if (all && !landed.allInside) groupComplete(group);
                              })));
    // Runs beside the moves: 0.2 + 0.5 + 0.5 s ends together with their 1.2 s.
    sprite->run(act::sequence(act::wait(kToContainer), act::scaleTo(kUpToToss, kLandingGrow),
                              act::scaleTo(kBackIn, kLandingShrink)));
    sprite->run(act::forever(act::rotateBy(kSpinSeconds, kSpinDegrees)));
}

void CleaningHall::groupComplete(int group) {
    hall::PickupGroup& g = groups[group];
    g.allInside = true;
    // Whichever group finishes second opens the mud stage, at once and not after the cue's delay.
    if (groups[hall::kTrashGroup].allInside && groups[hall::kFoundGroup].allInside) progress = Progress::mud;
    const bool cuesStains = hall::kPickup[group].cuesStains;
    g.back->run(act::sequence(act::wait(hall::kGroupCueDelay), act::call([this, cuesStains] {
                                  eng::playEffect(director(), "m_sparking.mp3");
                                  if (!cuesStains) return;
                                  // targets() stops at the stage's own three spots; the remaining
                                  // array entries have no sprite to pulse.
                                  for (hall::Spot& stain : stages[hall::kMudStage].targets())
                                      pulse(stain.sprite, hall::kStainPulse);
                              })));
}
