/*
 * Gives the fuzz targets their name table, files on disk for readers that take a path, and a quiet
 * log. Table, folder and log switch are set up once, on first call, by function-local statics;
 * scratch files are overwritten on each write.
 */
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "FuzzTargets.h"
#include "platform/core/Log.h"

namespace jm::fuzz {

const std::vector<FuzzTarget>& AllTargets() {
  static const std::vector<FuzzTarget> targets{
      {"prefs_store", PrefsStoreFile}, {"saved_game", SavedGame},
      {"settings", SettingsFile},      {"input_bindings", InputBindings},
      {"dialog_file", DialogFile},     {"voice_manifest", VoiceManifest},
      {"sound_effects", SoundEffects}, {"data_file", DataFile},
      {"rich_text", RichTextRuns},     {"scripted_input", ScriptedInputFile},
  };
  return targets;
}

const std::string& ScratchDir() {
  static const std::string dir = [] {
    const char* tmp = std::getenv("JM_TEST_TMP");
    const std::filesystem::path base = tmp && *tmp ? tmp : std::filesystem::temp_directory_path().string();
    // The process id keeps fuzzers running side by side out of each other's files.
    const auto path = base / ("jm-fuzz-" + std::to_string(::getpid()));
    std::filesystem::create_directories(path);
    return path.string();
  }();
  return dir;
}

std::string WriteScratch(const std::string& relative, std::string_view text) {
  const std::filesystem::path path = std::filesystem::path(ScratchDir()) / relative;
  std::filesystem::create_directories(path.parent_path());
  // The temporary stream closes at the end of this statement, so the text is flushed before the
  // caller gets the path.
  std::ofstream(path, std::ios::binary | std::ios::trunc).write(text.data(), static_cast<std::streamsize>(text.size()));
  return path.string();
}

void QuietLog() {
  static const bool once = [] {
    platform::Log::SetStderrEnabled(false);
    return true;
  }();
  (void)once;
}

}  // namespace jm::fuzz
