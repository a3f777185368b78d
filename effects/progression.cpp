/*
 * Compares two stored settings and writes at most one: selected 5 over highest 3 stores 5, equal
 * values store nothing.
 */
#include "effects/progression.h"

#include "engine/core/service_calls.h"

void recordLevelReached(eng::Director& director) {
    const int selected = eng::readSetting(director, "SelectedLevel");
    const int highest = eng::readSetting(director, "HighestLevel");
    if (highest < selected) eng::writeSetting(director, "HighestLevel", selected);
}
