#pragma once
// Asks the processor for a whole object's memory ahead of its use (engine
// layer only): walks over thousands of bodies lying all over memory fetch the
// next ones while working on this one, instead of waiting on each in turn.
#include <cstddef>

namespace jm::platform {

template <typename T>
inline void FetchAhead(const T& x) {
  const char* p = reinterpret_cast<const char*>(&x);
  for (std::size_t at = 0; at < sizeof(T); at += 64) __builtin_prefetch(p + at);
}

}  // namespace jm::platform
