/*
 * Replaces the bindings of existing actions with those read from JSON text. Apply loads the file
 * and passes its text to ApplyText, which finds each action by name and has Binding and Control
 * turn the entries into InputBinding values. Problems below the root cost only the entry or action
 * concerned, and an action's list is swapped in once it has been read in full.
 */
#include "platform/input/InputBindingsFile.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <optional>
#include <string>

#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/core/Printable.h"
#include "platform/store/JsonText.h"
#include "platform/store/TextFile.h"

namespace jm::platform {

namespace {
using nlohmann::json;

// The where text names the source, action and entry index, so a warning can be traced to its place
// in the file.
std::optional<InputControl> Control(const json& j, const std::string& where) {
  if (!j.is_string()) {
    Log::Warning("Input bindings: {}: a control path must be text; binding skipped", where);
    return std::nullopt;
  }
  std::string error;
  auto c = InputControl::Parse(j.get<std::string>(), error);
  if (!c) Log::Warning("Input bindings: {}: {}; binding skipped", where, error);
  return c;
}

// A binding with a bad control, part or scale is dropped whole, never half applied. When "control"
// is present, the direction keys are not looked at.
std::optional<InputBinding> Binding(const json& j, const std::string& where) {
  InputBinding b;
  if (j.is_string()) {
    b.control = Control(j, where);
    b.description = j.get<std::string>();
    return b.control ? std::optional(b) : std::nullopt;
  }
  if (!j.is_object()) {
    Log::Warning("Input bindings: {}: a binding is a control path or an object; binding skipped", where);
    return std::nullopt;
  }
  if (j.contains("control")) {
    if (!(b.control = Control(j["control"], where))) return std::nullopt;
    b.description = j["control"].get<std::string>();
  } else {
    // The order must match InputBinding::parts, since Read takes index 0 as up and 3 as right.
    static constexpr const char* kParts[] = {"up", "down", "left", "right"};
    for (int i = 0; i < 4; ++i) {
      if (!j.contains(kParts[i])) {
        Log::Warning("Input bindings: {}: needs \"control\" or all of up, down, left, right; binding skipped", where);
        return std::nullopt;
      }
      // Control returns a value only for text, so the get<std::string> below cannot throw.
      if (!(b.parts[i] = Control(j[kParts[i]], where))) return std::nullopt;
      b.description += fmt::format("{}{}", i ? "/" : "", j[kParts[i]].get<std::string>());
    }
  }
  if (j.contains("scale")) {
    if (!JsonText::NumberIn(j["scale"], -100.0f, 100.0f, b.scale)) {
      Log::Warning("Input bindings: {}: \"scale\" must be a number in -100..100; binding skipped", where);
      return std::nullopt;
    }
  }
  if (j.contains("fullScaleWith")) {
    const json& list = j["fullScaleWith"];
    // A single path is accepted in place of a list by wrapping it in one.
    for (const json& p : list.is_array() ? list : json::array({list}))
      if (auto c = Control(p, where)) b.fullScaleWith.push_back(*c);
  }
  return b;
}
}  // namespace

bool InputBindingsFile::ApplyText(std::string_view text, const std::string& source, Input& input) {
  std::string problem;
  const json root = JsonText::Parse<json>(text, problem);
  // The root checks come before any action is touched, so a refused text leaves every binding as
  // it was.
  if (root.is_discarded() || !root.is_object() || !root.contains("actions") || !root["actions"].is_object()) {
    Log::Warning("Input bindings: {} is not a JSON object with \"actions\"{}; using the built-in bindings", source,
                 problem.empty() ? "" : " (" + problem + ")");
    return false;
  }
  for (const auto& [name, list] : root["actions"].items()) {
    InputAction* action = input.FindAction(name);
    if (!action) {
      Log::Warning("Input bindings: {}: unknown action '{}'; its bindings are skipped", source, Printable(name));
      continue;
    }
    std::vector<InputBinding> bindings;
    // One binding may stand without a list; it is then reported as entry 0.
    const json entries = list.is_array() ? list : json::array({list});
    for (std::size_t i = 0; i < entries.size(); ++i)
      if (auto b = Binding(entries[i], fmt::format("{}: {}[{}]", source, Printable(name), i))) bindings.push_back(*b);
    // An empty list lands here too. The action keeps whatever it has at this moment, which may
    // come from a file applied earlier.
    if (bindings.empty()) {
      Log::Warning("Input bindings: {}: no usable binding for '{}'; keeping its built-in bindings", source, Printable(name));
      continue;
    }
    // Replaces the whole set instead of adding to it: if two of three entries are usable, the
    // action ends up with just those two.
    action->SetBindings(std::move(bindings));
  }
  // True means the root was usable, even if entries or whole actions were skipped.
  return true;
}

bool InputBindingsFile::Apply(const std::filesystem::path& path, Input& input) {
  const FileText f = TextFile::Load(path, FileLimits::kSettings);
  if (!f.ok()) {
    Log::Warning("Input bindings: cannot read {} ({}); using the built-in bindings", path.string(), f.reason);
    return false;
  }
  return ApplyText(f.text, path.string(), input);
}

}  // namespace jm::platform
