#pragma once
// The game's command line.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace jm {

struct CommandLine {
  bool headless = false;
  bool offscreen = false;
  std::optional<std::string> dataDir;
  std::optional<std::string> scene;
  std::uint64_t frames = 0;  // 0: until quit
  std::optional<double> fixedDt;
  std::optional<std::uint64_t> seed;
  std::optional<std::string> inputFile;
  std::optional<std::string> screenshot;
  std::optional<std::string> logFile;
  std::optional<std::string> ads;  // "off" or a test mode of the local ad service
  std::optional<std::string> camera;  // --camera X,Y,Z,YAW,PITCH or a named view: a fixed view over the scene
  int width = 1280;  // --size WxH: the window's (and the offscreen frame's) size
  int height = 720;
  bool dumpPhysics = false;  // log the colliders and the navigation mesh of each loaded scene
  bool devKeys = false;     // the developer keys (O starts a night event at once)
  bool phone = false;       // --phone: phone play on the desktop (touch by mouse, a cut-out inset)
  bool sizeGiven = false;   // --size was on the command line
  static constexpr int kPhoneWidth = 2340, kPhoneHeight = 1080;
  static constexpr int kPhoneCutout = 100;  // pixels of a 2340x1080 frame kept clear on each short side
  std::uint64_t stateHashEvery = 0;  // --state-hash N: log the state hash every N frames (0: never)
  bool help = false;
  bool version = false;

  // Parses argv; on failure returns nothing and sets error to a one-line reason.
  static std::optional<CommandLine> Parse(const std::vector<std::string>& args, std::string& error);
  static std::string Usage();
};

}  // namespace jm
