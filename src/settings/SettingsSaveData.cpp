/*
 * Turns the settings record into JSON text and back, mending bad values one by one instead of
 * rejecting the whole object. FromJson starts from a default record and hands each field to a
 * reader, which overwrites it only with a usable value and appends what it had to report to one
 * shared problems string. That string stays empty when there was nothing to note.
 */
#include "settings/SettingsSaveData.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace jm {

namespace {

using nlohmann::json;

void Note(std::string& problems, const std::string& line) {
  problems += (problems.empty() ? "" : "; ") + line;
}

// Keys of our own are missing from every older file: that is no problem to note.
bool IsOurs(const char* key) {
  // A key on this list is reported when it is absent. One left off the list stays silent, which
  // suits keys added later.
  static constexpr const char* kFirstSeven[] = {"BGMVolume", "SFXVolume", "sensitivity", "resolution",
                                                "drawDistance", "shadow", "showFps"};
  return std::none_of(std::begin(kFirstSeven), std::end(kFirstSeven), [&](const char* k) { return std::string_view(k) == key; });
}

void ReadNumber(const json& j, const char* key, float& value, float lo, float hi, std::string& problems) {
  auto it = j.find(key);
  if (it == j.end()) {
    if (!IsOurs(key)) Note(problems, fmt::format("'{}' missing, default {}", key, value));
    return;
  }
  if (!it->is_number()) {
    Note(problems, fmt::format("'{}' is not a number, default {}", key, value));
    return;
  }
  const double v = it->get<double>();
  // With the volume range 0..10, a stored 12.5 becomes 10 and is noted, while 7 passes unchanged.
  // A value that is not finite leaves the field at its default.
  const float clamped = std::isfinite(v) ? static_cast<float>(std::clamp(v, double(lo), double(hi))) : value;
  // Compared as floats, because 0.1 changes slightly when narrowed from double and would otherwise
  // be reported as out of range.
  if (!std::isfinite(v) || clamped != static_cast<float>(v))
    Note(problems, fmt::format("'{}' {} is outside {}..{}, {} used", key, v, lo, hi, clamped));
  value = clamped;
}

void ReadFlag(const json& j, const char* key, bool& value, std::string& problems) {
  auto it = j.find(key);
  if (it == j.end()) {
    if (!IsOurs(key)) Note(problems, fmt::format("'{}' missing, default {}", key, value));
    return;
  }
  // Numbers do not count as flags: a stored 0 or 1 is noted and the default stays.
  if (!it->is_boolean()) {
    Note(problems, fmt::format("'{}' is not true or false, default {}", key, value));
    return;
  }
  value = it->get<bool>();
}

void ReadChoice(const json& j, const char* key, std::string& value, std::initializer_list<const char*> allowed,
                std::string& problems) {
  auto it = j.find(key);
  if (it == j.end()) return;  // only our own keys are choices
  // The match is exact and case-sensitive, so "Full" is refused where "full" is allowed. The
  // default survives because the field is assigned only after this check.
  const bool known = it->is_string() &&
                     std::any_of(allowed.begin(), allowed.end(), [&](const char* a) { return *it == a; });
  if (!known) {
    Note(problems, fmt::format("'{}' is not one of the known values, default \"{}\"", key, value));
    return;
  }
  value = it->get<std::string>();
}

}  // namespace

// The ordered type keeps insertion order, so the order of these lines is the layout of the file;
// plain json would sort the keys by name. A field added here also needs its read in FromJson, or
// it falls back to its default at the next load.
nlohmann::ordered_json SettingsSaveData::ToJson() const {
  nlohmann::ordered_json j;
  j["BGMVolume"] = BGMVolume;
  j["SFXVolume"] = SFXVolume;
  j["sensitivity"] = sensitivity;
  j["resolution"] = resolution;
  j["drawDistance"] = drawDistance;
  j["shadow"] = shadow;
  j["showFps"] = showFps;
  j["fullscreen"] = fullscreen;
  j["invertY"] = invertY;
  j["fov"] = fov;
  j["subtitles"] = subtitles;
  j["scareIntensity"] = scareIntensity;
  j["pauseOnFocusLoss"] = pauseOnFocusLoss;
  j["language"] = language;
  j["adsMode"] = adsMode;
  j["hints"] = hints;
  return j;
}

std::string SettingsSaveData::ToText() const { return ToJson().dump(4) + "\n"; }

// Fields are looked up by name, so the order of keys in `j` does not matter. Unknown keys are
// ignored and are gone after the next save.
SettingsSaveData SettingsSaveData::FromJson(const json& j, std::string& problems) {
  SettingsSaveData s;
  ReadNumber(j, "BGMVolume", s.BGMVolume, kVolumeMin, kVolumeMax, problems);
  ReadNumber(j, "SFXVolume", s.SFXVolume, kVolumeMin, kVolumeMax, problems);
  ReadNumber(j, "sensitivity", s.sensitivity, kSensitivityMin, kSensitivityMax, problems);
  ReadNumber(j, "resolution", s.resolution, kResolutionMin, kResolutionMax, problems);
  ReadNumber(j, "drawDistance", s.drawDistance, kDrawDistanceMin, kDrawDistanceMax, problems);
  ReadFlag(j, "shadow", s.shadow, problems);
  ReadFlag(j, "showFps", s.showFps, problems);
  ReadFlag(j, "fullscreen", s.fullscreen, problems);
  ReadFlag(j, "invertY", s.invertY, problems);
  ReadNumber(j, "fov", s.fov, kFovMin, kFovMax, problems);
  ReadFlag(j, "subtitles", s.subtitles, problems);
  ReadChoice(j, "scareIntensity", s.scareIntensity, {"full", "reduced"}, problems);
  ReadFlag(j, "pauseOnFocusLoss", s.pauseOnFocusLoss, problems);
  ReadChoice(j, "language", s.language, {"id"}, problems);
  ReadChoice(j, "adsMode", s.adsMode,
             {"off", "fill", "slow", "nofill", "loaderror", "showerror", "closedearly", "doublereward", "lost"}, problems);
  ReadFlag(j, "hints", s.hints, problems);
  return s;
}

}  // namespace jm
