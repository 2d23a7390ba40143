/*
 * Checks the sound table and the sound files against each other: the effect names listed here have
 * entries, the clips the table lists load, and their length and loudness are within bounds. The
 * table is read afresh by each test that uses it, and the clips go through a headless Audio
 * service, so they are decoded without a sound device.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/audio/Audio.h"
#include "platform/core/Paths.h"
#include "support/LogCapture.h"

using namespace jm::platform;

namespace {

// Parsing does not throw: a missing or broken file gives a discarded value, which callers must
// test before they index it.
nlohmann::json SoundTable() {
  std::ifstream in(RuntimePath("data/sound_effects.json"));
  return nlohmann::json::parse(in, nullptr, false);
}

// Widened to int first, since the absolute value of -32768 does not fit in 16 bits. That sample
// gives exactly 1, and an empty clip gives 0.
double Peak(const AudioClip& clip) {
  int peak = 0;
  for (std::int16_t s : clip.samples()) peak = std::max(peak, std::abs(int(s)));
  return peak / 32768.0;
}

}  // namespace

TEST(SoundEffects, EveryNameTheGameAsksForHasAnEntry) {
  const nlohmann::json table = SoundTable();
  ASSERT_FALSE(table.is_discarded());
  for (const char* name : {"Open Door", "Close Door", "Open Shop", "Close Shop", "Event Pesugihan", "Candle",
                           "Babi Attack", "Petir", "Water Splash", "Screaming", "Walking", "Impact Stone", "Bonk"})
    EXPECT_TRUE(table["effects"].contains(name)) << name;
  EXPECT_EQ(table["music"]["Malam"]["clips"].size(), 3u);
  EXPECT_TRUE(table["loops"].contains("Ghost Effect"));
}

TEST(SoundEffects, EveryListedClipWasGeneratedAndDecodesToAudibleSound) {
  const nlohmann::json table = SoundTable();
  ASSERT_FALSE(table.is_discarded());
  // Made before the service, so that warnings from its start are caught as well.
  jm::test::LogCapture log;
  Audio audio(AudioConfig::Of(AudioBackendKind::Headless));
  int clips = 0;
  for (const char* section : {"effects", "music", "loops"}) {
    for (const auto& [name, entry] : table[section].items()) {
      ASSERT_FALSE(entry["clips"].empty()) << name;
      // An entry without a volume counts as full volume.
      const float volume = entry.value("volume", 1.0f);
      EXPECT_TRUE(volume > 0 && volume <= 1) << name;
      for (const auto& file : entry["clips"]) {
        const AudioClip* clip = audio.Clip(file.get<std::string>());
        ASSERT_NE(clip, nullptr) << name << ": " << file;
        const bool isMusic = std::string(section) == "music";
        EXPECT_GT(clip->length(), isMusic ? 20.0 : 0.02) << file;
        EXPECT_LT(clip->length(), isMusic ? 40.0 : 20.0) << file;
        EXPECT_GT(Peak(*clip), 0.2) << file;  // normalised, not silent
        ++clips;
      }
    }
  }
  // Keeps the test from passing on a table that lists next to nothing; a file listed twice counts
  // twice.
  EXPECT_GE(clips, 40);
  EXPECT_FALSE(log.Contains("warning"));
}

TEST(SoundEffects, TheGeneratedVoicesDecodeToo) {
  const auto folder = RuntimePath("voices");
  // The voices are optional: no folder skips the test, but a folder without a single .ogg fails it
  // at the end.
  if (!std::filesystem::is_directory(folder)) GTEST_SKIP() << "no voices were built";
  jm::test::LogCapture log;
  Audio audio(AudioConfig::Of(AudioBackendKind::Headless));
  int clips = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.path().extension() != ".ogg") continue;
    const AudioClip* clip = audio.ClipFromFile(entry.path());
    ASSERT_NE(clip, nullptr) << entry.path();
    EXPECT_GT(clip->length(), 0.2) << entry.path();
    ++clips;
  }
  EXPECT_GT(clips, 0);
  EXPECT_FALSE(log.Contains("warning"));
}
