#pragma once
// Draws the interface's draw list with GL 3.3 core / GLES 3.0 shaders over the
// finished 3D frame: shapes with rounded corners, glyphs from the atlas and
// sprites, with a program per batch's needs; one draw call per batch.
#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "platform/render/gl/Gl.h"
#include "platform/render/gl/GlProgram.h"
#include "platform/ui/UiDrawer.h"

namespace jm::platform {

class Texture;

class GlUiDrawer : public UiDrawer {
 public:
  GlUiDrawer() = default;
  ~GlUiDrawer() override;
  GlUiDrawer(const GlUiDrawer&) = delete;
  GlUiDrawer& operator=(const GlUiDrawer&) = delete;

  void Draw(const UiDrawList& list, GlyphAtlas& atlas, Vec2 pixelSize, const Mat4& viewProjection) override;
  // The context is gone: forget every GL name and make them again on next use.
  void ContextLost();
  int lastDrawCalls() const { return drawCalls_; }

 private:
  bool Init();
  void UploadAtlas(GlyphAtlas& atlas);
  GLuint SpriteTexture(const std::string& name);
  // Built on first use; the whole program stands in for a variant that fails.
  GlProgram* ProgramFor(std::uint8_t needs);

  bool tried_ = false, ready_ = false;
  std::array<std::unique_ptr<GlProgram>, 16> programs_;
  std::uint16_t failed_ = 0;  // bit n: variant n did not build
  GLuint vao_ = 0, vbo_ = 0, ebo_ = 0, atlas_ = 0, white_ = 0;
  std::uint32_t atlasGeneration_ = ~0u;
  struct Sprite {
    GLuint id = 0;
    std::uint32_t version = 0;
  };
  std::unordered_map<const Texture*, Sprite> sprites_;
  int drawCalls_ = 0;
};

}  // namespace jm::platform
