/*
 * Makes and removes a scratch folder named from tag, process id and a shared counter, so
 * concurrent runs and repeated tags stay apart.
 */
#include "support/TempDir.h"

#include <unistd.h>

#include <atomic>
#include <cstdlib>

namespace jm::test {

TempDir::TempDir(const std::string& tag) {
  static std::atomic<int> counter{0};
  const char* base = std::getenv("JM_TEST_TMP");
  const std::filesystem::path root = base && *base ? base : std::filesystem::temp_directory_path() / "jm-tests";
  path_ = root / (tag + "-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
  std::filesystem::remove_all(path_);
  std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

}  // namespace jm::test
