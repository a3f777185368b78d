/*
 * Each request is one fixed command word handed to privateMessage, with no result returned.
 */
#include "effects/store_links.h"

#include "bridge/private_message.h"

void askForRating() { privateMessage("rateUs"); }

void showMoreGames() { privateMessage("moreGames"); }
