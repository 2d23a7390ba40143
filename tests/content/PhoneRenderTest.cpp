// The phone's renderer: "Gameplay" drawn through an OpenGL ES context must look
// like the desktop's frame, region by region, and every shader and GL object it
// makes must keep to the ES 3.0 subset we hold ourselves to (docs/ANDROID.md):
//   - shaders: "#version 300 es" first, no other version, no #extension, a
//     default float precision in fragment shaders, no desktop-only or ES 3.1
//     words; glslangValidator (when installed) accepts each as GLSL ES 3.00;
//   - within ES 3.0's guaranteed minimums: 16 vertex attributes, 224 uniform
//     vectors (the fragment stage's, the smaller), 16 texture units, 15 varying
//     vectors, 2048 texels a side;
//   - no GL error in the ES context (a format or call ES lacks raises one);
//   - calls, enums and texture formats of ES 3.0 core only: checked when the
//     build compiles the GL code against GLES3/gl3.h (cmake/PhoneChecks.cmake).
// Mesa gives ES 3.2 when 3.0 is asked for, hence these checks of our own.
// The two frames stay in the build tree: test-tmp/phone-render/*.png.
#include "platform/render/gl/Gl.h"

#include <cstdlib>
#include <fstream>
#include <map>
#include <regex>

#include "platform/render/Renderer.h"
#include "platform/render/gl/GlProgram.h"
#include "platform/window/Screenshot.h"
#include "platform/window/SdlWindow.h"
#include "player/PlayerCamera.h"
#include "support/ChildProcess.h"
#include "support/GameplayFixture.h"

namespace jm::test {
namespace {

namespace fs = std::filesystem;
using platform::Screenshot;

constexpr int kW = 640, kH = 360;
constexpr int kMaxAttributes = 16, kMaxUniformVectors = 224, kMaxTextureUnits = 16, kMaxVaryings = 15;
constexpr int kMaxTextureSize = 2048;

struct LinkedProgram {
  std::string name, vertex, fragment;
  int attributes = 0, uniformVectors = 0, samplers = 0;
};

// Vec4 slots one active uniform takes (arrays count each element).
int Slots(GLenum type) {
  switch (type) {
    case GL_FLOAT_MAT3: return 3;
    case GL_FLOAT_MAT4: return 4;
    default: return 1;
  }
}
bool IsSampler(GLenum type) {
  return type == GL_SAMPLER_2D || type == GL_SAMPLER_2D_SHADOW || type == GL_SAMPLER_CUBE || type == GL_SAMPLER_3D ||
         type == GL_SAMPLER_2D_ARRAY;
}

LinkedProgram Inspect(const std::string& name, const std::string& vs, const std::string& fs, GLuint program) {
  LinkedProgram p{name, vs, fs};
  GLint count = 0;
  glGetProgramiv(program, GL_ACTIVE_ATTRIBUTES, &count);
  p.attributes = count;
  glGetProgramiv(program, GL_ACTIVE_UNIFORMS, &count);
  for (GLint i = 0; i < count; ++i) {
    char uniform[256];
    GLint size = 0;
    GLenum type = 0;
    glGetActiveUniform(program, static_cast<GLuint>(i), sizeof uniform, nullptr, &size, &type, uniform);
    p.uniformVectors += size * Slots(type);
    if (IsSampler(type)) p.samplers += size;
  }
  return p;
}

// Varying vectors a vertex shader writes (each declaration up to a vec4 is one).
int Varyings(const std::string& vertex) {
  static const std::regex out(R"(\bout\s+(?:(?:flat|smooth|highp|mediump|lowp)\s+)*(\w+)\s+\w+\s*(?:\[(\d+)\])?\s*;)");
  int n = 0;
  for (auto it = std::sregex_iterator(vertex.begin(), vertex.end(), out); it != std::sregex_iterator(); ++it) {
    const std::string type = (*it)[1];
    const int rows = type == "mat4" ? 4 : type == "mat3" ? 3 : type == "mat2" ? 2 : 1;
    n += rows * ((*it)[2].matched ? std::stoi((*it)[2]) : 1);
  }
  return n;
}

// What in a source breaks the ES 3.00 subset; empty when nothing.
std::vector<std::string> SubsetFaults(const std::string& source, bool fragment) {
  std::vector<std::string> faults;
  if (source.rfind("#version 300 es\n", 0) != 0) faults.push_back("does not start with #version 300 es");
  if (source.find("#version", 1) != std::string::npos) faults.push_back("a second #version");
  if (source.find("#extension") != std::string::npos) faults.push_back("an #extension");
  if (fragment && !std::regex_search(source, std::regex(R"(precision\s+(highp|mediump)\s+float\s*;)")))
    faults.push_back("no default float precision");
  static const std::regex banned(
      R"(\b(texture2D|textureCube|texture2DProj|shadow2D|gl_FragColor|gl_FragData|attribute|varying|sampler1D|)"
      R"(sampler1DShadow|samplerBuffer|image2D|imageStore|double|dvec[234]|noperspective|subroutine|)"
      R"(gl_ClipDistance|textureGather|imageLoad|atomicCounter|binding\s*=|offset\s*=)\b)");
  for (auto it = std::sregex_iterator(source.begin(), source.end(), banned); it != std::sregex_iterator(); ++it)
    faults.push_back("uses '" + it->str() + "'");
  return faults;
}

bool HaveValidator() { return std::system("command -v glslangValidator >/dev/null 2>&1") == 0; }

class PhoneRender : public GameplayFixture {
 protected:
  PhoneRender() : GameplayFixture("phone-render") {
    shots = fs::path(std::getenv("JM_TEST_TMP") ? std::getenv("JM_TEST_TMP") : "test-tmp") / "phone-render";
    fs::create_directories(shots);
  }
  ~PhoneRender() override {
    platform::GlProgram::ObserveLinks(nullptr);
    engine.reset();
    platform::Window::SetCurrent(nullptr);
  }

  // One frame of the night's start, looking along the house from the bed, in a
  // fresh engine on a context of the given kind; programs linked are kept.
  Screenshot::Image Draw(bool gles, const char* file) {
    ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    platform::WindowConfig config;
    config.width = kW;
    config.height = kH;
    config.vsync = false;
    config.onlyGles = gles;
    std::string error;
    engine.reset();
    auto window = platform::SdlWindow::Open(platform::WindowMode::Offscreen, config, error);
    EXPECT_TRUE(window) << error;
    if (!window) return {};
    EXPECT_EQ(window->isGles(), gles) << window->glVersion();
    platform::Window::SetCurrent(window.get());
    NewEngine(21);
    auto& renderer = engine->AddService<platform::Renderer>(window.get());
    renderer.SetCaptureFrames(true);
    platform::GlProgram::ObserveLinks([this](const std::string& name, const std::string& vs, const std::string& fs,
                                             GLuint program) { linked.push_back(Inspect(name, vs, fs, program)); });
    EXPECT_TRUE(LoadGameplay());
    Frames(20);
    if (auto* view = engine->scene().FindComponent<PlayerCamera>()) view->SetManualRotation(5, 200);
    Frames(2);
    shadowMapSize = renderer.settings().shadowMapSize;
    glErrors = 0;
    while (glGetError() != GL_NO_ERROR) ++glErrors;
    Screenshot::Image img = renderer.capturedFrame();
    Screenshot::WritePng(shots / file, img);
    engine.reset();
    platform::GlProgram::ObserveLinks(nullptr);
    platform::Window::SetCurrent(nullptr);
    return img;
  }

  fs::path shots;
  std::vector<LinkedProgram> linked;
  int shadowMapSize = 0;
  int glErrors = 0;
};

// Mean colour (0..1) of one cell of a cols x rows grid, y from the top.
std::array<float, 3> Cell(const Screenshot::Image& img, int col, int row, int cols, int rows) {
  std::array<float, 3> sum{};
  const int x0 = col * img.width / cols, x1 = (col + 1) * img.width / cols;
  const int y0 = row * img.height / rows, y1 = (row + 1) * img.height / rows;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      const int yy = img.bottomUp ? img.height - 1 - y : y;
      const std::uint8_t* p = &img.rgba[(static_cast<std::size_t>(yy) * img.width + x) * 4];
      for (int c = 0; c < 3; ++c) sum[c] += p[c] / 255.0f;
    }
  const float n = static_cast<float>((x1 - x0) * (y1 - y0));
  for (float& v : sum) v /= n;
  return sum;
}

TEST_F(PhoneRender, TheEsContextDrawsTheNightLikeTheDesktopWithinTheEs30Subset) {
  const Screenshot::Image desktop = Draw(false, "gameplay_desktop_gl.png");
  const std::size_t desktopPrograms = linked.size();
  const Screenshot::Image phone = Draw(true, "gameplay_gles.png");
  ASSERT_EQ(desktop.width, kW);
  ASSERT_EQ(phone.width, kW);
  ASSERT_EQ(phone.height, kH);
  ASSERT_GT(linked.size(), desktopPrograms) << "the ES context built its own programs";
  EXPECT_EQ(glErrors, 0) << "GL errors in the ES context";

  // Fixed regions: a 8x4 grid; each cell's mean colour within 3% per channel.
  constexpr int kCols = 8, kRows = 4;
  float darkest = 1, brightest = 0;
  for (int r = 0; r < kRows; ++r)
    for (int c = 0; c < kCols; ++c) {
      const auto a = Cell(desktop, c, r, kCols, kRows), b = Cell(phone, c, r, kCols, kRows);
      for (int ch = 0; ch < 3; ++ch) EXPECT_NEAR(a[ch], b[ch], 0.03f) << "cell " << c << "," << r << " channel " << ch;
      const float luma = 0.3f * a[0] + 0.59f * a[1] + 0.11f * a[2];
      darkest = std::min(darkest, luma), brightest = std::max(brightest, luma);
    }
  EXPECT_GT(brightest - darkest, 0.05f) << "the frame shows something, not one flat colour";

  // The ES 3.0 subset, for every program either context linked.
  EXPECT_LE(shadowMapSize, kMaxTextureSize);
  EXPECT_LE(std::max(kW, kH), kMaxTextureSize);
  std::map<std::string, std::string> sources;  // one file per distinct source, for the validator
  for (const LinkedProgram& p : linked) {
    for (const auto& [source, fragment] : {std::pair{&p.vertex, false}, std::pair{&p.fragment, true}}) {
      for (const std::string& fault : SubsetFaults(*source, fragment))
        ADD_FAILURE() << "program '" << p.name << "' " << (fragment ? "fragment" : "vertex") << " shader: " << fault;
      sources.emplace(*source, fragment ? ".frag" : ".vert");
    }
    EXPECT_LE(p.attributes, kMaxAttributes) << p.name;
    EXPECT_LE(p.uniformVectors, kMaxUniformVectors) << p.name;
    EXPECT_LE(p.samplers, kMaxTextureUnits) << p.name;
    EXPECT_LE(Varyings(p.vertex), kMaxVaryings) << p.name;
  }
  if (!HaveValidator()) {
    std::cout << "glslangValidator not installed: the GLSL ES 3.00 validation is left out\n";
    return;
  }
  int i = 0;
  for (const auto& [source, extension] : sources) {
    const fs::path file = dir / ("shader" + std::to_string(i++) + extension);
    std::ofstream(file) << source;
    const ProcessResult r = RunProcess("/bin/sh", {"-c", "glslangValidator \"$0\"", file.string()}, 60);
    EXPECT_EQ(r.exitCode, 0) << r.output << "\n" << source;
  }
}

}  // namespace
}  // namespace jm::test
