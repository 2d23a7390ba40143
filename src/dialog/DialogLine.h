#pragma once
// One spoken line: its speaker, its words (for subtitles) and its voice clip.
#include <filesystem>
#include <string>

#include "dialog/DialogKinds.h"

namespace jm {

struct DialogLine {
  std::string id;  // also the clip's id in the voice manifest
  LineKind kind = LineKind::Arrival;
  VoiceGender gender = VoiceGender::Man;
  VoiceType type = VoiceType::Normal;  // the voice treatment it was spoken with
  int question = -1;                   // index into DialogLines::Questions() for answers
  std::string text;
  std::filesystem::path clip;  // the OGG beside the manifest; empty when there is no clip
  float duration = 0.0f;       // seconds at pitch 1; 0 without a clip

  bool HasClip() const { return !clip.empty(); }
  // Seconds the clip lasts when played at `pitch` (a faster pitch is shorter).
  float DurationAt(float pitch) const;
};

}  // namespace jm
