#pragma once
// Whole-file text reading and atomic writing: the one way the game reads a file,
// its own (store, settings) and the shipped ones (data, fonts, sounds, voices,
// pictures). Reading never throws: it checks that the path is a regular file
// within the size limit of its kind before it reads, and says why when it
// cannot. A relative path that is not on disk while the runtime files come from
// a package (the phone's app package) is read from the package instead.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace jm::platform {

// What reading a file found.
enum class ReadStatus {
  Ok,
  Missing,     // nothing at the path: the only case that means "no file yet"
  NotRegular,  // a directory, a device, a pipe...
  TooLarge,    // above the size limit of its kind
  Failed,      // there, but it could not be read (permission, I/O error)
};

struct FileText {
  ReadStatus status = ReadStatus::Missing;
  std::string text;    // the content when Ok
  std::string reason;  // why not, in words, when not Ok
  bool ok() const { return status == ReadStatus::Ok; }
};

// Size limits per kind of file, checked before a file is read whole. Far above
// what the game writes or ships, low enough that a stray file cannot stall a start.
struct FileLimits {
  static constexpr std::uintmax_t kStore = 4u << 20;     // the preference store
  static constexpr std::uintmax_t kSettings = 1u << 20;  // settings, the user's bindings
  static constexpr std::uintmax_t kData = 4u << 20;      // each file in data/
  static constexpr std::uintmax_t kScript = 16u << 20;   // a scripted input file
  static constexpr std::uintmax_t kAsset = 64u << 20;    // sounds, fonts
};

class TextFile {
 public:
  // The whole file, or why not (see ReadStatus).
  static FileText Load(const std::filesystem::path& path, std::uintmax_t maxBytes);
  // The whole file, or nothing when it cannot be read (any reason, limit kAsset).
  static std::optional<std::string> Read(const std::filesystem::path& path);
  // Whether Load would find a file there (on disk or in the package).
  static bool Exists(const std::filesystem::path& path);
  // The names of the files in `folder` ending in `extension` (such as ".json"),
  // in name order: from the disk, or from a packaged folder's listing.
  static std::vector<std::string> ListFolder(const std::filesystem::path& folder, const std::string& extension);
  // Writes a temporary file beside the target, syncs it, renames it over the
  // target and syncs the folder: a crash leaves the old or the new content,
  // never a mix. False (logged) on failure; the old file is then untouched.
  // `whyNot` (optional) receives the reason in words.
  static bool WriteAtomic(const std::filesystem::path& path, std::string_view content, std::string* whyNot = nullptr);
  // Renames a bad file to "<name>.bad" (then ".bad2" ... up to kAsideLimit;
  // past that the oldest is dropped, logged) so nothing is lost. Returns the new
  // path, or empty on failure (logged) with the file left where it was.
  static std::filesystem::path KeepAside(const std::filesystem::path& path);
  static constexpr int kAsideLimit = 5;

  // Tests only: make reads or writes of paths for which `fails` holds fail with
  // errno `error` (an I/O error, a full disk). Pass nullptr to stop.
  using FailWhen = std::function<bool(const std::filesystem::path&)>;
  static void InjectReadFailure(FailWhen fails, int error = 5);
  static void InjectWriteFailure(FailWhen fails, int error = 28);
};

}  // namespace jm::platform
