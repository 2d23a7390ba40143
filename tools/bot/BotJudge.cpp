#include "BotJudge.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace jm::bot {

namespace {

std::string Lower(std::string_view s) {
  std::string out(s);
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

bool HasWord(const std::string& text, std::string_view word) {
  for (std::size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) {
    const bool startOk = at == 0 || !std::isalpha(static_cast<unsigned char>(text[at - 1]));
    const std::size_t end = at + word.size();
    const bool endOk = end >= text.size() || !std::isalpha(static_cast<unsigned char>(text[end]));
    if (startOk && endOk) return true;
  }
  return false;
}

bool HasAny(const std::string& text, std::initializer_list<std::string_view> parts) {
  return std::any_of(parts.begin(), parts.end(), [&](std::string_view p) { return text.find(p) != std::string::npos; });
}

// The board's ghost numbers: above 43 °C or below 30 °C, 120 BPM and up, or no pulse.
bool GhostTemperature(float t) { return t > 43.0f || t < 30.0f; }
bool GhostPulse(float p) { return p <= 0.5f || p >= 120.0f; }
// A reading within a tool's error of the line between the possessed and ghost bands.
bool NearGhostLine(const Clues& c) {
  const bool t = c.temperature && !c.temperature->normal &&
                 (std::abs(c.temperature->value - 43.0f) <= 0.3f || std::abs(c.temperature->value - 30.0f) <= 0.3f);
  const bool p = c.pulse && !c.pulse->normal && c.pulse->value > 0 && std::abs(c.pulse->value - 120.0f) <= 4.0f;
  return t || p;
}

// "Balik bertanya, tersinggung, tidak ingat".
bool IsEvasive(std::string_view words) {
  const std::string t = Lower(words);
  return t.find('?') != std::string::npos || HasAny(t, {"lupa", "tidak ingat", "urusan", "tidak usah"});
}

AnswerSign StrongestSign(const std::vector<std::string>& answers) {
  AnswerSign best = AnswerSign::None;
  for (const std::string& a : answers) best = std::max(best, ReadAnswer(a));
  return best;
}

NpcType FromAnswers(const std::vector<std::string>& answers) {
  switch (StrongestSign(answers)) {
    case AnswerSign::Grave: return NpcType::Ghost;
    case AnswerSign::TwoVoices: return NpcType::Possesed;
    case AnswerSign::Evasive: return NpcType::Suspicius;
    case AnswerSign::None: break;
  }
  return NpcType::Normal;
}

}  // namespace

std::optional<Strategy> ParseStrategy(std::string_view name) {
  if (name == "tools") return Strategy::Tools;
  if (name == "blind") return Strategy::Blind;
  if (name == "answers") return Strategy::Answers;
  return std::nullopt;
}

const char* StrategyName(Strategy s) {
  switch (s) {
    case Strategy::Tools: return "tools";
    case Strategy::Blind: return "blind";
    case Strategy::Answers: return "answers";
  }
  return "?";
}

AnswerSign ReadAnswer(std::string_view words) {
  const std::string t = Lower(words);
  // "Bicara soal tanah dingin dan kubur": the grave's cold earth.
  if (HasAny(t, {"tanah", "dingin", "kubur", "nisan", "kamboja", "kemenyan"})) return AnswerSign::Grave;
  // "Bicara \"kami\", ada yang lain di badannya": someone else speaks through them.
  if (HasWord(t, "kami") || HasAny(t, {"yang lain", "di dalam"}) || HasWord(t, "dia")) return AnswerSign::TwoVoices;
  if (IsEvasive(t)) return AnswerSign::Evasive;
  return AnswerSign::None;
}

NpcType Suspect(const Clues& c, Strategy strategy) {
  if (strategy == Strategy::Blind) return NpcType::Ghost;
  if (strategy == Strategy::Answers) return FromAnswers(c.answers);
  const bool measured = c.temperature || c.pulse;
  if (!measured) return FromAnswers(c.answers);
  const bool abnormal = (c.temperature && !c.temperature->normal) || (c.pulse && !c.pulse->normal);
  if (!abnormal) {
    // Temperature and pulse in their normal bands: ordinary or suspicious; only the answers
    // tell. An ordinary visitor answers plainly; talk of graves from a body this warm is evasion.
    const bool evasive = std::any_of(c.answers.begin(), c.answers.end(), [](const std::string& a) {
      const AnswerSign sign = ReadAnswer(a);
      return sign == AnswerSign::Evasive || sign == AnswerSign::Grave || IsEvasive(a);
    });
    return evasive ? NpcType::Suspicius : NpcType::Normal;
  }
  const bool ghostByNumbers = (c.temperature && !c.temperature->normal && GhostTemperature(c.temperature->value)) ||
                              (c.pulse && !c.pulse->normal && GhostPulse(c.pulse->value));
  const AnswerSign sign = StrongestSign(c.answers);
  // Near a band's edge the tools' error leaves it open: the voices decide.
  if (NearGhostLine(c) && (sign == AnswerSign::Grave || sign == AnswerSign::TwoVoices))
    return sign == AnswerSign::Grave ? NpcType::Ghost : NpcType::Possesed;
  if (ghostByNumbers) return NpcType::Ghost;
  // A fever of 40 to 43 °C with no pulse read is either; the voices decide.
  if (!c.pulse && c.temperature && c.temperature->value >= 40.0f && sign == AnswerSign::Grave) return NpcType::Ghost;
  return NpcType::Possesed;
}

NpcAction VerdictFor(NpcType type) {
  switch (type) {
    case NpcType::Normal: return NpcAction::Quit;
    case NpcType::Possesed: return NpcAction::Ruqyah;
    default: return NpcAction::Grave;
  }
}

std::optional<NpcType> TypeInNotice(std::string_view notice) {
  if (notice.find("Dia ") == std::string_view::npos) return std::nullopt;
  if (notice.find("Kesurupan") != std::string_view::npos) return NpcType::Possesed;
  if (notice.find("Mencurigakan") != std::string_view::npos) return NpcType::Suspicius;
  if (notice.find("Hantu") != std::string_view::npos) return NpcType::Ghost;
  if (notice.find("Normal") != std::string_view::npos) return NpcType::Normal;
  return std::nullopt;
}

std::optional<float> NumberIn(std::string_view text) {
  const std::string s(text);
  char* end = nullptr;
  const float v = std::strtof(s.c_str(), &end);
  if (end == s.c_str()) return std::nullopt;
  return v;
}

}  // namespace jm::bot
