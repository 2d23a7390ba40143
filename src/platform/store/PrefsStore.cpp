#include "platform/store/PrefsStore.h"

#include <memory>

#include "platform/core/Log.h"
#include "platform/store/DataFolder.h"
#include "platform/store/TextFile.h"

namespace jm::platform {

namespace {
std::unique_ptr<PrefsStore>& SharedSlot() {
  static std::unique_ptr<PrefsStore> s;
  return s;
}
}  // namespace

PrefsStore& PrefsStore::Shared() {
  auto& s = SharedSlot();
  if (!s) s = std::make_unique<PrefsStore>(DataFolder::File(kFileName));
  return *s;
}

void PrefsStore::ResetShared() { SharedSlot().reset(); }

PrefsStore::PrefsStore(std::filesystem::path file) : file_(std::move(file)) { Load(); }

void PrefsStore::Load() {
  entries_ = nlohmann::ordered_json::object();
  const auto text = TextFile::Read(file_);
  if (!text) return;
  auto parsed = nlohmann::ordered_json::parse(*text, nullptr, false);
  if (parsed.is_discarded() || !parsed.is_object()) {
    const auto aside = TextFile::KeepAside(file_);
    Log::Warning("Preference store '{}' is corrupt ({}); kept aside as '{}', starting empty", file_.string(),
                 parsed.is_discarded() ? "not valid JSON" : "not a JSON object", aside.string());
    return;
  }
  // Only the three entry kinds are kept; anything else is dropped with a warning.
  for (auto it = parsed.begin(); it != parsed.end(); ++it) {
    if (it.value().is_string() || it.value().is_number()) {
      entries_[it.key()] = it.value();
    } else {
      Log::Warning("Preference store entry '{}' has an unsupported type; ignored", it.key());
    }
  }
}

bool PrefsStore::HasKey(const std::string& key) const { return entries_.contains(key); }
void PrefsStore::DeleteKey(const std::string& key) { entries_.erase(key); }
void PrefsStore::DeleteAll() { entries_ = nlohmann::ordered_json::object(); }

std::string PrefsStore::GetString(const std::string& key, const std::string& fallback) const {
  auto it = entries_.find(key);
  return it != entries_.end() && it->is_string() ? it->get<std::string>() : fallback;
}

int PrefsStore::GetInt(const std::string& key, int fallback) const {
  auto it = entries_.find(key);
  return it != entries_.end() && it->is_number_integer() ? it->get<int>() : fallback;
}

float PrefsStore::GetFloat(const std::string& key, float fallback) const {
  auto it = entries_.find(key);
  return it != entries_.end() && it->is_number() ? it->get<float>() : fallback;
}

void PrefsStore::SetString(const std::string& key, const std::string& value) { entries_[key] = value; }
void PrefsStore::SetInt(const std::string& key, int value) { entries_[key] = value; }
void PrefsStore::SetFloat(const std::string& key, float value) { entries_[key] = value; }

bool PrefsStore::Save() {
  std::error_code ec;
  if (file_.has_parent_path()) std::filesystem::create_directories(file_.parent_path(), ec);
  return TextFile::WriteAtomic(file_, entries_.dump(2) + "\n");
}

}  // namespace jm::platform
