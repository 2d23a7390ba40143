// What the player sees of the tools, drawn offscreen with GL. Set JM_ITEM_SHOTS
// to a folder to keep the frames as PNG files.
#include <cstdlib>

#include "ItemsFixture.h"
#include "items/FlashlightAdjust.h"
#include "items/ItemSenter.h"
#include "items/ItemTemperature.h"
#include "items/ScannerSakti.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Light.h"
#include "platform/render/MeshFactory.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Renderer.h"
#include "platform/render/RenderFixture.h"
#include "platform/ui/Text.h"

using namespace jm;
using namespace jm::platform;

namespace {

constexpr int kW = 640, kH = 360;

class ItemsView : public test::ItemsFixture {
 protected:
  void AddRenderer(Engine& e) override {
    window = std::make_unique<test::TestGlWindow>(kW, kH);
    Window::SetCurrent(window.get());  // the interface draws into the current window
    renderer = &e.AddService<Renderer>(window.get());
    renderer->SetHeadlessSize(kW, kH);
    // Only the frames the test looks at are drawn and read back; the seconds
    // of play between them need the world's state, not its pictures.
    renderer->SetWorldHidden(true);
  }
  ~ItemsView() override {
    engine.reset();
    Window::SetCurrent(nullptr);
  }
  Screenshot::Image Shot(const char* name) {
    renderer->SetWorldHidden(false);
    renderer->SetCaptureFrames(true);
    Frames(1);
    renderer->SetWorldHidden(true);
    renderer->SetCaptureFrames(false);
    Screenshot::Image img = renderer->capturedFrame();
    if (const char* dirName = std::getenv("JM_ITEM_SHOTS")) Screenshot::WritePng(std::string(dirName) + "/" + name + ".png", img);
    return img;
  }
  // A dark corridor out in the yard: two walls and a roof, 6 m long.
  void BuildCorridor(Vec3 mouth) {
    auto paint = std::make_shared<Material>("Plaster");
    paint->color = {0.8f, 0.82f, 0.75f};
    const auto block = [&](Vec3 at, Vec3 size) {
      SceneObject& o = engine->scene().CreateObject("Corridor");
      o.transform().SetPosition(at);
      o.AddComponent<MeshRenderer>(MeshFactory::Box(size), paint);
      o.AddComponent<BoxCollider>(size);
    };
    block(mouth + Vec3(-0.8f, 1.4f, 3), {0.1f, 2.8f, 6});
    block(mouth + Vec3(0.8f, 1.4f, 3), {0.1f, 2.8f, 6});
    block(mouth + Vec3(0, 2.85f, 3), {1.7f, 0.1f, 6});
    block(mouth + Vec3(0, 1.4f, 6), {1.7f, 2.8f, 0.1f});
  }
  std::unique_ptr<test::TestGlWindow> window;
  Renderer* renderer = nullptr;
};

}  // namespace

TEST_F(ItemsView, TheRaisedThermometerTheScannerViewAndTheFlashlightInTheDarkAreSeen) {
  Start({"Termometer", "Scanner Sakti"});
  // Raised at the waiting visitor, its display shows the reading and the word.
  auto& thermo = One<ItemTemperature>("Termometer");
  Clear(thermo, kRoom);
  PickUp(thermo);
  FaceWaitingVisitor();
  Interact();
  Seconds(1.2);
  ASSERT_NE(thermo.textTemperature->text, "---");
  const auto& raised = Shot("thermometer_raised");
  const Camera& cam = *player->mainCam;
  const Vec3 face = thermo.object().FindChild("Display")->transform().position();
  const Vec2 at = {cam.WorldToViewport(face, float(kW) / kH).x, 1 - cam.WorldToViewport(face, float(kW) / kH).y};
  ASSERT_GT(at.x, 0.2f);
  ASSERT_LT(at.x, 0.8f);
  ASSERT_GT(at.y, 0.4f);
  ASSERT_LT(at.y, 1.0f);
  // The display's dark face with bright glyphs: strong contrast where it sits.
  float lo = 1, hi = 0;
  for (float dy = -0.03f; dy <= 0.03f; dy += 0.005f)
    for (float dx = -0.05f; dx <= 0.05f; dx += 0.005f) {
      const float l = test::Mean(raised, at.x + dx - 0.002f, at.y + dy - 0.004f, at.x + dx + 0.002f, at.y + dy + 0.004f).Luma();
      lo = std::min(lo, l), hi = std::max(hi, l);
    }
  EXPECT_GT(hi - lo, 0.3f);

  // The scanner's view washes the frame green.
  Press(Key::Digit2);
  const auto before = test::Mean(Shot("scanner_before"), 0, 0, 1, 1);
  auto& scanner = One<ScannerSakti>("Scanner Sakti");
  Clear(scanner, kRoom + Vec3(1, 0, 0));
  PickUp(scanner);
  FaceWaitingVisitor();
  Interact();
  Seconds(0.8);
  ASSERT_TRUE(player->scannerMask->activeSelf());
  const auto masked = test::Mean(Shot("scanner_mask"), 0, 0, 1, 1);
  EXPECT_GT(masked.g - masked.r, before.g - before.r + 0.02f);
  // The flashlight lights the far end of a dark corridor.
  Press(Key::Digit3);
  auto& senter = One<ItemSenter>("Senter");
  Clear(senter, {10, 0, -4});
  PickUp(senter);
  const Vec3 mouth{10, 0, -3};
  BuildCorridor(mouth);
  PlacePlayer(mouth + Vec3(0, 0, 0.3f));
  LookAt(mouth + Vec3(0, 1.2f, 6));
  Seconds(0.5);
  const auto lit = test::Mean(Shot("flashlight_corridor"), 0.4f, 0.35f, 0.6f, 0.65f);
  senter.senterLight->flashlight->SetEnabled(false);
  const auto dark = test::Mean(Shot("corridor_without_flashlight"), 0.4f, 0.35f, 0.6f, 0.65f);
  EXPECT_GT(lit.Luma(), dark.Luma() * 1.5f + 0.02f);
}
