#pragma once
// Key rebinding on the settings screen: a row's button captures the next key
// pressed for its action. A key another action already uses is refused with a
// message. The player's bindings go to "input_bindings.user.json" in the data
// folder, laid over the shipped bindings file (which is never written).
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/input/Key.h"

namespace jm::platform {
class Button;
class Input;
class Text;
}  // namespace jm::platform

namespace jm {

class KeyRebinder : public platform::Component {
 public:
  static constexpr const char* kUserFile = "input_bindings.user.json";

  struct Row {
    std::string action;  // input action name ("Interact")
    std::string label;   // what the player reads ("Interaksi")
    platform::Ref<platform::Button> button;
    platform::Ref<platform::Text> text;
  };
  std::vector<Row> rows;
  platform::Ref<platform::Text> message;

  void OnFirstFrame() override;
  void Tick(float dt) override;
  void OnDeactivated() override { Cancel(); }

  // Waits for the next key for that action (a row's button calls it).
  void Capture(const std::string& action);
  void Cancel();
  const std::optional<std::string>& capturing() const { return capturing_; }
  // Binds `key` to the action's keyboard binding. False (with the message
  // shown) when another action already uses the key.
  bool Rebind(const std::string& action, platform::Key key);

  // The user file of the data folder laid over what the input service has; true if there was one.
  static bool LoadUserBindings(platform::Input& input);
  static std::filesystem::path UserFile();
  // "E", "Shift Kiri", ...: the keyboard key of the action, or "-".
  static std::string KeyLabel(const platform::Input& input, const std::string& action);

 private:
  void Refresh();
  void Say(const std::string& text);
  bool SaveUserBindings() const;
  std::optional<std::string> capturing_;
  std::vector<platform::Connection> clicks_;  // to the rows' buttons
};

}  // namespace jm
