#include "platform/core/Paths.h"

#include <cstdlib>

#ifndef JM_DEFAULT_RUNTIME_DIR
#define JM_DEFAULT_RUNTIME_DIR "runtime"
#endif

namespace jm::platform {

std::filesystem::path RuntimeDir() {
  if (const char* env = std::getenv("JM_RUNTIME_DIR"); env && *env) return env;
  return JM_DEFAULT_RUNTIME_DIR;
}

std::filesystem::path RuntimePath(const std::filesystem::path& relative) { return RuntimeDir() / relative; }

}  // namespace jm::platform
