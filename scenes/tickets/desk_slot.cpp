/*
 * Maps a stored 2 to slot 3; -1 or 4 is logged and gives slot 1, keeping slot minus one inside
 * kSlotDefs.
 */
#include "scenes/tickets/desk_slot.h"

#include <string>

#include "engine/core/service_calls.h"
#include "scenes/tickets/desk_table.h"

int deskSlotFrom(eng::Director& director, int stored) {
    if (stored >= 0 && stored < desk::kSlots) return stored + 1;
    eng::writeLog(director, eng::LogPriority::Warn, "TicketDesk",
                  "stored \"chr\" " + std::to_string(stored) + " is not 0 to 3; the desk uses 0");
    return 1;
}
