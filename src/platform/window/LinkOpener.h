#pragma once
// Opens web links with the desktop's opener (xdg-open). Only http and https
// links are opened; the link is passed as one argument to the program started
// with fork and exec, never through a shell.
#include <string>
#include <string_view>

namespace jm::platform {

class LinkOpener {
 public:
  explicit LinkOpener(std::string program = "xdg-open") : program_(std::move(program)) {}

  // An http:// or https:// link with a host, no spaces or control characters.
  static bool IsOpenable(std::string_view url);
  // Starts the opener and does not wait for it. False (logged) for a refused link
  // or when the opener cannot be started.
  bool Open(const std::string& url) const;

 private:
  std::string program_;
};

}  // namespace jm::platform
