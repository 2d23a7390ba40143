/*
 * Reads questions and spoken lines from a folder of JSON files, ties each line to its voice clip
 * and groups the lines into sets by kind, question, type and gender. Load runs the steps in a
 * fixed order: parse, attach clips, drop questions that lack answers, then build the sets. The
 * sets point into lines_, so lines_ must not change once they are built. Bad entries are logged
 * and skipped, so one mistake costs one entry and not the whole load.
 */
#include "dialog/DialogLines.h"

#include <algorithm>
#include <array>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/store/JsonText.h"
#include "platform/store/TextFile.h"

namespace jm {
namespace {

using Json = nlohmann::json;
namespace fs = std::filesystem;
using platform::Log;

// A question must be answered in every one of these types, by both genders, to be kept.
constexpr std::array<VoiceType, 4> kAllTypes{VoiceType::Normal, VoiceType::Possesed, VoiceType::Suspicius,
                                             VoiceType::Ghost};
constexpr std::array<VoiceGender, 2> kAllGenders{VoiceGender::Man, VoiceGender::Woman};

// A missing key and a value that is not a string both give an empty string, which the readers
// below treat as a bad entry.
std::string Text(const Json& object, const char* key) {
  const auto it = object.find(key);
  return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Every *.json of the folder in name order, each parsed; bad ones are logged.
std::vector<std::pair<std::string, Json>> ReadFolder(const fs::path& folder) {
  std::vector<std::pair<std::string, Json>> roots;
  for (const std::string& name : platform::TextFile::ListFolder(folder, ".json")) {
    const fs::path file = folder / name;
    const platform::FileText content = platform::TextFile::Load(file, platform::FileLimits::kData);
    std::string problem = content.reason;
    // A file that can't be loaded becomes a discarded value, which is not an object, so it ends in
    // the same warning as a file with the wrong root.
    Json root = content.ok() ? platform::JsonText::Parse<Json>(content.text, problem) : Json(Json::value_t::discarded);
    if (root.is_object()) roots.emplace_back(file.filename().string(), std::move(root));
    else Log::Warning("Dialog: {} is not a JSON object{}; skipped", file.string(),
                      problem.empty() ? "" : " (" + problem + ")");
  }
  return roots;
}

// The files are taken in name order: a valid questionCount in a later file replaces an earlier
// one, while for questions with the same id the first one stays.
std::vector<DialogQuestion> ReadQuestions(const std::vector<std::pair<std::string, Json>>& roots, int& count) {
  std::vector<DialogQuestion> questions;
  for (const auto& [name, root] : roots) {
    if (const auto it = root.find("questionCount"); it != root.end() && !platform::JsonText::NumberIn(*it, 0, 100, count))
      Log::Warning("Dialog: {}: 'questionCount' is {}, not a whole number in 0..100; kept at {}", name, it->dump(), count);
    const auto list = root.find("questions");
    if (list == root.end() || !list->is_array()) continue;
    for (const auto& item : *list) {
      DialogQuestion q{Text(item, "id"), Text(item, "text")};
      const bool duplicate = std::any_of(questions.begin(), questions.end(),
                                         [&](const DialogQuestion& other) { return other.id == q.id; });
      if (q.id.empty() || q.text.empty() || duplicate) Log::Warning("Dialog: {}: bad question '{}'; skipped", name, q.id);
      else questions.push_back(std::move(q));
    }
  }
  return questions;
}

// Kind, gender, type, id and text are required for every line, even though the type only matters
// later for answers. Any gap gives nullopt, and the caller logs it.
std::optional<DialogLine> ReadLine(const Json& item, const std::vector<DialogQuestion>& questions) {
  if (!item.is_object()) return std::nullopt;
  const auto kind = ParseLineKind(Text(item, "kind"));
  const auto gender = ParseVoiceGender(Text(item, "gender"));
  const auto type = ParseVoiceType(Text(item, "type"));
  DialogLine line;
  line.id = Text(item, "id");
  line.text = Text(item, "text");
  if (!kind || !gender || !type || line.id.empty() || line.text.empty()) return std::nullopt;
  line.kind = *kind;
  line.gender = *gender;
  line.type = *type;
  if (line.kind == LineKind::Answer) {
    const std::string question = Text(item, "question");
    const auto it = std::find_if(questions.begin(), questions.end(),
                                 [&](const DialogQuestion& q) { return q.id == question; });
    if (it == questions.end()) return std::nullopt;
    // This index counts all questions read; KeepAnsweredQuestions renumbers it once incomplete
    // questions are gone.
    line.question = static_cast<int>(it - questions.begin());
  }
  return line;
}

std::vector<DialogLine> ReadLines(const std::vector<std::pair<std::string, Json>>& roots,
                                  const std::vector<DialogQuestion>& questions) {
  std::vector<DialogLine> lines;
  for (const auto& [name, root] : roots) {
    const auto list = root.find("lines");
    if (list == root.end() || !list->is_array()) continue;
    for (const auto& item : *list) {
      auto line = ReadLine(item, questions);
      // Ids must be unique across all files, since the manifest and Find go by id alone; the first
      // line with an id wins.
      const bool duplicate = line && std::any_of(lines.begin(), lines.end(),
                                                 [&](const DialogLine& other) { return other.id == line->id; });
      if (line && !duplicate) lines.push_back(std::move(*line));
      else Log::Warning("Dialog: {}: bad or duplicate line '{}'; skipped", name, item.is_object() ? Text(item, "id") : "");
    }
  }
  return lines;
}

}  // namespace

// Starts from an empty object, so a second Load keeps nothing of the first, and pointers or sets
// taken from it before are no longer valid.
bool DialogLines::Load(const fs::path& dataFolder, const fs::path& manifest) {
  *this = DialogLines();
  const auto roots = ReadFolder(dataFolder);
  int wantedCount = kMaxQuestionCount;
  std::vector<DialogQuestion> all = ReadQuestions(roots, wantedCount);
  lines_ = ReadLines(roots, all);
  AttachClips(manifest);
  // Must come before BuildSets: it erases lines, which moves the others in the vector and would
  // leave the sets pointing at the wrong ones.
  KeepAnsweredQuestions(std::move(all));
  BuildSets();
  WarnEmptySets();
  const int limit = std::min<int>(kMaxQuestionCount, static_cast<int>(questions_.size()));
  // With 2 questions kept, a wanted count of 0 becomes 1. With none kept, both bounds are 0, so
  // the lower bound never passes the upper one, as std::clamp requires.
  questionCount_ = std::clamp(wantedCount, std::min(1, limit), limit);
  if (questionCount_ != wantedCount)
    Log::Warning("Dialog: questionCount {} is outside 1..{}; using {}", wantedCount, limit, questionCount_);
  if (lines_.empty()) Log::Error("Dialog: no lines could be read from {}", dataFolder.string());
  // Lines alone make a load succeed; it can return true with no question left, so callers that
  // need questions must check for them.
  return !lines_.empty();
}

bool DialogLines::LoadDefault() {
  return Load(platform::RuntimePath("data/dialog"), platform::RuntimePath("voices/manifest.json"));
}

// Without a usable manifest every line keeps an empty clip and duration 0, and the load goes on.
void DialogLines::AttachClips(const fs::path& manifest) {
  const platform::FileText content = platform::TextFile::Load(manifest, platform::FileLimits::kData);
  std::string problem;
  const Json root = content.ok() ? platform::JsonText::Parse<Json>(content.text, problem) : Json(Json::value_t::discarded);
  const auto clips = root.is_object() ? root.find("clips") : root.end();
  if (!root.is_object() || clips == root.end() || !clips->is_object()) {
    Log::Warning("Dialog: voice manifest {} is missing or unreadable; lines have subtitles only", manifest.string());
    return;
  }
  for (auto& line : lines_) {
    const auto entry = clips->find(line.id);
    // A line that is not in the manifest gives an empty name and takes the same path as a missing
    // file below.
    std::string file = entry != clips->end() && entry->is_object() ? Text(*entry, "file") : std::string();
    if (fs::path(file).filename() != fs::path(file)) file.clear();  // clips live beside the manifest, nowhere else
    const fs::path path = manifest.parent_path() / file;
    if (file.empty() || !platform::TextFile::Exists(path)) {
      Log::Warning("Dialog: voice clip for line '{}' is missing ({}); subtitle only", line.id,
                   file.empty() ? "not in the manifest" : path.string());
      continue;
    }
    const auto duration = entry->find("duration");
    line.clip = path;
    // Set before the check, so a missing or out-of-range duration leaves 0 while the clip stays
    // attached.
    line.duration = 0.0f;
    if (duration != entry->end() && !platform::JsonText::NumberIn(*duration, 0.0f, 3600.0f, line.duration))
      Log::Warning("Dialog: {}: 'duration' of line '{}' is {}, outside 0..3600 seconds; 0 is used", manifest.string(),
                   line.id, duration->dump());
  }
}

// A question is offered only when every type and gender has an answer to it:
// a visitor must be able to answer whatever it is asked.
void DialogLines::KeepAnsweredQuestions(std::vector<DialogQuestion> all) {
  // Maps old question indices to new ones, -1 for dropped. If the middle one of three is
  // incomplete this becomes {0, -1, 1}: answers to question 2 move to 1, and those to question 1
  // are erased below.
  std::vector<int> newIndex(all.size(), -1);
  for (std::size_t q = 0; q < all.size(); ++q) {
    bool complete = true;
    for (const VoiceType type : kAllTypes)
      for (const VoiceGender gender : kAllGenders) {
        // The search goes on after a gap, so one load reports each of the 8 type and gender pairs
        // a question lacks.
        const bool found = std::any_of(lines_.begin(), lines_.end(), [&](const DialogLine& l) {
          return l.kind == LineKind::Answer && l.question == static_cast<int>(q) && l.type == type && l.gender == gender;
        });
        if (!found)
          Log::Warning("Dialog: question '{}' has no {} {} answer; question left out", all[q].id, ToString(type),
                       ToString(gender));
        complete = complete && found;
      }
    if (!complete) continue;
    newIndex[q] = static_cast<int>(questions_.size());
    questions_.push_back(std::move(all[q]));
  }
  for (auto& line : lines_)
    if (line.kind == LineKind::Answer) line.question = newIndex[static_cast<std::size_t>(line.question)];
  std::erase_if(lines_, [](const DialogLine& l) { return l.kind == LineKind::Answer && l.question < 0; });
}

// Builds the key for both storing and looking up, so the two can't drift apart. A possessed man's
// answer to question 2 gets {1, 2, 1, 0}; a woman's arrival line gets {0, -1, -1, 1} whatever its
// type.
DialogLines::Key DialogLines::KeyOf(LineKind kind, int question, VoiceType type, VoiceGender gender) {
  // Only answers are told apart by type; every other set is chosen by gender alone.
  const bool answer = kind == LineKind::Answer;
  return {static_cast<int>(kind), answer ? question : -1, answer ? static_cast<int>(type) : -1,
          static_cast<int>(gender)};
}

void DialogLines::BuildSets() {
  // Each set keeps the order of lines_, that is, file name order and then the order within the
  // file.
  for (const auto& line : lines_) sets_[KeyOf(line.kind, line.question, line.type, line.gender)].push_back(&line);
}

void DialogLines::WarnEmptySets() const {
  for (const LineKind kind : {LineKind::Arrival, LineKind::VerdictQuit, LineKind::VerdictRuqyah,
                              LineKind::VerdictGrave, LineKind::WaterHurt, LineKind::WaterAngry})
    for (const VoiceGender gender : kAllGenders)
      if (Set(kind, -1, gender).empty()) Log::Warning("Dialog: no {} line for a {}", ToString(kind), ToString(gender));
}

// The Normal passed here is dropped by KeyOf for every kind but Answer; answers of a given type
// come from Answers.
const DialogLines::LineSet& DialogLines::Set(LineKind kind, int question, VoiceGender gender) const {
  // Static, so the reference returned for an unknown key stays valid after the call.
  static const LineSet kEmpty;
  const auto it = sets_.find(KeyOf(kind, question, VoiceType::Normal, gender));
  return it != sets_.end() ? it->second : kEmpty;
}

const DialogLines::LineSet& DialogLines::Answers(int question, VoiceType type, VoiceGender gender) const {
  static const LineSet kEmpty;
  const auto it = sets_.find(KeyOf(LineKind::Answer, question, type, gender));
  return it != sets_.end() ? it->second : kEmpty;
}

// A linear search that returns null for an unknown id; the pointer leads into lines_ and holds
// until the next Load.
const DialogLine* DialogLines::Find(std::string_view id) const {
  const auto it = std::find_if(lines_.begin(), lines_.end(), [&](const DialogLine& l) { return l.id == id; });
  return it != lines_.end() ? &*it : nullptr;
}

}  // namespace jm
