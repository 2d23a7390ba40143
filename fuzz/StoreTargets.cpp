// The preference store, the saved game kept in it, and settings.json.
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "FuzzTargets.h"
#include "platform/store/JsonText.h"
#include "platform/store/PrefsStore.h"
#include "settings/SettingsSaveData.h"
#include "shift/DataGame.h"

namespace jm::fuzz {

namespace {

std::string_view Text(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

std::string ReadWhole(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace

// A store read from any file and saved, then read and saved again, writes the
// same bytes: nothing it kept changes or goes missing on the way.
std::string PrefsStoreFile(const std::uint8_t* data, std::size_t size) {
  QuietLog();
  const std::filesystem::path folder = std::filesystem::path(ScratchDir()) / "prefs";
  std::filesystem::remove_all(folder);  // the copies set aside would pile up
  const std::string file = WriteScratch("prefs/prefs.json", Text(data, size));
  std::string first;
  {
    platform::PrefsStore store(file);
    if (!store.heldBack().empty()) return "a file that was read whole was held back: " + store.heldBack();
    (void)store.GetString("SaveGame");
    (void)store.GetInt("IsNewPlayer");
    (void)store.GetFloat("Volume");
    (void)store.GetRaw("SaveGame");
    std::string why;
    if (!store.Save(&why)) return "the store could not be saved: " + why;
    first = ReadWhole(file);
  }
  platform::PrefsStore again(file);
  std::string why;
  if (!again.Save(&why)) return "the saved store could not be saved again: " + why;
  if (ReadWhole(file) != first) return "a saved store changed when read and saved again";
  return {};
}

// A saved game that reads at all writes a text that reads as the same game.
std::string SavedGame(const std::uint8_t* data, std::size_t size) {
  QuietLog();
  std::string problem;
  const auto game = DataGame::FromJson(Text(data, size), problem);
  if (!game) return problem.empty() ? "a refused saved game gave no reason" : "";
  const std::string text = game->ToJson();
  const auto back = DataGame::FromJson(text, problem);
  if (!back) return "a saved game written by the game was refused: " + problem;
  if (back->ToJson() != text) return "a saved game changed when written and read again";
  return {};
}

// Settings taken from any JSON object are within their ranges, and the file
// written from them reads back as the same settings with nothing to repair.
std::string SettingsFile(const std::uint8_t* data, std::size_t size) {
  QuietLog();
  std::string problem;
  const auto parsed = platform::JsonText::Parse<nlohmann::json>(Text(data, size), problem);
  if (parsed.is_discarded() || !parsed.is_object()) return {};
  std::string problems;
  const SettingsSaveData record = SettingsSaveData::FromJson(parsed, problems);
  if (!(record.BGMVolume >= SettingsSaveData::kVolumeMin && record.BGMVolume <= SettingsSaveData::kVolumeMax) ||
      !(record.fov >= SettingsSaveData::kFovMin && record.fov <= SettingsSaveData::kFovMax))
    return "a setting outside its range was taken";
  const auto reread = platform::JsonText::Parse<nlohmann::json>(record.ToText(), problem);
  std::string again;
  if (!(SettingsSaveData::FromJson(reread, again) == record)) return "written settings read back differently";
  if (!again.empty()) return "written settings needed repairs: " + again;
  return {};
}

}  // namespace jm::fuzz
