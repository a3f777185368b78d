#pragma once

#include <cstdint>

namespace eng::diag {

// Heap allocations made so far by the calling thread: every malloc, calloc, realloc and
// aligned form, and so every operator new. Exists only in programs that link the
// pellavo_alloc_counter library (benchmarks, the pellavo program, tests), never libpellavo.
std::uint64_t threadAllocations();

// Whether allocations are being counted in this program at all.
bool allocationsCounted();
// Whether the aligned forms (aligned_alloc, posix_memalign, memalign, the aligned operator new)
// are counted too; under ThreadSanitizer they are not.
bool alignedAllocationsCounted();

}  // namespace eng::diag
