#pragma once
// The preference store: string, int and float entries kept in one JSON file
// ("prefs.json" in the data folder). Written atomically on Save.
//
// Only "no file there" means a fresh store. A file that is not a JSON object
// (or too large, or nested too deep) is kept aside whole (logged) and the store
// starts empty. A file that is there but cannot be read (not a regular file, no
// permission, an I/O error), or a bad one that could not be set aside, is left
// exactly as it is: the store starts empty in memory and Save refuses to write
// over it. Entries of other kinds are kept as they are and written back.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace jm::platform {

class PrefsStore {
 public:
  static constexpr const char* kFileName = "prefs.json";

  // The store of the current data folder, loaded on first use.
  static PrefsStore& Shared();
  // Drops the shared store so the next Shared() reloads (tests, new data folder).
  static void ResetShared();

  explicit PrefsStore(std::filesystem::path file);
  ~PrefsStore();
  PrefsStore(const PrefsStore&) = delete;
  PrefsStore& operator=(const PrefsStore&) = delete;

  bool HasKey(const std::string& key) const;
  void DeleteKey(const std::string& key);
  void DeleteAll();
  std::string GetString(const std::string& key, const std::string& fallback = "") const;
  int GetInt(const std::string& key, int fallback = 0) const;
  float GetFloat(const std::string& key, float fallback = 0) const;
  // The entry as JSON text whatever its kind ("" when absent).
  std::string GetRaw(const std::string& key) const;
  void SetString(const std::string& key, const std::string& value);
  void SetInt(const std::string& key, int value);
  void SetFloat(const std::string& key, float value);
  // Writes the file now. False (logged, with the reason in `whyNot`) when it
  // could not be written or must not be (see above).
  bool Save(std::string* whyNot = nullptr);

  // Why Save will not write over the file, or empty when it may.
  const std::string& heldBack() const { return heldBack_; }
  const std::filesystem::path& file() const { return file_; }

 private:
  void Load();
  void TakeEntries(const nlohmann::ordered_json& parsed);
  void SetAsideOrHold(const std::string& problem);
  struct Output;
  std::filesystem::path file_;
  std::filesystem::path folder_;  // made on Save when missing
  // The parsed entries, kept behind a pointer so that this header stays light.
  std::unique_ptr<nlohmann::ordered_json> entries_;
  std::unique_ptr<Output> output_;
  std::string heldBack_;
};

}  // namespace jm::platform
