#pragma once

// The completion panel's store links, sent to the phone's shell as command words.

// Asks the shell to open the game's page for a rating ("rateUs").
void askForRating();
// Asks the shell to open the maker's other games ("moreGames").
void showMoreGames();
