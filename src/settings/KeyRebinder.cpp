/*
 * Turns one key press into a new keyboard binding for an input action and keeps the result on
 * disk. A click on a row sets capturing_, the shared state that Tick polls until a key arrives.
 * Rebind then checks the key against the other actions, replaces the binding, saves and refreshes
 * the labels. LoadUserBindings works apart from this, on the input service it is given.
 */
#include "settings/KeyRebinder.h"

#include <nlohmann/json.hpp>

#include <fmt/format.h>

#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/input/InputAction.h"
#include "platform/store/DataFolder.h"
#include "platform/store/TextFile.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace jm {

using namespace jm::platform;

namespace {

bool IsKey(const std::optional<InputControl>& c, Key key) { return c && c->kind == ControlKind::Key && c->key == key; }

// Whether the binding reads that key as a control or a composite part (a
// "full scale with" modifier shares its key by design: Shift walks and sprints).
bool ReadsKey(const InputBinding& b, Key key) {
  if (IsKey(b.control, key)) return true;
  for (const auto& part : b.parts)
    if (IsKey(part, key)) return true;
  return false;
}

// Falls back to the action's own name, since a conflict can be with an action that has no row.
std::string ActionLabel(const std::vector<KeyRebinder::Row>& rows, const std::string& action) {
  for (const auto& r : rows)
    if (r.action == action) return r.label;
  return action;
}

}  // namespace

std::filesystem::path KeyRebinder::UserFile() { return DataFolder::File(kUserFile); }

// With the error_code overload a failed check counts as no file instead of throwing.
bool KeyRebinder::LoadUserBindings(Input& input) {
  std::error_code ec;
  if (!std::filesystem::exists(UserFile(), ec)) return false;
  Log::Info("Input: the player's bindings from {}", UserFile().string());
  return input.LoadBindings(UserFile());
}

// The first binding with a key as its control wins, so mouse bindings and composites without one
// are passed over.
std::string KeyRebinder::KeyLabel(const Input& input, const std::string& action) {
  if (const InputAction* a = input.FindAction(action))
    for (const InputBinding& b : a->bindings())
      if (b.control && b.control->kind == ControlKind::Key) return std::string(KeyName(b.control->key));
  return "-";
}

void KeyRebinder::OnFirstFrame() {
  clicks_.clear();
  // The lambda copies the action name, so a click doesn't depend on the row staying where it is in
  // the vector.
  for (Row& row : rows)
    if (Button* b = row.button.get()) clicks_.push_back(Listen(b->onClick, [this, action = row.action] { Capture(action); }));
  Refresh();
}

void KeyRebinder::Capture(const std::string& action) {
  capturing_ = action;
  Say(fmt::format("Tekan tombol untuk <b>{}</b>... (Esc: batal)", ActionLabel(rows, action)));
}

// Returns early when nothing is being captured, so deactivating the screen leaves the last message
// as it is.
void KeyRebinder::Cancel() {
  if (!capturing_) return;
  capturing_.reset();
  Say("");
}

void KeyRebinder::Tick(float /*dt*/) {
  if (!capturing_) return;
  const Input* input = Input::Current();
  const std::optional<Key> key = input ? input->AnyKeyPressedThisFrame() : std::nullopt;
  if (!key) return;
  // Copied before the reset destroys the stored string. The capture ends on any key, so after a
  // refusal the player must click the row again.
  const std::string action = *capturing_;
  capturing_.reset();
  if (*key == Key::Escape) {
    Say("");
    return;
  }
  // On a refusal Rebind has already shown its own message, so nothing is said over it.
  if (Rebind(action, *key)) Say(fmt::format("{}: {}", ActionLabel(rows, action), KeyName(*key)));
}

// All conflicts are checked before anything changes, so a refusal leaves the bindings as they
// were. The action's own bindings are skipped, so pressing its present key again is accepted.
bool KeyRebinder::Rebind(const std::string& action, Key key) {
  Input* input = Input::Current();
  InputAction* target = input ? input->FindAction(action) : nullptr;
  if (!target) return false;
  for (const auto& other : input->actions()) {
    if (other.get() == target) continue;
    for (const InputBinding& b : other->bindings())
      if (ReadsKey(b, key)) {
        Say(fmt::format("<color=#FF6B6B>Tombol {} sudah dipakai untuk {}</color>", KeyName(key),
                        ActionLabel(rows, other->name())));
        Log::Info("Input: {} for '{}' refused: '{}' uses it", KeyName(key), action, other->name());
        return false;
      }
  }
  // The keyboard binding is replaced; mouse and touch bindings stay.
  std::vector<InputBinding> bindings;
  // The new key goes in first, which makes it the one KeyLabel finds.
  bindings.push_back(InputBinding::Of(fmt::format("<Keyboard>/{}", KeyName(key))));
  for (const InputBinding& b : target->bindings())
    if (!(b.control && b.control->kind == ControlKind::Key) && !b.composite()) bindings.push_back(b);
  target->SetBindings(std::move(bindings));
  Log::Info("Input: '{}' bound to {}", action, KeyName(key));
  SaveUserBindings();
  Refresh();
  return true;
}

// Writes only the actions that have a row and that the input service knows, in row order, as an
// "actions" object with one list per action. Composite bindings are left out of the lists.
bool KeyRebinder::SaveUserBindings() const {
  const Input* input = Input::Current();
  if (!input) return false;
  nlohmann::ordered_json actions = nlohmann::ordered_json::object();
  for (const Row& row : rows)
    if (const InputAction* a = input->FindAction(row.action)) {
      nlohmann::ordered_json list = nlohmann::ordered_json::array();
      for (const InputBinding& b : a->bindings())
        if (!b.composite()) list.push_back(b.description);
      actions[row.action] = list;
    }
  nlohmann::ordered_json root;
  root["actions"] = actions;
  return TextFile::WriteAtomic(UserFile(), root.dump(2) + "\n");
}

void KeyRebinder::Refresh() {
  const Input* input = Input::Current();
  if (!input) return;
  for (Row& row : rows)
    if (Text* t = row.text.get()) t->text = fmt::format("{}: <b>{}</b>", row.label, KeyLabel(*input, row.action));
}

void KeyRebinder::Say(const std::string& text) {
  if (Text* t = message.get()) t->text = text;
}

}  // namespace jm
