// Trash into the dustbin, lost items into the basket: one way for both groups.
#include <algorithm>

#include "engine/actions/actions.h"
#include "engine/core/service_calls.h"
#include "engine/scene/sprite.h"
#include "scenes/cleaning/hall_layout.h"
#include "scenes/cleaning/play5.h"

namespace act = eng::act;

Play5::PickupGroup Play5::pickupGroup(int group) {
    if (group == hall::kTrashGroup)
        return {group, trashItems, trashRects, trashDone, trashHeld, allTrashDone, binRect, binBack, binArrow};
    return {group, foundItems, foundRects, foundDone, foundHeld, allFoundDone, basketRect, basketBack, guideArrow};
}

bool Play5::grabItem(PickupGroup g, eng::Vec2 at) {
    if (g.held || g.allDone) return false;
    for (std::size_t i = 0; i < g.items.size(); ++i) {
        // An item already in the container lies hidden there; it is not taken out again.
        if (g.done[i] || !g.rects[i].contains(at)) continue;
        selectedIndex = static_cast<int>(i);
        g.held = true;
        g.arrow->setVisible(true);
        eng::Sprite* item = g.items[i];
        item->stopAllActions();
        item->setScale(hall::kHeldItemScale);
        item->setZ(hall::kItemZ);
        return true;
    }
    return false;
}

void Play5::dragItem(PickupGroup g, eng::Vec2 at) {
    const int item = selectedIndex;
    g.items[item]->setPosition(at + hall::kItemRide);
    // The finger, not the item, has to reach the container.
    if (!g.containerRect.contains(at)) return;
    g.held = false;
    g.done[item] = true;
    g.arrow->setVisible(false);
    landItem(g, item);
}

void Play5::landItem(PickupGroup g, int item) {
    using namespace hall;
    const PickupDef& def = kPickup[g.index];
    eng::Sprite* sprite = g.items[item];
    const int group = g.index;
    // The lock stays on until the item is in; each step acts on this item, whatever is
    // picked up later.
    sprite->run(act::sequence(act::moveTo(kToContainer, def.container), act::moveTo(kUpToToss, def.toss),
                              act::call([this, sprite, container = def.container] {
                                  sprite->setZ(kFallenInZ);
                                  sparkleBurst(container);
                              }),
                              act::moveTo(kBackIn, def.container), act::call([this, sprite, group] {
                                  sprite->setVisible(false);
                                  eng::playEffect("m_sparking.mp3");
                                  touchLocked = false;
                                  PickupGroup landed = pickupGroup(group);
                                  const bool all = std::all_of(landed.done.begin(), landed.done.end(),
                                                               [](bool d) { return d; });
                                  if (all && !landed.allDone) groupComplete(landed);
                              })));
    sprite->run(act::sequence(act::wait(kToContainer), act::scaleTo(kUpToToss, kLandingGrow),
                              act::scaleTo(kBackIn, kLandingShrink)));
    sprite->run(act::forever(act::rotateBy(kSpinSeconds, kSpinDegrees)));
}

void Play5::groupComplete(PickupGroup g) {
    g.allDone = true;
    const bool cuesStains = hall::kPickup[g.index].cuesStains;
    g.containerBack->run(act::sequence(act::wait(hall::kGroupCueDelay), act::call([this, cuesStains] {
                                           eng::playEffect("m_sparking.mp3");
                                           if (!cuesStains) return;
                                           for (eng::Sprite* stain : mudStains) pulse(stain, hall::kStainPulse);
                                       })));
}

void Play5::releaseItem(PickupGroup g) {
    const int item = selectedIndex;
    eng::Sprite* sprite = g.items[item];
    g.held = false;
    g.arrow->setVisible(false);
    const eng::Vec2 home = hall::kPickup[g.index].homes[item];
    sprite->run(act::sequence(act::moveTo(hall::kItemHome, home), act::call([this, sprite] {
                                  pulse(sprite, hall::kItemPulse);
                                  touchLocked = false;
                              })));
}
