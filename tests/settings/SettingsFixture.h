#pragma once
// A scene ("Gameplay" or "MainMenu") built for real with the services the
// settings reach: the mixer, the renderer (headless), input and the interface.
// A restart keeps the data folder, as a player's next start does.
#include <string>

#include "platform/audio/Audio.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/render/Renderer.h"
#include "platform/window/HeadlessWindow.h"
#include "platform/window/WindowService.h"
#include "settings/SettingManager.h"
#include "support/GameplayFixture.h"

namespace jm::test {

class SettingsFixture : public GameplayFixture {
 protected:
  SettingsFixture() : GameplayFixture("settings") {}

  void Start(const std::string& scene = "Gameplay") {
    engine.reset();
    platform::PrefsStore::ResetShared();
    NewEngine(3);
    window = &engine->AddService<platform::WindowService>(std::make_unique<platform::HeadlessWindow>());
    input = &engine->AddService<platform::Input>();
    renderer = &engine->AddService<platform::Renderer>(nullptr);
    ui = &engine->AddService<platform::UiService>(*engine);
    engine->SetSceneRegistry(&registry);
    ASSERT_TRUE(engine->LoadScene(scene));
    Frames(2);
  }
  bool Click(const std::string& name) { return ui->ClickByName(name); }
  SettingManager& screen() { return *engine->scene().FindComponent<SettingManager>(); }
  template <class T>
  T& Control(const char* name) {
    return *engine->scene().FindIncludingInactive(name)->GetComponent<T>();
  }
  float MixerVolume(const char* group) { return platform::Audio::Current().Group(group).volume; }
  std::filesystem::path file() const { return dir / "settings.json"; }

  platform::HeadlessWindow& desktop() { return static_cast<platform::HeadlessWindow&>(window->window()); }

  platform::WindowService* window = nullptr;
  platform::Input* input = nullptr;
  platform::Renderer* renderer = nullptr;
};

}  // namespace jm::test
