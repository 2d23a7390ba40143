#pragma once
// The preference store: string, int and float entries kept in one JSON file
// ("prefs.json" in the data folder). Written atomically on Save. A file that is
// not a JSON object is kept aside (logged) and the store starts empty.
#include <filesystem>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace jm::platform {

class PrefsStore {
 public:
  static constexpr const char* kFileName = "prefs.json";

  // The store of the current data folder, loaded on first use.
  static PrefsStore& Shared();
  // Drops the shared store so the next Shared() reloads (tests, new data folder).
  static void ResetShared();

  explicit PrefsStore(std::filesystem::path file);

  bool HasKey(const std::string& key) const;
  void DeleteKey(const std::string& key);
  void DeleteAll();
  std::string GetString(const std::string& key, const std::string& fallback = "") const;
  int GetInt(const std::string& key, int fallback = 0) const;
  float GetFloat(const std::string& key, float fallback = 0) const;
  void SetString(const std::string& key, const std::string& value);
  void SetInt(const std::string& key, int value);
  void SetFloat(const std::string& key, float value);
  // Writes the file now. False (logged) when it could not be written.
  bool Save();

  const std::filesystem::path& file() const { return file_; }

 private:
  void Load();
  std::filesystem::path file_;
  nlohmann::ordered_json entries_ = nlohmann::ordered_json::object();
};

}  // namespace jm::platform
