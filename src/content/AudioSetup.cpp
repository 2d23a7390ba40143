/*
 * Turns the sound table into audio objects. One entry point starts a scene's ambient loops and
 * scattered night sounds; the other creates the single AudioManager, gives it its sources and
 * fills its lists. Each reads the table afresh when it needs it. Problems in the data are skipped
 * or replaced by a default, often with a log line, so a missing table costs sound but does not
 * stop the scene.
 */
#include "content/AudioSetup.h"

#include <nlohmann/json.hpp>

#include "content/NightSoundBed.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/store/JsonText.h"
#include "platform/store/TextFile.h"
#include "settings/AudioManager.h"

namespace jm {

using namespace jm::platform;

namespace {

constexpr const char* kTable = "data/sound_effects.json";

// Gives an empty list when there is no audio service or no "clips" array. Entries that are not
// text or yield no clip are dropped without a message, so the result can be shorter than the
// table's list.
std::vector<const AudioClip*> Clips(const nlohmann::json& entry) {
  std::vector<const AudioClip*> clips;
  if (!Audio::HasCurrent() || !entry.contains("clips") || !entry["clips"].is_array()) return clips;
  for (const auto& file : entry["clips"])
    if (file.is_string())
      if (const AudioClip* c = Audio::Current().Clip(file.get<std::string>())) clips.push_back(c);
  return clips;
}

float Volume(const nlohmann::json& entry) {
  const auto it = entry.find("volume");
  float volume = 1.0f;
  // An absent volume means 1 without a message. One such as 1.5 fails the range test and is
  // reported, and the 1 set above stands.
  if (it != entry.end() && !JsonText::NumberIn(*it, 0.0f, 1.0f, volume))
    Log::Warning("Audio: {}: a 'volume' of {} is outside 0..1; 1 is used", kTable, it->dump());
  return volume;
}

// The result is an object in every case, empty on failure, so callers can look up sections without
// testing for an error first.
nlohmann::json ReadTable() {
  const FileText f = TextFile::Load(RuntimePath(kTable), FileLimits::kData);
  if (!f.ok()) {
    Log::Warning("Audio: {} cannot be read ({}); no music or sound effects", kTable, f.reason);
    return nlohmann::json::object();
  }
  std::string problem;
  nlohmann::json table = JsonText::Parse<nlohmann::json>(f.text, problem);
  if (table.is_discarded() || !table.is_object()) {
    // The problem text is empty when the file is valid JSON of another kind, such as a list, so
    // that case gets its own wording.
    Log::Error("Audio: {} is {}; no music or sound effects", kTable,
               problem.empty() ? std::string("not a JSON object") : problem);
    return nlohmann::json::object();
  }
  return table;
}

// The ghost source must already be assigned, because its clip is set through it here. An effect or
// track with no usable clip is still listed under its name, with an empty clip list.
void Fill(AudioManager& m, const nlohmann::json& table) {
  if (auto it = table.find("effects"); it != table.end() && it->is_object())
    for (const auto& [name, entry] : it->items()) m.SFXSounds.push_back(SFX{name, Clips(entry), Volume(entry)});
  if (auto it = table.find("music"); it != table.end() && it->is_object())
    for (const auto& [name, entry] : it->items()) m.BGMSounds.push_back(BGM{name, Clips(entry)});
  if (auto it = table.find("loops"); it != table.end() && it->is_object())
    if (auto ghost = it->find("Ghost Effect"); ghost != it->end()) {
      const auto clips = Clips(*ghost);
      m.ghostEffectSource->clip = clips.empty() ? nullptr : clips.front();
      m.volumeGhostEffect = Volume(*ghost);
    }
  // This JSON type keeps its keys sorted, so the first track is the first by name, not by place in
  // the file: of "Night" and "Menu", "Menu" is chosen.
  if (!m.BGMSounds.empty()) m.BGMOnStart = m.BGMSounds.front().name;
}

// A looping source of the table's "loops" entry `name`, playing; null when the entry has no clip.
AudioSource* StartLoop(Scene& scene, const nlohmann::json& table, const char* name, SceneObject* parent) {
  const auto loops = table.find("loops");
  if (loops == table.end() || !loops->is_object() || !loops->contains(name)) {
    Log::Warning("Audio: {} has no loop '{}'; it stays silent", kTable, name);
    return nullptr;
  }
  const auto clips = Clips((*loops)[name]);
  // A missing entry is reported above, but one without a usable clip ends here quietly.
  if (clips.empty()) return nullptr;
  // The source is only set up here; the caller starts it with Play, which leaves room to make it
  // spatial first.
  auto& s = scene.CreateObject(name, parent).AddComponent<AudioSource>();
  s.clip = clips.front();
  s.volume = Volume((*loops)[name]);
  s.loop = true;
  s.group = Audio::kSfx;
  return &s;
}

// [lo, hi] of the bed's key, kept as `range` when absent or not two ordered numbers in lo..hi.
void ReadRange(const char* bed, const nlohmann::json& entry, const char* key, float lo, float hi, Vec2& range) {
  const auto it = entry.find(key);
  if (it == entry.end()) return;
  float a = 0, b = 0;
  // The size is tested before the elements are read. Both numbers go into locals, so a pair is
  // taken whole or not at all: with limits 0 to 600, [5, 20] is accepted, while [20, 5] is
  // reported and the old range stays.
  if (!it->is_array() || it->size() != 2 || !JsonText::NumberIn((*it)[0], lo, hi, a) ||
      !JsonText::NumberIn((*it)[1], lo, hi, b) || a > b) {
    Log::Warning("Audio: {}: bed '{}': '{}' is {}, not two ordered numbers from {} to {}; {}..{} is used", kTable, bed,
                 key, it->dump(), lo, hi, range.x, range.y);
    return;
  }
  range = {a, b};
}

std::vector<Vec3> ReadSpots(const char* bed, const nlohmann::json& entry) {
  std::vector<Vec3> spots;
  const auto it = entry.find("spots");
  if (it == entry.end() || !it->is_array()) return spots;
  for (const auto& p : *it) {
    // Declared anew for each spot, so coordinates read before a bad one is met are thrown away
    // with it.
    Vec3 v(0);
    if (p.is_array() && p.size() == 3 && JsonText::NumberIn(p[0], -1000.0f, 1000.0f, v.x) &&
        JsonText::NumberIn(p[1], -1000.0f, 1000.0f, v.y) && JsonText::NumberIn(p[2], -1000.0f, 1000.0f, v.z))
      spots.push_back(v);
    else
      Log::Warning("Audio: {}: bed '{}': the spot {} is not three numbers; it is left out", kTable, bed, p.dump());
  }
  return spots;
}

// The night outside: each entry of the table's "beds" plays on its own voices.
void BuildSoundBeds(Scene& scene, const nlohmann::json& table) {
  const auto beds = table.find("beds");
  if (beds == table.end() || !beds->is_object()) return;
  SceneObject& root = scene.CreateObject("NightSounds");
  for (const auto& [name, entry] : beds->items()) {
    if (!entry.is_object()) continue;  // "about"
    SoundBedPlan plan;
    plan.clips = Clips(entry);
    // A bed without clips gets no object at all, and its other settings are not checked.
    if (plan.clips.empty()) continue;
    int voices = 1;
    if (auto v = entry.find("voices"); v != entry.end() && !JsonText::NumberIn(*v, 1, 8, voices))
      Log::Warning("Audio: {}: bed '{}': 'voices' is {}, not 1..8; 1 is used", kTable, name, v->dump());
    plan.voices = voices;
    // Ranges that are absent or refused keep the defaults of SoundBedPlan. The limits differ by
    // key: pitch must stay within 0.25 to 4 and volume within 0 to 1.
    ReadRange(name.c_str(), entry, "every", 0, 600, plan.every);
    ReadRange(name.c_str(), entry, "pitch", 0.25f, 4, plan.pitch);
    ReadRange(name.c_str(), entry, "volume", 0, 1, plan.volume);
    ReadRange(name.c_str(), entry, "distance", 0.1f, 1000, plan.distance);
    plan.spots = ReadSpots(name.c_str(), entry);
    scene.CreateObject(name, &root).AddComponent<NightSoundBed>().plan = std::move(plan);
  }
}

}  // namespace

void BuildAmbientSounds(Scene& scene) {
  const nlohmann::json table = ReadTable();
  if (AudioSource* night = StartLoop(scene, table, "Night", nullptr)) night->Play();
  // The lamp may be missing; the hum is then created without a parent and still plays.
  SceneObject* tube = scene.Find("LampuTL");
  if (AudioSource* hum = StartLoop(scene, table, "Tube Light", tube)) {
    hum->spatial = true;
    hum->minDistance = 0.6f;
    hum->maxDistance = 7;
    if (!tube) Log::Warning("Audio: no tube light 'LampuTL'; its hum sounds from the origin");
    hum->Play();
  }
  BuildSoundBeds(scene, table);
}

AudioManager& BuildAudioManager(Scene& scene) {
  // An existing manager is returned as it is: the table is not read again and no sources are added
  // to the given scene.
  if (AudioManager* existing = AudioManager::instance) return *existing;
  SceneObject& root = scene.CreateObject("AudioManager");
  auto& m = root.AddComponent<AudioManager>();
  auto source = [&](const char* name, const char* group) -> AudioSource& {
    auto& s = scene.CreateObject(name, &root).AddComponent<AudioSource>();
    s.group = group;
    return s;
  };
  m.BGMSource = source("BGM", Audio::kMusic);
  m.SFXSource = source("SFX", Audio::kSfx);
  AudioSource& ghost = source("GhostEffect", Audio::kSfx);
  ghost.loop = true;
  m.ghostEffectSource = ghost;
  // Comes after the three sources are assigned, since Fill writes the ghost clip into one of them.
  Fill(m, ReadTable());
  return m;
}

}  // namespace jm
