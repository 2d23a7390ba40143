#pragma once
// The player's settings record, which is also the content of "settings.json".
// The first seven keys keep their order and meaning; ours follow them, so an
// older file (with fewer keys) still loads.
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace jm {

struct SettingsSaveData {
  float BGMVolume = 4;     // music volume in tenths (slider value)
  float SFXVolume = 10;    // sound-effect volume in tenths
  float sensitivity = 2;   // look sensitivity in tenths
  float resolution = 10;   // render scale in tenths
  float drawDistance = 3;  // index into the draw-distance table
  bool shadow = true;      // the sun casts shadows
  bool showFps = true;     // the frame-rate display is shown

  bool fullscreen = false;
  bool invertY = false;
  float fov = 60;                     // vertical field of view, degrees
  bool subtitles = true;
  std::string scareIntensity = "full";  // "full" or "reduced"
  bool pauseOnFocusLoss = true;
  std::string language = "id";
  // The ad service: "off", or a test mode of the local one (see --ads).
  std::string adsMode = "fill";
  bool hints = true;  // the first night's hints (content/OnboardingHints)

  // Slider ranges; a value read from the file outside them is clamped.
  static constexpr float kVolumeMin = 0, kVolumeMax = 10;
  static constexpr float kSensitivityMin = 1, kSensitivityMax = 10;
  static constexpr float kResolutionMin = 5, kResolutionMax = 10;
  static constexpr float kDrawDistanceMin = 0, kDrawDistanceMax = 3;
  static constexpr float kFovMin = 50, kFovMax = 90;

  // The seven keys in their order, then ours, one key per line.
  nlohmann::ordered_json ToJson() const;
  std::string ToText() const;
  // Starts from the defaults and takes every usable value of `j`: a missing key
  // keeps its default, a wrong type takes the default, a number out of range
  // is clamped. Each fixed value adds a line to `problems` (for the log).
  static SettingsSaveData FromJson(const nlohmann::json& j, std::string& problems);

  bool operator==(const SettingsSaveData&) const = default;
};

}  // namespace jm
