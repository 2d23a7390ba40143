// The bindings files (data/input_bindings.json and the player's overlay, one
// reader) and the scripted input file.
#include <limits>

#include "FuzzTargets.h"
#include "platform/input/Input.h"
#include "platform/input/InputBindingsFile.h"
#include "platform/input/ScriptedInput.h"

namespace jm::fuzz {

namespace {
std::string_view Text(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}
}  // namespace

// Any file applied over the default bindings leaves every action in place.
std::string InputBindings(const std::uint8_t* data, std::size_t size) {
  QuietLog();
  platform::Input input;  // starts with the default actions and bindings
  platform::InputBindingsFile::ApplyText(Text(data, size), "fuzz/input_bindings.json", input);
  for (const char* name : {"Move", "Look", "Interact", "Throw", "Pause"})
    if (!input.FindAction(name)) return std::string("the action ") + name + " went missing";
  return {};
}

// A script either names its bad line or gives commands in frame order, none
// before frame 1, all of them due by the last frame.
std::string ScriptedInputFile(const std::uint8_t* data, std::size_t size) {
  QuietLog();
  platform::Input input;  // starts with the default actions and bindings
  std::string error;
  auto script = platform::ScriptedInput::Parse(
      Text(data, size), "fuzz.txt", [&](std::string_view n) { return input.FindAction(n); }, error);
  if (!script) return error.rfind("fuzz.txt:", 0) == 0 ? "" : "a refused script did not name its line: " + error;
  std::uint64_t last = 1;
  for (const auto& c : script->commands()) {
    if (c.frame < last) return "commands out of frame order";
    last = c.frame;
  }
  const std::size_t count = script->commands().size();
  if (script->TakeDue(std::numeric_limits<std::uint64_t>::max()).size() != count || !script->finished())
    return "not every command was due by the last frame";
  return {};
}

}  // namespace jm::fuzz
