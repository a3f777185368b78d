// The web build counts no allocations: its C library's malloc cannot be wrapped the way the
// desktop's counter wraps glibc's, so the figures say so instead of guessing.
#include "engine/diagnostics/allocation_counter.h"

namespace eng::diag {

std::uint64_t threadAllocations() { return 0; }

bool allocationsCounted() { return false; }
bool alignedAllocationsCounted() { return false; }

}  // namespace eng::diag
