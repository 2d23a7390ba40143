#pragma once
// The clips the dialog plays: one set per clip array of the dialog and one
// voice record per question and type, from the dialog lines and the voices the
// build generated. Where a line has no clip (no voice tools on the machine) or
// no lines can be read at all, a short generated tone stands in, so every line
// still plays for a real length at its pitch.
#include <array>
#include <string>
#include <unordered_map>
#include <vector>

#include "dialog/DialogLines.h"
#include "dialog/NpcVoice.h"

namespace jm::platform {
class Audio;
class AudioClip;
}  // namespace jm::platform

namespace jm {

class DataAsset;
class DialogManager;

class VoiceBank {
 public:
  struct Question {
    std::string text;
    std::array<NpcVoice, 4> voices;  // by NpcType: Normal, Possesed, Suspicius, Ghost
  };
  using Clips = std::vector<const platform::AudioClip*>;

  // `config` is the "dialog" section of data/npc.json (questionButtons).
  static VoiceBank Load(const DataAsset& config);

  int questionCount() const { return questionCount_; }
  const std::vector<Question>& questions() const { return questions_; }
  void FillDialog(DialogManager& dialog) const;
  // The words of each clip that has them (for the subtitles).
  const std::unordered_map<const platform::AudioClip*, std::string>& lineTexts() const { return lineTexts_; }

 private:
  const platform::AudioClip* Placeholder(const std::string& name, double seconds, double hz);
  void LoadPlaceholders(int questionButtons);
  bool LoadLines();
  Clips ClipsOf(const DialogLines::LineSet& set, const std::string& name, double hz);

  platform::Audio* audio_ = nullptr;
  std::string prefix_;
  int questionCount_ = 3;
  std::vector<Question> questions_;
  // Arrival, out, ruqyah, grave, water normal, water ghost; each [man, woman].
  std::array<std::array<Clips, 2>, 6> lines_;
  std::unordered_map<const platform::AudioClip*, std::string> lineTexts_;
};

}  // namespace jm
