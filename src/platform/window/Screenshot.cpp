/*
 * Keeps one process-wide read-back function and writes images as PNG files through stb. Reading
 * and writing are separate steps: the caller carries the Image from one to the other.
 */
#include "platform/window/Screenshot.h"

#include <stb/stb_image_write.h>

#include <algorithm>

#include "platform/core/Log.h"

namespace jm::platform {

namespace {
Screenshot::Reader& TheReader() {
  static Screenshot::Reader reader;
  return reader;
}
}  // namespace

void Screenshot::SetReader(Reader reader) { TheReader() = std::move(reader); }
bool Screenshot::HasReader() { return static_cast<bool>(TheReader()); }

// False both when no reader is installed and when the reader itself reports failure.
bool Screenshot::ReadWithRenderer(Image& out) { return TheReader() && TheReader()(out); }

bool Screenshot::WritePng(const std::filesystem::path& path, const Image& image) {
  const std::size_t bytes = static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4;
  // A negative side makes `bytes` meaningless, so the sides are tested before the sizes are
  // compared.
  if (image.width <= 0 || image.height <= 0 || image.rgba.size() != bytes) {
    Log::Error("Screenshot: the image read back is not {}x{} RGBA; {} not written", image.width, image.height,
               path.string());
    return false;
  }
  const std::size_t stride = static_cast<std::size_t>(image.width) * 4;
  std::vector<std::uint8_t> flipped;
  const std::uint8_t* rows = image.rgba.data();
  // The PNG writer takes the top row first. With 3 rows stored bottom up, output row 0 is copied
  // from input row 2.
  if (image.bottomUp) {
    flipped.resize(bytes);
    for (int y = 0; y < image.height; ++y)
      std::copy_n(image.rgba.data() + (image.height - 1 - y) * stride, stride, flipped.data() + y * stride);
    rows = flipped.data();
  }
  if (!stbi_write_png(path.string().c_str(), image.width, image.height, 4, rows, static_cast<int>(stride))) {
    Log::Error("Screenshot: cannot write {}", path.string());
    return false;
  }
  Log::Info("Screenshot: wrote {} ({}x{})", path.string(), image.width, image.height);
  return true;
}

}  // namespace jm::platform
