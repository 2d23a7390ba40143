#pragma once
// Who speaks a dialog line and when it is played. The gender, type and verdict
// values equal those of the visitor's NpcGender, NpcType and NpcAction, so the
// dialog code converts with a cast.
#include <optional>
#include <string_view>

namespace jm {

enum class VoiceGender : int { Man = 0, Woman = 1 };
enum class VoiceType : int { Normal = 0, Possesed = 1, Suspicius = 2, Ghost = 3 };
enum class VoiceVerdict : int { Quit = 0, Ruqyah = 1, Grave = 2 };

enum class LineKind : int {
  Arrival,        // on reaching the waiting spot
  Answer,         // the answer to one question
  VerdictQuit,    // sent away
  VerdictRuqyah,  // sent to the ruqyah room
  VerdictGrave,   // sent to the graveyard
  WaterHurt,      // holy water burns a possessed visitor or a ghost
  WaterAngry,     // holy water splashed on anyone else
};

// The words the dialog files use: "man", "woman"; "normal", "suspicious",
// "possessed", "ghost"; "arrival", "answer", "verdictQuit", ...
std::optional<VoiceGender> ParseVoiceGender(std::string_view word);
std::optional<VoiceType> ParseVoiceType(std::string_view word);
std::optional<LineKind> ParseLineKind(std::string_view word);
std::string_view ToString(VoiceGender gender);
std::string_view ToString(VoiceType type);
std::string_view ToString(LineKind kind);

// Any gender value other than Man's is a woman, as the visitors treat it.
VoiceGender VoiceGenderFromValue(int npcGender);
LineKind VerdictLineKind(VoiceVerdict verdict);

}  // namespace jm
