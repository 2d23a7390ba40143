#pragma once
// The "Gameplay" scene with the interface toolkit, started on a new game, for
// driving its panels by their buttons and by Escape.
#include <string>

#include "platform/core/Clock.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/store/PrefsStore.h"
#include "platform/window/HeadlessWindow.h"
#include "support/GameplayFixture.h"
#include "ui/CanvasManager.h"
#include "ui/PanelAnimation.h"
#include "ui/PanelOwners.h"

namespace jm::test {

class PanelsFixture : public GameplayFixture {
 protected:
  PanelsFixture() : GameplayFixture("panels") {}
  ~PanelsFixture() override {
    engine.reset();
    platform::Window::SetCurrent(nullptr);
  }

  // A new game in a headless window of this size (it stands in for the desktop).
  void Start(std::uint64_t seed = 11, int width = 1280, int height = 720) {
    window = std::make_unique<platform::HeadlessWindow>(width, height);
    platform::Window::SetCurrent(window.get());
    NewEngine(seed);
    input = &engine->AddService<platform::Input>();
    ASSERT_TRUE(LoadGameplay());
    Frames(1);
  }
  CanvasManager& canvas() { return *gm().canvasManager; }
  // Scripted commands, "+N" frames from now: {"1 press Pause", "2 release Pause"}.
  void Script(std::initializer_list<std::pair<int, std::string>> lines) {
    std::string text;
    for (const auto& [in, command] : lines) text += std::to_string(platform::Time::frameCount() + in) + " " + command + "\n";
    std::string error;
    auto parsed = platform::ScriptedInput::Parse(
        text, "test", [&](std::string_view n) { return input->FindAction(n); }, error);
    ASSERT_TRUE(parsed) << error;
    input->SetScript(std::move(*parsed));
  }
  void Escape() {
    Script({{1, "press Pause"}, {2, "release Pause"}});
    Frames(2);
  }
  bool Click(const std::string& name) { return ui->ClickByName(name); }
  // Long enough for any panel animation to end.
  void Settle() { Seconds(0.3); }

  // The saved game as stored, or "" when there is none.
  std::string SavedGame() {
    platform::PrefsStore::ResetShared();
    return platform::PrefsStore::Shared().GetString("SaveGame");
  }

  std::unique_ptr<platform::HeadlessWindow> window;
  platform::Input* input = nullptr;
};

}  // namespace jm::test
