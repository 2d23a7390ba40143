#pragma once
// Counts every allocation of the program, so that a benchmark can show that its
// steady frames allocate nothing. Include it in exactly one file of a program:
// it replaces the global operator new and delete.
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>

namespace jm::bench {
inline std::atomic<std::uint64_t> g_allocations{0};
inline std::uint64_t Allocations() { return g_allocations.load(std::memory_order_relaxed); }
// When set, called on every allocation (a benchmark's tracer of where they come
// from). It runs inside operator new; what it allocates itself is not counted.
inline void (*g_allocationHook)(std::size_t) = nullptr;
}  // namespace jm::bench

// GCC cannot see that the replaced new and delete below pair malloc with free.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t n) {
  thread_local bool inHook = false;
  if (!inHook) {
    jm::bench::g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (auto* hook = jm::bench::g_allocationHook) {
      inHook = true;
      hook(n);
      inHook = false;
    }
  }
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t n) { return operator new(n); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
// Over-aligned types come here; counted as the others.
void* operator new(std::size_t n, std::align_val_t a) {
  const std::size_t align = static_cast<std::size_t>(a);
  jm::bench::g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::aligned_alloc(align, n ? (n + align - 1) / align * align : align)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t n, std::align_val_t a) { return operator new(n, a); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
