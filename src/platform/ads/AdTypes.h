#pragma once
// The plain values the ad service hands to the game: errors, paid values,
// rewards, requests, banner sizes and positions, and the local service's test
// modes.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace jm::platform {

struct AdError {
  int code = 0;
  std::string message;
  std::string ToString() const { return "Code: " + std::to_string(code) + ", Message: " + message; }
};

// What an ad earned, in micro-units of the currency.
struct AdValue {
  std::int64_t value = 0;
  std::string currencyCode;
};

struct AdReward {
  double amount = 0;
  std::string type;
};

// Targeting would go here; the game always sends an empty request.
struct AdRequest {};

// In density-independent points; the standard banner is 320x50.
struct AdSize {
  int width = 320;
  int height = 50;
  static constexpr AdSize Banner() { return {320, 50}; }
};

// Where a banner sits on the screen. `sideClearance` (canvas units of a
// 1920x1080 reference) keeps the banner out of the top corners, where the host
// puts its own status texts; a narrow screen shrinks the banner instead.
enum class AdAnchor { TopLeft, Top, Bottom };
struct AdPosition {
  AdAnchor anchor = AdAnchor::TopLeft;
  float sideClearance = 0;
};

// How the local service behaves, for trying every path of the game's ad code.
enum class AdTestMode {
  Fill,          // every load fills after a short wait
  Slow,          // loads answer after a few seconds
  NoFill,        // loads answer "no fill"
  LoadError,     // loads answer an internal error
  ShowError,     // loads fill, showing fails to open
  ClosedEarly,   // full-screen ads close before their end (no reward)
  DoubleReward,  // the reward (and the close) is delivered twice
  Lost,          // a load callback that never comes
};

std::optional<AdTestMode> ParseAdTestMode(std::string_view name);
const char* AdTestModeName(AdTestMode mode);
// "fill, slow, ..." for usage texts and errors.
const char* AdTestModeNames();

}  // namespace jm::platform
