#include "platform/core/Paths.h"

#include <cstdlib>
#include <system_error>

#ifndef JM_DEFAULT_RUNTIME_DIR
#define JM_DEFAULT_RUNTIME_DIR "runtime"
#endif

namespace jm::platform {

namespace {

#ifdef __ANDROID__
constexpr bool kAlwaysPackaged = true;
#else
constexpr bool kAlwaysPackaged = false;
#endif
bool g_fromPackage = kAlwaysPackaged;

// bin/../share/jagamalam beside an installed executable, or empty when the
// program does not run from an installed tree (the build tree, a test).
std::filesystem::path InstalledRuntimeDir() {
  std::error_code ec;
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec || exe.empty()) return {};
  const std::filesystem::path share = exe.parent_path().parent_path() / "share" / "jagamalam";
  if (!std::filesystem::is_directory(share / "data", ec)) return {};
  return share.lexically_normal();
}

}  // namespace

std::filesystem::path RuntimeDir() {
  // Packaged (the phone's app package): runtime paths are relative to the package.
  if (RuntimeFromPackage()) return {};
  if (const char* env = std::getenv("JM_RUNTIME_DIR"); env && *env) return env;
  static const std::filesystem::path installed = InstalledRuntimeDir();
  if (!installed.empty()) return installed;
  return JM_DEFAULT_RUNTIME_DIR;
}

std::filesystem::path RuntimePath(const std::filesystem::path& relative) { return RuntimeDir() / relative; }

bool RuntimeFromPackage() { return g_fromPackage; }
void SetRuntimeFromPackage(bool packaged) { g_fromPackage = kAlwaysPackaged || packaged; }

}  // namespace jm::platform
