#pragma once

#include "runner/options.h"

// --demo DIR: plays every scripted playthrough of the repository headless, one fresh launch
// each with fresh settings, writing DIR/<name>.jsonl and the screenshots the scripts name
// into DIR, then prints a table. 0 when every playthrough reached its end, 1 when one did
// not, 2 when a script is bad or DIR cannot be written.
int runDemo(const Options& options);
