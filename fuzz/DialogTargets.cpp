// The dialog's line files (data/dialog/*.json) and the voice manifest.
#include <filesystem>

#include "FuzzTargets.h"
#include "dialog/DialogLines.h"

namespace jm::fuzz {

namespace {

// What every loaded set of lines must satisfy, whatever its files held.
std::string CheckLines(const DialogLines& lines) {
  const int questions = static_cast<int>(lines.Questions().size());
  if (lines.QuestionCount() > DialogLines::kMaxQuestionCount || lines.QuestionCount() > questions)
    return "more questions offered than there are";
  for (const DialogLine& l : lines.Lines()) {
    if (l.id.empty() || l.text.empty()) return "a line without id or text";
    if (l.kind == LineKind::Answer && (l.question < 0 || l.question >= questions))
      return "an answer to a question that is not offered";
    if (!(l.duration >= 0 && l.duration <= 3600)) return "a clip duration outside 0..3600 s";
    if (lines.Find(l.id) != &l) return "a line id that does not find its line";
  }
  for (int q = 0; q < questions; ++q)
    for (VoiceType type : {VoiceType::Normal, VoiceType::Possesed, VoiceType::Suspicius, VoiceType::Ghost})
      for (VoiceGender gender : {VoiceGender::Man, VoiceGender::Woman})
        if (lines.Answers(q, type, gender).empty()) return "an offered question some visitor cannot answer";
  return {};
}

std::string_view Text(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

}  // namespace

// One file of lines and questions, read as the only file of the folder.
std::string DialogFile(const std::uint8_t* data, std::size_t size) {
  QuietLog();
  const std::string file = WriteScratch("dialog/lines.json", Text(data, size));
  DialogLines lines;
  lines.Load(std::filesystem::path(file).parent_path(), std::filesystem::path(ScratchDir()) / "no-manifest.json");
  return CheckLines(lines);
}

// A manifest read against the game's own lines. Its folder holds only the
// manifest, so a clip named in it can only be the manifest itself.
std::string VoiceManifest(const std::uint8_t* data, std::size_t size) {
  QuietLog();
  const std::string manifest = WriteScratch("voices/manifest.json", Text(data, size));
  DialogLines lines;
  lines.Load(std::filesystem::path(JM_SOURCE_DIR) / "data" / "dialog", manifest);
  return CheckLines(lines);
}

}  // namespace jm::fuzz
