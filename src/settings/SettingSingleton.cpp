/*
 * Gives a scene access to the settings record owned by the engine's service. loadSettings points
 * into that service, so a change made through one holder is seen by the others. OnCreate fills the
 * path and the pointer only when the claim on Instance succeeds; the static Current needs no
 * holder at all.
 */
#include "settings/SettingSingleton.h"

#include "platform/core/Engine.h"
#include "platform/core/OneInstance.h"
#include "settings/SettingsService.h"

namespace jm {

using namespace jm::platform;

SettingSingleton* SettingSingleton::Instance = nullptr;

SettingsService& SettingSingleton::service() { return SettingsService::Of(Engine::Current()); }

void SettingSingleton::OnCreate() {
  if (!OneInstance::Claim(Instance, *this)) return;
  SettingsService& s = service();
  settingSaveLocation = s.path().string();
  // The first holder of the run reads the file; later scenes' holders take the
  // record the service carried over.
  loadSettings = &s.record();
}

void SettingSingleton::OnDestroyed() { OneInstance::Release(Instance, *this); }

void SettingSingleton::LoadSettings() { loadSettings = &service().Load(); }

// Resets the record in memory only; the file keeps its content until SaveSettings.
void SettingSingleton::LoadDefaultValue() {
  loadSettings = &service().record();
  *loadSettings = SettingsSaveData{};
}

bool SettingSingleton::SaveSettings(const SettingsSaveData& settingsSave) {
  const bool ok = service().Save(settingsSave);
  loadSettings = &service().record();
  return ok;
}

// The defaults are static so that the returned reference stays valid when no engine exists.
const SettingsSaveData& SettingSingleton::Current() {
  static const SettingsSaveData kDefaults;
  if (!Engine::HasCurrent()) return kDefaults;
  return SettingsService::Of(Engine::Current()).record();
}

}  // namespace jm
