#pragma once
// The last frame as a PNG. The renderer may install its own read-back (for
// example when it draws into an offscreen target); without one the window's
// default framebuffer is read.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <vector>

namespace jm::platform {

class Screenshot {
 public:
  struct Image {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;  // width * height * 4 bytes
    bool bottomUp = false;           // rows from the bottom (as GL reads them)
  };
  using Reader = std::function<bool(Image&)>;

  // The renderer's read-back; an empty function removes it.
  static void SetReader(Reader reader);
  static bool HasReader();
  // Reads the current frame through the renderer's reader, else nothing (false).
  static bool ReadWithRenderer(Image& out);
  // Writes an 8-bit RGBA PNG; false (logged) on a bad image or a write failure.
  static bool WritePng(const std::filesystem::path& path, const Image& image);
};

}  // namespace jm::platform
