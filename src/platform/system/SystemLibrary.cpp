/*
 * Opens a system library at most once per object and finds functions in it. Symbol goes through
 * Open, which remembers a failure, so later lookups return null without a second attempt or
 * warning.
 */
#include "platform/system/SystemLibrary.h"

#include <dlfcn.h>

#include <mutex>

#include "platform/core/Log.h"

namespace jm::platform {

namespace {
// One lock for every library, so threads making first calls together cannot race on tried_ and
// handle_.
std::mutex& OpenLock() {
  static std::mutex m;
  return m;
}
}  // namespace

SystemLibrary::SystemLibrary(const char* file, const char* shownName) : file_(file), shownName_(shownName) {}

bool SystemLibrary::Open() {
  const std::lock_guard<std::mutex> lock(OpenLock());
  if (tried_) return handle_ != nullptr;
  tried_ = true;
  handle_ = ::dlopen(file_, RTLD_NOW | RTLD_LOCAL);
  if (!handle_) {
    const char* why = ::dlerror();
    failure_ = std::string(shownName_) + " is not installed (" + (why ? why : file_) + ")";
    Log::Warning("{}; what needs it is left out", failure_);
  }
  return handle_ != nullptr;
}

void* SystemLibrary::Symbol(const char* name) {
  if (!Open()) return nullptr;
  void* fn = ::dlsym(handle_, name);
  if (!fn) Log::Warning("{} has no function {}", shownName_, name);
  return fn;
}

}  // namespace jm::platform
