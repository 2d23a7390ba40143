#pragma once
// The visitors' lines and the practitioner's questions, read from data/dialog,
// with the voice clips the build generated (voices/manifest.json).
//
// Every query returns the lines of one set (one clip array or one voice record
// of the dialog), in file order; the caller draws one of them. A set the data
// does not fill is empty, and that is logged once at load. A line whose clip is
// missing keeps its text for the subtitles and has no clip (logged at load).
#include <filesystem>
#include <map>
#include <string_view>
#include <tuple>
#include <vector>

#include "dialog/DialogKinds.h"
#include "dialog/DialogLine.h"
#include "dialog/DialogQuestion.h"

namespace jm {

class DialogLines {
 public:
  using LineSet = std::vector<const DialogLine*>;
  static constexpr int kMaxQuestionCount = 3;

  DialogLines() = default;
  DialogLines(const DialogLines&) = delete;  // the sets point into lines_
  DialogLines& operator=(const DialogLines&) = delete;
  DialogLines(DialogLines&&) = default;
  DialogLines& operator=(DialogLines&&) = default;

  // Reads every *.json of dataFolder and the manifest. Bad files and lines are
  // logged and skipped. False when no line at all could be read.
  bool Load(const std::filesystem::path& dataFolder, const std::filesystem::path& manifest);
  // The runtime folder's data/dialog and voices/manifest.json.
  bool LoadDefault();

  // How many questions a visitor gets: the data's questionCount, kept within
  // 1..3 and within the number of questions.
  int QuestionCount() const { return questionCount_; }
  // Only questions that have an answer for every type and gender.
  const std::vector<DialogQuestion>& Questions() const { return questions_; }

  const LineSet& Arrival(VoiceGender gender) const { return Set(LineKind::Arrival, -1, gender); }
  const LineSet& Answers(int question, VoiceType type, VoiceGender gender) const;
  const LineSet& Verdict(VoiceVerdict verdict, VoiceGender gender) const {
    return Set(VerdictLineKind(verdict), -1, gender);
  }
  // hurt: holy water burns the visitor (possessed or ghost); otherwise it angers it.
  const LineSet& HolyWater(bool hurt, VoiceGender gender) const {
    return Set(hurt ? LineKind::WaterHurt : LineKind::WaterAngry, -1, gender);
  }

  const DialogLine* Find(std::string_view id) const;
  const std::vector<DialogLine>& Lines() const { return lines_; }

 private:
  using Key = std::tuple<int, int, int, int>;  // kind, question, type, gender
  static Key KeyOf(LineKind kind, int question, VoiceType type, VoiceGender gender);
  const LineSet& Set(LineKind kind, int question, VoiceGender gender) const;

  void AttachClips(const std::filesystem::path& manifest);
  void KeepAnsweredQuestions(std::vector<DialogQuestion> all);
  void BuildSets();
  void WarnEmptySets() const;

  std::vector<DialogLine> lines_;
  std::vector<DialogQuestion> questions_;
  int questionCount_ = 0;
  std::map<Key, LineSet> sets_;
};

}  // namespace jm
