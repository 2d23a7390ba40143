#pragma once
// What the game asks of the application: quit, open a web link, the version text.
#include <string>

namespace jm::platform {

class Application {
 public:
  // Ends the run after this frame; the quit hooks run (the saved game is written).
  static void Quit(int exitCode = 0);
  // Opens an http(s) link in the desktop's browser; other links are refused (logged).
  static bool OpenLink(const std::string& url);
  // The build's version string, e.g. "0.1.0".
  static const std::string& VersionText();
  static void SetVersionText(std::string version);
};

}  // namespace jm::platform
