/*
 * Holds the run's settings record and exchanges it with the settings file. Load treats a missing
 * file as silent defaults, sets an unusable one aside with an error, and passes a JSON object to
 * FromJson, which mends single values. Save replaces the record before it writes, so the run uses
 * the new values even when the write fails.
 */
#include "settings/SettingsService.h"

#include <system_error>

#include <nlohmann/json.hpp>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/store/DataFolder.h"
#include "platform/store/JsonText.h"
#include "platform/store/PrefsStore.h"
#include "platform/store/TextFile.h"

namespace jm {

using namespace jm::platform;

namespace {

// Why the file cannot be used at all, or empty when it can.
std::string Unusable(const std::filesystem::path& path, const FileText& file, nlohmann::json& parsed) {
  // Passing an error code keeps is_directory from throwing; if the check itself fails, the answer
  // is "is not a file".
  std::error_code ec;
  switch (file.status) {
    case ReadStatus::Ok: break;
    case ReadStatus::NotRegular: return std::filesystem::is_directory(path, ec) ? "is a folder" : "is not a file";
    case ReadStatus::TooLarge: return "is too large to be a settings file";
    default: return "cannot be read (" + file.reason + ")";
  }
  // Blank text would fail as JSON anyway; testing it first gives the log a clearer reason.
  if (file.text.find_first_not_of(" \t\r\n") == std::string::npos) return "is empty";
  std::string problem;
  parsed = JsonText::Parse<nlohmann::json>(file.text, problem);
  if (parsed.is_discarded()) return problem == "not valid JSON" ? "is not valid JSON" : "is " + problem;
  if (!parsed.is_object()) return "is not a JSON object";
  return {};
}

}  // namespace

SettingsService& SettingsService::Of(Engine& engine) {
  if (auto* s = engine.GetService<SettingsService>()) return *s;
  return engine.AddService<SettingsService>();
}

std::filesystem::path SettingsService::path() const { return DataFolder::File(kFileName); }

// Load sets the flag whatever it finds, so a missing or broken file is not tried again on each
// call.
SettingsSaveData& SettingsService::record() {
  if (!loaded_) Load();
  return record_;
}

// Runs only when the file is missing or unusable, so an old preference never overrides a value
// from a readable file.
void SettingsService::LoadDefaults() {
  record_ = SettingsSaveData{};
  // Two choices were kept in the preference store before this file had them;
  // a player who made them keeps them until the first apply writes the file.
  const PrefsStore& prefs = PrefsStore::Shared();
  if (prefs.HasKey("ShowSubtitles")) record_.subtitles = prefs.GetInt("ShowSubtitles", 1) != 0;
  if (prefs.HasKey("scareIntensity")) {
    const std::string scare = prefs.GetString("scareIntensity");
    if (scare == "full" || scare == "reduced")
      record_.scareIntensity = scare;
    else
      Log::Warning("Preference 'scareIntensity' is '{}', but must be \"full\" or \"reduced\"; full is used", scare);
  }
}

SettingsSaveData& SettingsService::Load() {
  loaded_ = true;
  const std::filesystem::path file = path();
  const FileText text = TextFile::Load(file, FileLimits::kSettings);
  if (text.status == ReadStatus::Missing) {
    LoadDefaults();  // no file: the defaults, silently and without writing
    return record_;
  }
  nlohmann::json parsed;
  if (const std::string why = Unusable(file, text, parsed); !why.empty()) {
    // Done before the defaults take over, because the next Save writes to this same path and would
    // replace what the player had.
    const auto aside = TextFile::KeepAside(file);
    Log::Error("Settings: '{}' {}; {}, the defaults are used", file.string(), why,
               aside.empty() ? "it could not be kept aside" : "kept aside as '" + aside.filename().string() + "'");
    LoadDefaults();
    return record_;
  }
  std::string problems;
  // Assigned in place, so pointers and references handed out earlier stay valid and see the new
  // values.
  record_ = SettingsSaveData::FromJson(parsed, problems);
  if (!problems.empty()) Log::Warning("Settings: '{}': {}", file.string(), problems);
  return record_;
}

bool SettingsService::Save(const SettingsSaveData& settings) {
  // Stored and marked as loaded first: if Save is the first use, a later record() must not read
  // the file over the values just applied.
  record_ = settings;
  loaded_ = true;
  std::string whyNot;
  const bool ok = TextFile::WriteAtomic(path(), settings.ToText(), &whyNot);
  if (ok)
    Log::Info("Settings saved");
  else
    Log::Error("Settings: not saved ({}); the file keeps what it had", whyNot);
  return ok;
}

}  // namespace jm
