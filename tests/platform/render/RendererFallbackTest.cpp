// Bad input never crashes the renderer: a clear log line and a sound fallback.
#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderFixture.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace jm::test {
namespace {

using RendererFallback = RenderTest;

// Load answers a bad path with null, and a material with a null texture draws in its own colour,
// so the centre must read 1, 0.5, 0. The capture is opened before Load so that it is in place for
// the message about that call.
TEST_F(RendererFallback, AMissingTextureDrawsThePlainColour) {
  LogCapture log;
  MainCamera({0, 0, 0}, {0, 0, 1});
  auto mat = Mat({1, 0.5f, 0, 1});
  mat->texture = Texture::Load("/no/such/texture.png");
  EXPECT_EQ(mat->texture, nullptr);
  Object(MeshFactory::Box(), mat, {0, 0, 3});
  const Rgb c = Around(Frame(), {0.5f, 0.5f});
  EXPECT_NEAR(c.r, 1.0f, 0.02f);
  EXPECT_NEAR(c.g, 0.5f, 0.02f);
  EXPECT_TRUE(log.Contains("Texture '/no/such/texture.png' cannot be loaded"));
}

TEST_F(RendererFallback, ALoadedTextureTintsTheSurface) {
  TempDir dir("tex");
  const std::string path = (dir / "green.png").string();
  const std::uint8_t green[4 * 4] = {0, 255, 0, 255, 0, 255, 0, 255, 0, 255, 0, 255, 0, 255, 0, 255};
  // The stride is in bytes: 2 pixels of 4 channels make 8. The assertion ends the test here if the
  // file could not be written, as the load below would have nothing to read.
  ASSERT_TRUE(stbi_write_png(path.c_str(), 2, 2, 4, green, 8));
  MainCamera({0, 0, 0}, {0, 0, 1});
  auto mat = Mat({1, 1, 0, 1});  // yellow x green = green
  mat->texture = Texture::Load(path);
  ASSERT_NE(mat->texture, nullptr);
  EXPECT_EQ(mat->texture->width(), 2);
  Object(MeshFactory::Box(), mat, {0, 0, 3});
  const Rgb c = Around(Frame(), {0.5f, 0.5f});
  EXPECT_LT(c.r, 0.05f);
  EXPECT_GT(c.g, 0.95f);
}

// The working body paints magenta over a green material, so red and blue on the left can come from
// that body alone. The broken body sits on a blue material, which tells its fallback apart from
// the neighbour.
TEST_F(RendererFallback, AShaderThatFailsToCompileIsLoggedAndTheStandardOneDraws) {
  LogCapture log;
  MainCamera({0, 0, 0}, {0, 0, 1});
  auto good = Mat({0, 1, 0, 1});
  good->customSurface = "surface = vec4(1.0, 0.0, 1.0, 1.0);";
  auto broken = Mat({0, 0, 1, 1});
  broken->customSurface = "surface = not_a_function(;";
  Object(MeshFactory::Box(), good, {-1, 0, 4});
  Object(MeshFactory::Box(), broken, {1, 0, 4});
  const Screenshot::Image& img = Frame();
  const Rgb left = Mean(img, 0.3f, 0.45f, 0.4f, 0.55f), right = Mean(img, 0.6f, 0.45f, 0.7f, 0.55f);
  EXPECT_GT(left.r, 0.9f);  // the custom body ran
  EXPECT_GT(left.b, 0.9f);
  EXPECT_GT(right.b, 0.9f);  // the broken one shows its plain colour
  EXPECT_LT(right.r, 0.1f);
  EXPECT_TRUE(log.Contains("failed to compile"));
  EXPECT_TRUE(log.Contains("drawing it with the standard one"));
  Frame();
  EXPECT_EQ(log.Count("failed to compile"), 1);  // once, not every frame
}

// Two frames at 0x0 must leave one log line and no draw calls, and the first frame with a real
// size must draw again with no other setup.
TEST_F(RendererFallback, AZeroSizeTargetSkipsFramesUntilItHasASizeAgain) {
  LogCapture log;
  MainCamera({0, 0, 0}, {0, 0, 1});
  Box({0, 0, 3}, Vec3(1), Color::Red());
  window_->SetPixelSize(0, 0);
  Frame();
  Frame();
  EXPECT_EQ(log.Count("target is 0x0 pixels"), 1);
  EXPECT_EQ(renderer().stats().drawCalls, 0);
  window_->SetPixelSize(320, 180);
  EXPECT_GT(Around(Frame(), {0.5f, 0.5f}).r, 0.9f);
}

TEST_F(RendererFallback, ARenderScaleOfZeroIsClampedAndLogged) {
  LogCapture log;
  renderer().SetRenderScale(0);  // a settings file with resolution 0
  EXPECT_FLOAT_EQ(renderer().renderScale(), 0.1f);
  EXPECT_TRUE(log.Contains("Render scale 0 is out of range"));
  MainCamera({0, 0, 0}, {0, 0, 1});
  Box({0, 0, 3}, Vec3(1), Color::Red());
  EXPECT_GT(Around(Frame(), {0.5f, 0.5f}).r, 0.9f);
  // The 320 pixel window times the clamped scale of 0.1 gives 32. An unclamped 0 would leave the
  // scene no pixels at all.
  EXPECT_EQ(renderer().lastFrame().sceneWidth, 32);
}

TEST_F(RendererFallback, ALostContextIsLoggedAndDrawingResumesWhenItReturns) {
  LogCapture log;
  MainCamera({0, 0, 0}, {0, 0, 1});
  Box({0, 0, 3}, Vec3(1), Color::Red());
  EXPECT_GT(Around(Frame(), {0.5f, 0.5f}).r, 0.9f);
  window_->SetContextLost(true);
  // The engine is run without sampling a picture, since nothing is drawn while the context is
  // gone. The backend name and the counters are checked instead.
  engine_->RunFrame();
  EXPECT_STREQ(renderer().backendName(), "headless");
  EXPECT_GT(renderer().stats().meshDraws, 0);  // still counted without drawing
  EXPECT_TRUE(log.Contains("GL context is gone"));
  window_->SetContextLost(false);
  EXPECT_GT(Around(Frame(), {0.5f, 0.5f}).r, 0.9f);
  // A driver reset under a live context: every GPU object is made again.
  renderer().NotifyContextLost();
  EXPECT_GT(Around(Frame(), {0.5f, 0.5f}).r, 0.9f);
  EXPECT_TRUE(log.Contains("GL context lost"));
}

TEST_F(RendererFallback, AScreenshotIsTheLastFrameAsPng) {
  TempDir dir("shot");
  MainCamera({0, 0, 0}, {0, 0, 1});
  Box({1.5f, 0, 5}, Vec3(1), Color::Red());
  Frame();
  const std::string path = (dir / "shot.png").string();
  ASSERT_TRUE(renderer().SaveScreenshot(path));
  int w = 0, h = 0, n = 0;
  // The last argument asks for four channels whatever the file holds, which the offset below
  // counts on; n receives the file's own channel count.
  stbi_uc* px = stbi_load(path.c_str(), &w, &h, &n, 4);
  ASSERT_NE(px, nullptr);
  EXPECT_EQ(w, 320);
  EXPECT_EQ(h, 180);
  // Row 90 of 180 and column 220 of 320 start at byte (28800 + 220) * 4 = 116080.
  const stbi_uc* right = px + (90 * 320 + 220) * 4;  // the red box, right of centre
  EXPECT_GT(right[0], 230);
  EXPECT_LT(right[1], 25);
  stbi_image_free(px);
}

}  // namespace
}  // namespace jm::test
