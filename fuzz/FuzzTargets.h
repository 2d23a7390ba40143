#pragma once
// The fuzz targets: each feeds one input to a parser of outside input the way
// the game reads it, then checks what must hold for any input (a value written
// back reads the same). A target returns the broken property, or "" when the
// input was handled soundly. The libFuzzer programs (fuzz_NAME) abort on a
// broken property; tests/fuzz replays the seeds and every input kept in
// fuzz/regressions through the same functions in the ordinary builds.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace jm::fuzz {

using TargetFunction = std::string (*)(const std::uint8_t* data, std::size_t size);

struct FuzzTarget {
  const char* name;
  TargetFunction run;
};

std::string PrefsStoreFile(const std::uint8_t* data, std::size_t size);
std::string SavedGame(const std::uint8_t* data, std::size_t size);
std::string SettingsFile(const std::uint8_t* data, std::size_t size);
std::string InputBindings(const std::uint8_t* data, std::size_t size);
std::string DialogFile(const std::uint8_t* data, std::size_t size);
std::string VoiceManifest(const std::uint8_t* data, std::size_t size);
std::string SoundEffects(const std::uint8_t* data, std::size_t size);
std::string DataFile(const std::uint8_t* data, std::size_t size);
std::string RichTextRuns(const std::uint8_t* data, std::size_t size);
std::string ScriptedInputFile(const std::uint8_t* data, std::size_t size);

// Every target by the name its program and its seed list use.
const std::vector<FuzzTarget>& AllTargets();

// A private scratch folder of this process (created on first use), and a file
// in it holding `text`.
const std::string& ScratchDir();
std::string WriteScratch(const std::string& relative, std::string_view text);
// Silences the log's stderr output once (the sinks still see every line).
void QuietLog();

}  // namespace jm::fuzz
