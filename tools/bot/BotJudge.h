#pragma once
// How the bot judges a visitor: from what it read on the tools' displays and
// heard in the answers (the subtitles), by the rules the anomaly board teaches
// (data/anomalies.json). Nothing here knows a visitor's record.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "npc/NpcEnums.h"

namespace jm::bot {

enum class Strategy {
  Tools,    // measure with every tool owned, ask every question, judge by the board
  Blind,    // always the graveyard (right for suspicious visitors and ghosts)
  Answers,  // ask every question and judge by the answers alone
};
std::optional<Strategy> ParseStrategy(std::string_view name);
const char* StrategyName(Strategy s);

// One reading as a tool's display shows it: the number and the verdict word.
struct Reading {
  float value = 0;
  bool normal = true;  // "Normal", else "Tidak Normal"
};

// What a visit showed the bot.
struct Clues {
  std::optional<Reading> temperature;  // degrees
  std::optional<Reading> pulse;        // beats per minute, 0 for no pulse
  std::vector<std::string> answers;    // the subtitles' words
};

// What an answer gives away, by the board's rows on voices and answers.
enum class AnswerSign { None, Evasive, TwoVoices, Grave };
AnswerSign ReadAnswer(std::string_view words);

// The type the clues point to, by the board (the verdict follows from it).
NpcType Suspect(const Clues& clues, Strategy strategy);
NpcAction VerdictFor(NpcType type);

// "Hantu" etc. from a verdict notice ("Kamu Benar!, Dia Pria Hantu +Rp...").
std::optional<NpcType> TypeInNotice(std::string_view notice);

// A reading's number from a display text ("36.4°", "72 <size=50%>BPM</size>").
std::optional<float> NumberIn(std::string_view text);

}  // namespace jm::bot
