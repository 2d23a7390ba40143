/*
 * Keeps preferences as one JSON object in memory: the constructor loads it, getters and setters
 * work on that copy, and only Save writes it back. Loading filters what the getters may meet, so
 * numbers from the file already fit an int or a float. A corrupt file is moved aside; one that
 * cannot be read or moved sets heldBack_, which blocks Save so that the player's file is not
 * overwritten by an almost empty store.
 */
#include "platform/store/PrefsStore.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>
#include <memory>

#include "platform/core/Log.h"
#include "platform/core/Printable.h"
#include "platform/store/DataFolder.h"
#include "platform/store/JsonText.h"
#include "platform/store/TextFile.h"

namespace jm::platform {

namespace {
// Shared fills this slot and ResetShared empties it.
std::unique_ptr<PrefsStore>& SharedSlot() {
  static std::unique_ptr<PrefsStore> s;
  return s;
}

// Why a number cannot be an entry of its kind, or empty when it can.
std::string OutOfRange(const nlohmann::ordered_json& v) {
  constexpr auto kMin = std::numeric_limits<int>::min();
  constexpr auto kMax = std::numeric_limits<int>::max();
  // Unsigned is tested first because is_number_integer() is true for unsigned values as well, and
  // a huge one read as int64 would wrap round. So 2147483647 passes and 2147483648 is refused.
  if (v.is_number_unsigned() ? v.get<std::uint64_t>() > std::uint64_t{kMax}
      : v.is_number_integer() ? v.get<std::int64_t>() < kMin || v.get<std::int64_t>() > kMax
                              : false)
    return fmt::format("is {}, outside the whole numbers {}..{}", v.dump(), kMin, kMax);
  // Phrased as "not within" so that a NaN is refused as well. 1e38 passes, while 1e39 would not
  // fit a float.
  if (v.is_number_float() && !(std::abs(v.get<double>()) <= std::numeric_limits<float>::max()))
    return fmt::format("is {}, outside the numbers -{:g}..{:g}", v.dump(), std::numeric_limits<float>::max(),
                       std::numeric_limits<float>::max());
  return {};
}
}  // namespace

// The file's text, written from storage kept from one Save to the next, so
// that saving allocates nothing once the text has grown to the store's size.
struct PrefsStore::Output {
  // Declared before writer, which is built on a reference to it and appends to this very string;
  // the order of the two members matters.
  std::string text;
  nlohmann::detail::serializer<nlohmann::ordered_json> writer{nlohmann::detail::output_adapter<char, std::string>(text),
                                                              ' ', nlohmann::ordered_json::error_handler_t::replace};
};

PrefsStore& PrefsStore::Shared() {
  auto& s = SharedSlot();
  // The file path is fixed here, so the data folder has to be chosen before the first call; a
  // later change counts only after ResetShared.
  if (!s) s = std::make_unique<PrefsStore>(DataFolder::File(kFileName));
  return *s;
}

// References handed out by Shared dangle after this, and changes not yet saved are gone.
void PrefsStore::ResetShared() { SharedSlot().reset(); }

PrefsStore::PrefsStore(std::filesystem::path file)
    : file_(std::move(file)),
      folder_(file_.parent_path()),
      entries_(std::make_unique<nlohmann::ordered_json>(nlohmann::ordered_json::object())),
      output_(std::make_unique<Output>()) {
  Load();
}

// Defined here because the unique_ptr members need the complete types to delete them. It does not
// save: changes since the last Save are lost.
PrefsStore::~PrefsStore() = default;

void PrefsStore::Load() {
  *entries_ = nlohmann::ordered_json::object();
  const FileText f = TextFile::Load(file_, FileLimits::kStore);
  // The usual first start: an empty store, no message, and Save is free to create the file.
  if (f.status == ReadStatus::Missing) return;
  // The content may be perfectly good, only out of reach, so the file is not moved; holding back
  // Save protects it instead.
  if (f.status == ReadStatus::NotRegular || f.status == ReadStatus::Failed) {
    heldBack_ = fmt::format("'{}' could not be read at start ({})", file_.string(), f.reason);
    Log::Warning("Preference store '{}' cannot be read ({}); it is left as it is and will not be written over; "
                 "the game goes on without it",
                 file_.string(), f.reason);
    return;
  }
  // An oversized file is treated like a corrupt one and moved away, so the next Save can write a
  // fresh one.
  if (f.status == ReadStatus::TooLarge) return SetAsideOrHold(f.reason);
  std::string problem;
  std::vector<std::string> twice;
  const auto parsed = JsonText::Parse<nlohmann::ordered_json>(f.text, problem, false, &twice);
  if (parsed.is_discarded()) return SetAsideOrHold(problem);
  if (!parsed.is_object()) return SetAsideOrHold(fmt::format("not a JSON object (found {})", parsed.type_name()));
  for (const std::string& key : twice)
    Log::Warning("Preference store '{}': key '{}' appears more than once; the last one is used", file_.string(),
                 Printable(key));
  TakeEntries(parsed);
}

// Strings and numbers are the entries; anything else is kept as it was, unused.
void PrefsStore::TakeEntries(const nlohmann::ordered_json& parsed) {
  for (auto it = parsed.begin(); it != parsed.end(); ++it) {
    const auto& v = it.value();
    if (v.is_number()) {
      // Skipping the entry also drops it from the file at the next Save, unlike the unused kinds
      // below, which are written back.
      if (const std::string why = OutOfRange(v); !why.empty()) {
        Log::Warning("Preference store '{}': '{}' {}; the default is used", file_.string(), Printable(it.key()), why);
        continue;
      }
    } else if (!v.is_string()) {
      Log::Warning("Preference store '{}': entry '{}' is {} {}, not a text or a number; kept as it is but not used",
                   file_.string(), Printable(it.key()), v.is_array() || v.is_object() ? "an" : "a", v.type_name());
    }
    (*entries_)[it.key()] = v;
  }
}

// Ends in one of two states: the bad file is moved and the store may be written, or it is still in
// place and heldBack_ stops every Save from then on.
void PrefsStore::SetAsideOrHold(const std::string& problem) {
  const auto aside = TextFile::KeepAside(file_);
  if (aside.empty()) {
    heldBack_ = fmt::format("'{}' is corrupt and could not be set aside", file_.string());
    Log::Warning("Preference store '{}' is corrupt ({}); setting it aside failed, so it is left in place and will "
                 "not be written over; the game goes on without it",
                 file_.string(), problem);
    return;
  }
  Log::Warning("Preference store '{}' is corrupt ({}); kept aside as '{}', starting empty", file_.string(), problem,
               aside.string());
}

bool PrefsStore::HasKey(const std::string& key) const { return entries_->contains(key); }
void PrefsStore::DeleteKey(const std::string& key) { entries_->erase(key); }
void PrefsStore::DeleteAll() { *entries_ = nlohmann::ordered_json::object(); }

std::string PrefsStore::GetString(const std::string& key, const std::string& fallback) const {
  auto it = entries_->find(key);
  return it != entries_->end() && it->is_string() ? it->get<std::string>() : fallback;
}

int PrefsStore::GetInt(const std::string& key, int fallback) const {
  auto it = entries_->find(key);
  // Only whole numbers count: an entry written as 3.0 gives the fallback, whereas GetFloat accepts
  // both 3 and 3.0.
  return it != entries_->end() && it->is_number_integer() ? it->get<int>() : fallback;
}

float PrefsStore::GetFloat(const std::string& key, float fallback) const {
  auto it = entries_->find(key);
  return it != entries_->end() && it->is_number() ? static_cast<float>(it->get<double>()) : fallback;
}

std::string PrefsStore::GetRaw(const std::string& key) const {
  auto it = entries_->find(key);
  // Gives the JSON form, so a text comes with its quotes: a stored empty text gives two quote
  // characters, a missing key gives nothing. Invalid UTF-8 is replaced rather than thrown on.
  return it == entries_->end() ? std::string{} : it->dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

void PrefsStore::SetString(const std::string& key, const std::string& value) {
  // Into the entry's own text where there is one: no new text each time.
  if (auto it = entries_->find(key); it != entries_->end() && it->is_string()) it->get_ref<std::string&>() = value;
  else (*entries_)[key] = value;
}
void PrefsStore::SetInt(const std::string& key, int value) { (*entries_)[key] = value; }
// JSON numbers are doubles, so 0.1f is written as 0.10000000149011612; GetFloat narrows it back to
// the same float.
void PrefsStore::SetFloat(const std::string& key, float value) { (*entries_)[key] = value; }

bool PrefsStore::Save(std::string* whyNot) {
  // Checked before anything touches the disk, so a held-back store does not even create its
  // folder.
  if (!heldBack_.empty()) {
    Log::Error("Preference store not written: {}; it is left as it was", heldBack_);
    if (whyNot) *whyNot = heldBack_ + ", so it is left as it was";
    return false;
  }
  std::error_code ec;
  // An error here is not reported by itself; the answer the caller gets is that of WriteAtomic.
  if (!folder_.empty()) std::filesystem::create_directories(folder_, ec);
  // As entries_->dump(2) would write it, into the kept text.
  Output& out = *output_;
  // The writer only appends, so without this each Save would add a second document after the
  // first.
  out.text.clear();
  // The arguments ask for indented output, no escaping of non-ASCII characters, and two spaces per
  // level.
  out.writer.dump(*entries_, true, false, 2);
  out.text += '\n';
  return TextFile::WriteAtomic(file_, out.text, whyNot);
}

}  // namespace jm::platform
