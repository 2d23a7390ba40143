#pragma once
// What the game asks of the application: quit, open a web link, the version text.
#include <string>

namespace jm::platform {

class Application {
 public:
  // Ends the run after this frame; the quit hooks run (the saved game is written).
  static void Quit(int exitCode = 0);
  // The run ends with this exit code unless an earlier non-zero one was set
  // (a quit hook reporting that something failed).
  static void SetExitCode(int exitCode);
  // Exit codes of the program (see README).
  static constexpr int kExitUsage = 2;       // a bad command line or input file
  static constexpr int kExitNotSaved = 3;    // the final save could not be written
  // Opens an http(s) link in the desktop's browser; other links are refused (logged).
  static bool OpenLink(const std::string& url);
  // The build's version string, e.g. "0.1.0".
  static const std::string& VersionText();
  static void SetVersionText(std::string version);
};

}  // namespace jm::platform
