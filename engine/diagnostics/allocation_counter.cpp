#include "engine/diagnostics/allocation_counter.h"

#include <cerrno>
#include <cstddef>
#include <cstdint>

// Two ways to see every allocation, whoever makes it (our code, the C++ library, SDL, libpng):
// under the sanitizers, their allocator's hook; otherwise this program's own malloc family,
// which the dynamic linker prefers over the C library's for every library in the process.

namespace {

// Initial-exec: reading it never allocates, even on a thread's first allocation.
__attribute__((tls_model("initial-exec"))) thread_local std::uint64_t t_allocations = 0;

inline void counted() { ++t_allocations; }

}  // namespace

// GCC says a sanitizer is on by a macro; clang only by __has_feature.
#if defined(__SANITIZE_THREAD__)
#define PELLAVO_THREAD_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define PELLAVO_THREAD_SANITIZER 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(PELLAVO_THREAD_SANITIZER)
#define PELLAVO_SANITIZER_ALLOCATOR 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PELLAVO_SANITIZER_ALLOCATOR 1
#endif
#endif

#ifdef PELLAVO_SANITIZER_ALLOCATOR

// The sanitizers' own interface; GCC ships no header for it, so it is declared here.
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*malloc_hook)(const volatile void*, std::size_t),
                                                         void (*free_hook)(const volatile void*));

namespace {

void onMalloc(const volatile void*, std::size_t) { counted(); }
void onFree(const volatile void*) {}

const bool g_hooked = __sanitizer_install_malloc_and_free_hooks(&onMalloc, &onFree) != 0;

}  // namespace

namespace eng::diag {
bool allocationsCounted() { return g_hooked; }
#ifdef PELLAVO_THREAD_SANITIZER
// ThreadSanitizer calls the hooks from its malloc, calloc and realloc only.
bool alignedAllocationsCounted() { return false; }
#else
bool alignedAllocationsCounted() { return g_hooked; }
#endif
}  // namespace eng::diag

#else

// Exported whatever the build's default visibility, or the libraries' calls (operator new in
// the C++ library among them) would still reach the C library's.
#pragma GCC visibility push(default)
extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* p, std::size_t size);
void* __libc_memalign(std::size_t alignment, std::size_t size);
void* __libc_valloc(std::size_t size);
void* __libc_pvalloc(std::size_t size);

void* malloc(std::size_t size) {
    counted();
    return __libc_malloc(size);
}

void* calloc(std::size_t count, std::size_t size) {
    counted();
    return __libc_calloc(count, size);
}

void* realloc(void* p, std::size_t size) {
    counted();
    return __libc_realloc(p, size);
}

void* reallocarray(void* p, std::size_t count, std::size_t size) {
    std::size_t bytes = 0;
    if (__builtin_mul_overflow(count, size, &bytes)) {
        errno = ENOMEM;
        return nullptr;
    }
    return realloc(p, bytes);
}

void* memalign(std::size_t alignment, std::size_t size) {
    counted();
    return __libc_memalign(alignment, size);
}

void* aligned_alloc(std::size_t alignment, std::size_t size) { return memalign(alignment, size); }

int posix_memalign(void** out, std::size_t alignment, std::size_t size) {
    if (alignment < sizeof(void*) || (alignment & (alignment - 1)) != 0) return EINVAL;
    void* p = memalign(alignment, size);
    if (!p) return ENOMEM;
    *out = p;
    return 0;
}

void* valloc(std::size_t size) {
    counted();
    return __libc_valloc(size);
}

void* pvalloc(std::size_t size) {
    counted();
    return __libc_pvalloc(size);
}
}
#pragma GCC visibility pop

namespace eng::diag {
bool allocationsCounted() { return true; }
bool alignedAllocationsCounted() { return true; }
}  // namespace eng::diag

#endif

namespace eng::diag {
std::uint64_t threadAllocations() { return t_allocations; }
}  // namespace eng::diag
