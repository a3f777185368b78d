/*
 * Runs small allocations through a table of cases and checks that this thread's count rises by
 * exactly one for each, then that plain arithmetic leaves it unchanged. Both tests compare a
 * reading taken before the work with one taken after, so earlier allocations don't matter.
 */
#include <cstdlib>
#include <functional>

#include <gtest/gtest.h>

#include "engine/diagnostics/allocation_counter.h"

namespace {

using eng::diag::threadAllocations;

// Keeps the optimiser from dropping an allocation it can see is unused.
void* volatile g_sink = nullptr;

struct Case {
    const char* name;
    std::function<void()> allocate;
    // Set for the cases that ask for an alignment, which are skipped when
    // alignedAllocationsCounted() is false.
    bool aligned = false;
};

// Each way into the heap is seen once; the matching release is not an allocation.
TEST(AllocationCounter, CountsEachKindOfAllocationOnce) {
    ASSERT_TRUE(eng::diag::allocationsCounted());
    const Case cases[] = {
        {"malloc", [] { g_sink = std::malloc(24); std::free(g_sink); }},
        {"calloc", [] { g_sink = std::calloc(3, 8); std::free(g_sink); }},
        {"realloc of null", [] { g_sink = std::realloc(nullptr, 40); std::free(g_sink); }},
        {"aligned_alloc", [] { g_sink = std::aligned_alloc(64, 128); std::free(g_sink); }, true},
        {"posix_memalign", [] {
             void* p = nullptr;
             if (posix_memalign(&p, 64, 128) == 0) g_sink = p;
             std::free(p);
         }, true},
        {"operator new", [] {
             auto* p = new int[32];
             g_sink = p;
             delete[] p;
         }},
    };
    for (const Case& c : cases) {
        if (c.aligned && !eng::diag::alignedAllocationsCounted()) continue;
        const auto before = threadAllocations();
        // The std::function objects were built with the table, before the first reading, so
        // whatever building them allocated stays out of the difference.
        c.allocate();
        EXPECT_EQ(threadAllocations() - before, 1u) << c.name;
    }
}

TEST(AllocationCounter, CountsNothingForWorkWithoutTheHeap) {
    const auto before = threadAllocations();
    int total = 0;
    for (int i = 0; i < 1000; ++i) total += i;
    g_sink = &total;
    EXPECT_EQ(threadAllocations() - before, 0u);
}

}  // namespace
