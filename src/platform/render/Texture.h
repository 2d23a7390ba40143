#pragma once
// An RGBA8 image, or a render target that a camera draws into (the pixels then
// live on the GPU only). Loading a missing or bad file logs once and yields
// null: materials without a texture draw their plain colour.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace jm::platform {

class Texture {
 public:
  // An image of width x height pixels (RGBA, rows from the top).
  Texture(int width, int height, std::vector<std::uint8_t> rgba, std::string name = "Texture");
  ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  static std::shared_ptr<Texture> Load(const std::string& path);
  // A file read on first use (its size or pixels asked for: the GPU upload),
  // so a headless run never decodes it. A missing or bad file logs once and
  // becomes one pixel of `fallback` (RGBA).
  static std::shared_ptr<Texture> LoadLazily(const std::string& path, std::uint32_t fallback = 0xFFFFFFFFu);
  static std::shared_ptr<Texture> RenderTarget(int width, int height, std::string name);
  // A picture drawn by `draw` (width x height RGBA pixels) on first use of its
  // pixels, so a headless run never draws what nobody sees.
  static std::shared_ptr<Texture> Generate(int width, int height, std::function<std::vector<std::uint8_t>()> draw,
                                           std::string name);

  const std::string& name() const { return name_; }
  std::uint64_t uid() const { return uid_; }
  int width() const { return Loaded().width_; }
  int height() const { return Loaded().height_; }
  bool isRenderTarget() const { return renderTarget_; }
  const std::vector<std::uint8_t>& pixels() const { return Loaded().pixels_; }
  bool loaded() const { return lazyPath_.empty() && !draw_; }
  // Render targets only: a new size (the GPU copy follows on the next frame).
  void Resize(int width, int height);
  std::uint32_t version() const { return version_; }

  // Frames a camera drew into this target (headless runs count too).
  std::uint64_t renderedFrames = 0;

  static std::vector<std::uint64_t> TakeReleased();

 private:
  Texture() = default;
  const Texture& Loaded() const {
    if (!lazyPath_.empty() || draw_) LoadNow();
    return *this;
  }
  void LoadNow() const;
  std::string name_;
  std::uint64_t uid_ = 0;
  // Lazily loaded textures fill these on first use.
  mutable int width_ = 0, height_ = 0;
  bool renderTarget_ = false;
  std::uint32_t version_ = 1;
  mutable std::vector<std::uint8_t> pixels_;
  mutable std::string lazyPath_;
  mutable std::function<std::vector<std::uint8_t>()> draw_;
  std::uint32_t fallback_ = 0xFFFFFFFFu;
};

using TexturePtr = std::shared_ptr<Texture>;

}  // namespace jm::platform
