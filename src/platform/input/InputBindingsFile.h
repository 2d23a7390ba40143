#pragma once
// Reads the bindings file: a JSON object whose "actions" map each action name to
// a list of bindings. A binding is a control path ("<Keyboard>/e") or an object:
//   {"control": "<Gamepad>/leftStick", "scale": 1}
//   {"up": "<Keyboard>/w", "down": "<Keyboard>/s", "left": "<Keyboard>/a", "right": "<Keyboard>/d",
//    "scale": 0.9, "fullScaleWith": ["<Keyboard>/leftShift"]}
// An unknown action, device or key is logged and that binding skipped; an action
// whose entries are all unusable keeps its built-in bindings.
#include <filesystem>
#include <string_view>

namespace jm::platform {

class Input;

class InputBindingsFile {
 public:
  // False (logged) when the file cannot be read or is not a JSON object; nothing changes then.
  static bool Apply(const std::filesystem::path& path, Input& input);
  static bool ApplyText(std::string_view text, const std::string& source, Input& input);
};

}  // namespace jm::platform
