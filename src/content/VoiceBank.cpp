/*
 * Builds the clip sets and question records the dialog plays. Load first tries the dialog lines on
 * disk, where each line brings its generated clip or a hum as long as its words; if that fails,
 * built-in questions and hums of fixed lengths fill the same members. FillDialog then hands the
 * six line sets to the DialogManager, man at index 0 and woman at 1. Without an audio service the
 * sets are still filled, but with null clips.
 */
#include "content/VoiceBank.h"

#include <cmath>
#include <memory>
#include <numbers>

#include <fmt/format.h>

#include "content/DataAsset.h"
#include "dialog/DialogLines.h"
#include "dialog/DialogManager.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Log.h"

namespace jm {

using namespace jm::platform;

namespace {
// The order is shared: these values index kLineNames, kLineSeconds and the first dimension of
// lines_, so a new or moved entry must change in all of them.
enum Line { kArrival, kOut, kRuqyah, kGrave, kWaterNormal, kWaterGhost };
constexpr const char* kLineNames[] = {"arrival", "out", "ruqyah", "grave", "water_normal", "water_ghost"};
constexpr double kLineSeconds[] = {1.4, 1.0, 1.2, 1.3, 0.8, 0.9};

// Placeholder questions, in the practitioner's words.
const char* const kQuestions[] = {
    "Bagaimana tidurnya beberapa malam ini?", "Belakangan ini sering mimpi apa?",
    "Nafsu makannya bagaimana?",             "Tadi malam pergi ke mana saja?",
    "Apa yang dirasakan kalau lewat dekat kuburan?"};
}  // namespace

// A quiet hum with a short fade at both ends; a woman's is higher.
const AudioClip* VoiceBank::Placeholder(const std::string& name, double seconds, double hz) {
  // A null clip stands for silence; callers store it like a real one.
  if (!audio_) return nullptr;
  constexpr int kRate = 8000;
  // One sample per 1/8000 s: the 1.4 s arrival tone has 11200 samples.
  std::vector<std::int16_t> s(static_cast<std::size_t>(seconds * kRate));
  const double fade = 0.05 * kRate;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const double t = static_cast<double>(i);
    // The volume rises over the first 400 samples (0.05 s) and falls over the last 400: sample 0
    // is silent, sample 200 at half volume. Starting or stopping at full volume would click.
    const double edge = std::min({1.0, t / fade, static_cast<double>(s.size() - i) / fade});
    // The peak of 4000 is about an eighth of the 16-bit range, which keeps the hum quiet and the
    // cast from overflowing.
    s[i] = static_cast<std::int16_t>(4000 * edge * std::sin(2 * std::numbers::pi * hz * t / kRate));
  }
  // The audio service takes the clip over; the bank keeps only its address.
  return &audio_->AddClip(std::make_unique<AudioClip>(prefix_ + name, kRate, 1, std::move(s)));
}

void VoiceBank::LoadPlaceholders(int questionButtons) {
  for (int line = 0; line < 6; ++line)
    for (int g = 0; g < 2; ++g)
      lines_[line][g] = {Placeholder(fmt::format("{}_{}", kLineNames[line], g), kLineSeconds[line], g ? 230 : 140)};
  const int available = static_cast<int>(std::size(kQuestions));
  // The smaller number wins, so a config asking for more buttons than there are built-in questions
  // can't read past the array.
  for (int q = 0; q < std::min(questionButtons, available); ++q) {
    Question question{kQuestions[q], {}};
    for (int type = 0; type < 4; ++type) {
      // Length and pitch differ by question and type so that answers can be told apart: question
      // 4, type 3 lasts 2.1 s, at 95 Hz for a man and 170 Hz for a woman.
      const double seconds = 1.0 + 0.2 * q + 0.1 * type;
      NpcVoice& v = question.voices[static_cast<std::size_t>(type)];
      v.manVoice = {Placeholder(fmt::format("answer{}_{}_0", q, type), seconds, 140 - 15.0 * type)};
      v.girlVoice = {Placeholder(fmt::format("answer{}_{}_1", q, type), seconds, 230 - 20.0 * type)};
    }
    questions_.push_back(std::move(question));
  }
}

// The clip of each line of a set; a line without its generated clip (or an
// empty set) gets a stand-in as long as its words take to say.
VoiceBank::Clips VoiceBank::ClipsOf(const DialogLines::LineSet& set, const std::string& name, double hz) {
  Clips clips;
  for (const DialogLine* line : set) {
    const AudioClip* clip = line->HasClip() && audio_ ? audio_->ClipFromFile(line->clip) : nullptr;
    // 0.06 s per byte of text, at least 0.8 s: 40 bytes give 2.4 s, 10 bytes give 0.8 s.
    if (!clip) clip = Placeholder(name + "_" + line->id, std::max(0.8, 0.06 * double(line->text.size())), hz);
    // Subtitles are looked up by clip address, so a null clip must not become a key.
    if (clip) lineTexts_[clip] = line->text;
    clips.push_back(clip);
  }
  if (clips.empty()) clips.push_back(Placeholder(name, 1.0, hz));
  return clips;
}

bool VoiceBank::LoadLines() {
  DialogLines lines;
  // Returns before any member is written, so LoadPlaceholders starts from an empty bank.
  if (!lines.LoadDefault() || lines.Questions().empty()) return false;
  questionCount_ = lines.QuestionCount();
  for (int g = 0; g < 2; ++g) {
    const auto gender = static_cast<VoiceGender>(g);
    const double hz = g ? 230 : 140;
    lines_[kArrival][g] = ClipsOf(lines.Arrival(gender), fmt::format("arrival_{}", g), hz);
    lines_[kOut][g] = ClipsOf(lines.Verdict(VoiceVerdict::Quit, gender), fmt::format("out_{}", g), hz);
    lines_[kRuqyah][g] = ClipsOf(lines.Verdict(VoiceVerdict::Ruqyah, gender), fmt::format("ruqyah_{}", g), hz);
    lines_[kGrave][g] = ClipsOf(lines.Verdict(VoiceVerdict::Grave, gender), fmt::format("grave_{}", g), hz);
    lines_[kWaterNormal][g] = ClipsOf(lines.HolyWater(false, gender), fmt::format("angry_{}", g), hz);
    lines_[kWaterGhost][g] = ClipsOf(lines.HolyWater(true, gender), fmt::format("hurt_{}", g), hz);
  }
  for (std::size_t q = 0; q < lines.Questions().size(); ++q) {
    Question question{lines.Questions()[q].text, {}};
    for (int type = 0; type < 4; ++type) {
      NpcVoice& v = question.voices[static_cast<std::size_t>(type)];
      const auto t = static_cast<VoiceType>(type);
      const std::string name = fmt::format("answer{}_{}", q, type);
      v.manVoice = ClipsOf(lines.Answers(static_cast<int>(q), t, VoiceGender::Man), name + "_0", 140);
      v.girlVoice = ClipsOf(lines.Answers(static_cast<int>(q), t, VoiceGender::Woman), name + "_1", 230);
    }
    questions_.push_back(std::move(question));
  }
  return true;
}

VoiceBank VoiceBank::Load(const DataAsset& config) {
  VoiceBank bank;
  bank.audio_ = Audio::HasCurrent() ? &Audio::Current() : nullptr;
  // Clip names are unique per audio service; a scene built again gets fresh ones.
  static int builds = 0;
  bank.prefix_ = fmt::format("placeholder{}/", builds++);
  if (!bank.audio_) Log::Warning("Dialog: no audio service; every line is silent");
  if (bank.LoadLines()) return bank;
  Log::Warning("Dialog: no dialog lines could be read; placeholder questions and tones stand in");
  int questionButtons = 5;
  config.Read("questionButtons", questionButtons);
  bank.LoadPlaceholders(questionButtons);
  return bank;
}

void VoiceBank::FillDialog(DialogManager& d) const {
  const auto& l = lines_;
  d.clipNpcManIn = l[kArrival][0];
  d.clipNpcWomanIn = l[kArrival][1];
  d.voiceManOut = l[kOut][0];
  d.voiceWomanOut = l[kOut][1];
  d.voiceManRuqyah = l[kRuqyah][0];
  d.voiceWomanRuqyah = l[kRuqyah][1];
  d.voiceManKuburan = l[kGrave][0];
  d.voiceWomanKuburan = l[kGrave][1];
  d.voiceManNormalWater = l[kWaterNormal][0];
  d.voiceWomanNormalWater = l[kWaterNormal][1];
  d.voiceManGhostWater = l[kWaterGhost][0];
  d.voiceWomanGhostWater = l[kWaterGhost][1];
}

}  // namespace jm
