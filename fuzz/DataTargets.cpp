// The designer's data files (data/*.json, read through DataAsset) and the
// sound table (data/sound_effects.json).
#include <cstdlib>
#include <filesystem>

#include <nlohmann/json.hpp>

#include "FuzzTargets.h"
#include "content/AudioSetup.h"
#include "content/DataAsset.h"
#include "content/EventContent.h"
#include "platform/core/Scene.h"
#include "platform/store/JsonText.h"
#include "settings/AudioManager.h"

namespace jm::fuzz {

namespace {

// A view, not a copy: it is valid only as long as the input bytes, and the explicit size keeps any
// zero bytes inside it.
std::string_view Text(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// Asks for every key of `node` in every way a data file is read: a value that
// is refused leaves the field as it was, a value that is taken is in range.
std::string ReadEveryWay(const DataAsset& asset, const nlohmann::json& node, int depth) {
  // The root is depth 0, so nine nested levels are read; deeper ones are skipped, which bounds the
  // recursion.
  if (!node.is_object() || depth > 8) return {};
  for (const auto& [key, value] : node.items()) {
    // Each field starts with a recognisable value, so a read that returns false yet writes to its
    // field shows up.
    std::int32_t i = 7;
    float f = 0.5f;
    bool b = false;
    std::string s = "kept";
    std::vector<std::string> list{"kept"};
    platform::Vec3 v(1, 2, 3);
    if (!asset.Read(key, i) && i != 7) return "a refused whole number changed its field";
    // Written as a negated "within the limit" because NaN fails every comparison: a NaN that was
    // taken is reported, where "greater than" would let it pass.
    if (asset.Read(key, f) ? !(std::abs(f) <= DataAsset::kLimit) : f != 0.5f)
      return "a number beyond the limit was taken, or a refused one changed its field";
    asset.Read(key, b);
    if (!asset.Read(key, s) && s != "kept") return "a refused text changed its field";
    if (!asset.Read(key, list) && list != std::vector<std::string>{"kept"}) return "a refused list changed its field";
    if (asset.Read(key, v) ? !(std::abs(v.x) <= DataAsset::kLimit && std::abs(v.y) <= DataAsset::kLimit &&
                               std::abs(v.z) <= DataAsset::kLimit)
                           : v != platform::Vec3(1, 2, 3))
      return "a vector beyond the limit was taken, or a refused one changed its field";
    float step = 1;
    // The lower bound is exclusive here and inclusive in ReadIn: a step of 0 must be refused, 3600
    // may be taken.
    if (asset.ReadAbove(key, step, 0, 3600) && !(step > 0 && step <= 3600)) return "a step outside its range was taken";
    float in = 0;
    if (asset.ReadIn(key, in, -1, 1) && !(in >= -1 && in <= 1)) return "a number outside its range was taken";
    std::int32_t whole = 0;
    if (asset.ReadIn(key, whole, 0, 10) && !(whole >= 0 && whole <= 10)) return "a count outside its range was taken";
    if (value.is_object())
      if (auto why = ReadEveryWay(asset.Section(key), value, depth + 1); !why.empty()) return why;
    if (value.is_array()) {
      // Sections are matched to the array's objects in order, so k advances only on objects: in
      // [1, {a}, "x", {b}], {a} pairs with section 0 and {b} with section 1. The size test keeps k
      // in bounds.
      const auto sections = asset.Sections(key);
      std::size_t k = 0;
      for (const auto& item : value)
        if (item.is_object() && k < sections.size())
          if (auto why = ReadEveryWay(sections[k++], item, depth + 1); !why.empty()) return why;
    }
  }
  return {};
}

}  // namespace

// Parses the same bytes twice, as an asset and as plain JSON, so the plain tree supplies the keys
// to ask the asset for. A refused asset is a broken property only if the plain parse gave an
// object.
std::string DataFile(const std::uint8_t* data, std::size_t size) {
  QuietLog();
  const DataAsset asset = DataAsset::FromText("data/fuzz.json", Text(data, size));
  (void)ReadEventData(asset);
  std::string problem;
  const auto node = platform::JsonText::Parse<nlohmann::json>(Text(data, size), problem, true);
  if (!asset.ok()) return node.is_object() ? "a JSON object was refused as a data file" : "";
  return ReadEveryWay(asset, node, 0);
}

// The table read as the game starts a scene: the audio manager and the loops.
std::string SoundEffects(const std::uint8_t* data, std::size_t size) {
  QuietLog();
  // The static runs its lambda on the first input only; the folder is the same for the whole
  // process, while the table in it is rewritten for each input.
  static const bool runtime = [] {
    ::setenv("JM_RUNTIME_DIR", (ScratchDir() + "/runtime").c_str(), 1);
    return true;
  }();
  (void)runtime;
  WriteScratch("runtime/data/sound_effects.json", Text(data, size));
  {
    // The block ends the scene before the instance check below; m refers to an object of that
    // scene and must not be used after it.
    platform::Scene scene("Fuzz");
    AudioManager& m = BuildAudioManager(scene);
    BuildAmbientSounds(scene);
    if (!(m.volumeGhostEffect >= 0 && m.volumeGhostEffect <= 1)) return "a loop volume outside 0..1";
    for (const auto& sfx : m.SFXSounds)
      if (!(sfx.volume >= 0 && sfx.volume <= 1)) return "an effect volume outside 0..1";
  }
  if (AudioManager::instance) return "the audio manager outlived its scene";
  return {};
}

}  // namespace jm::fuzz
