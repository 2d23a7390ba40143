// What the player sees of the night events, drawn offscreen with GL: the ritual
// at its grave with its bar, the pig demon in the flashlight's beam, and a
// lightning strike over the sky. Set JM_EVENT_SHOTS to a folder to keep the frames.
#include <cstdlib>
#include <string>
#include <vector>

#include "content/HouseBuilder.h"
#include "events/EventBabiNgepet.h"
#include "events/EventManager.h"
#include "events/EventPesugihan.h"
#include "events/ObjectBabi.h"
#include "events/PetirSkybox.h"
#include "items/FlashlightAdjust.h"
#include "items/ItemSenter.h"
#include "items/ItemsFixture.h"
#include "platform/render/Light.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Image.h"
#include "platform/render/RenderFixture.h"

namespace jm::test {
namespace {

using namespace jm::platform;

class EventsView : public ItemsFixture {
 protected:
  void AddRenderer(Engine& e) override {
#if defined(__SANITIZE_ADDRESS__)
    // As in RenderTest: llvmpipe's worker threads crash the exit-time leak
    // check's tracer; checking before any GL turns the exit check off.
    __lsan_do_leak_check();
#endif
    window = std::make_unique<TestGlWindow>(width, height);
    Window::SetCurrent(window.get());
    renderer = &e.AddService<Renderer>(window.get());
    renderer->SetHeadlessSize(width, height);
    renderer->SetCaptureFrames(true);
  }
  ~EventsView() override {
    engine.reset();
    Window::SetCurrent(nullptr);
  }
  const Screenshot::Image& Shot(const char* name) {
    Frames(1);
    const Screenshot::Image& img = renderer->capturedFrame();
    if (const char* dirName = std::getenv("JM_EVENT_SHOTS"))
      Screenshot::WritePng(std::string(dirName) + "/" + name + ".png", img);
    return img;
  }
  Vec2 OnScreen(Vec3 world) const {
    const Vec3 v = player->mainCam->WorldToViewport(world, static_cast<float>(width) / static_cast<float>(height));
    return {v.x, 1 - v.y};
  }
  Rgb Around(const Screenshot::Image& img, Vec2 p, float r) const { return Mean(img, p.x - r, p.y - r, p.x + r, p.y + r); }
  // The lightning stays out of the pictures that are not about it.
  void StillSky() { engine->scene().FindComponent<PetirSkybox>()->object().SetActive(false); }
  EventManager& events() { return *gm().eventManager; }

  int width = 640, height = 360;
  std::unique_ptr<TestGlWindow> window;
  Renderer* renderer = nullptr;
};

TEST_F(EventsView, TheRitualKneelsAtItsGraveUnderABarThatReadsFromAcrossTheGraveyard) {
  Start({});
  StillSky();
  events().ShowPesugihanAnomaly();
  EventPesugihan& ritual = *events().eventPesugihan;
  ritual._duration = ritual.duration * 0.4f;  // well under way
  Frames(1);
  const Vec3 at = ritual.transform().position();
  // From the graveyard gate, where a player arriving first looks for it.
  PlacePlayer(HouseBuilder::kGraveyardGate + Vec3(-1.5f, 0, 0));
  LookAt(at + Vec3(0, 0.6f, 0));
  const auto& far = Shot("ritual_from_the_gate");
  const Vec3 barAt = ritual.imageSlider->transform().position();
  // 40% full: bright red left of centre, dark on the right.
  const Vec3 right = player->mainCam->transform().right();
  const Rgb filled = Around(far, OnScreen(barAt - right * 0.6f), 0.005f);
  const Rgb empty = Around(far, OnScreen(barAt + right * 0.6f), 0.005f);
  EXPECT_GT(filled.r, 0.6f) << "the filled part of the bar is bright red";
  EXPECT_GT(filled.r, filled.g * 3);
  EXPECT_LT(empty.r, filled.r * 0.6f) << "the rest of it is dark";
  // Close by: the figure in black, lit by its candles.
  PlacePlayer(at + Vec3(1.0f, -0.25f, 1.5f));  // beside the grave, the figure turned toward it
  LookAt(at + Vec3(0, 0.3f, 0));
  const auto& near = Shot("ritual_close");
  const Rgb candles = Around(near, OnScreen(at + Vec3(0, -0.1f, 0.5f)), 0.03f);
  EXPECT_GT(candles.r, 0.2f) << "the candles light the ground before the figure";
  EXPECT_GT(candles.r, candles.b);
}

TEST_F(EventsView, ThePigDemonShowsInTheFlashlightsBeamWithGlowingEyes) {
  startDay = 6;
  Start({});
  StillSky();
  auto& senter = One<ItemSenter>("Senter");
  PickUp(senter);
  events().ShowBabiAnomaly();
  ObjectBabi& pig = *events().eventBabi->objectBabi;
  // Out between the graves, the pig coming at the player along the lane.
  const Vec3 feet{-11, 0, -0.5f};
  PlacePlayer(feet);
  pig.SetTarget(feet + Vec3(0, 0, 4.5f));
  LookAt(pig.transform().position() + Vec3(0, 0.4f, 0));
  Frames(45);  // it turns toward the player and comes on
  LookAt(pig.transform().position() + Vec3(0, 0.4f, 0));
  const auto& lit = Shot("pig_in_the_flashlight");
  const Vec2 eyes = OnScreen(pig.object().FindChild("Kepala/Mata")->transform().position());
  const Rgb glow = Around(lit, eyes, 0.006f);
  EXPECT_GT(glow.r, glow.g * 1.5f) << "its eyes glow red";
  const Rgb body = Around(lit, OnScreen(pig.transform().position() + Vec3(0, 0.45f, 0)), 0.02f);
  const Rgb ground = Around(lit, OnScreen(pig.transform().position() + Vec3(0.9f, 0, 0)), 0.02f);
  EXPECT_LT(body.Luma(), ground.Luma()) << "a dark shape against the lit ground";
  senter.senterLight->flashlight->SetEnabled(false);
  const Rgb groundDark = Around(Shot("pig_without_the_flashlight"),
                                OnScreen(pig.transform().position() + Vec3(0.9f, 0, 0)), 0.02f);
  EXPECT_GT(ground.Luma(), groundDark.Luma() * 1.5f) << "the beam is what shows it";
}

// One strike as drawn: the moonlit graveyard and its sky brighten, flicker and fade back.
TEST_F(EventsView, ALightningStrikeBrightensTheDrawnSkyAndItFadesBack) {
  width = 160;
  height = 90;
  Start({});
  PetirSkybox& petir = *engine->scene().FindComponent<PetirSkybox>();
  // Over the open graveyard: the sky above its fence and the ground the moon lights.
  PlacePlayer(HouseBuilder::kGraveyardGate + Vec3(-2, 0, 0));
  LookAt(HouseBuilder::kGraveyardGate + Vec3(-14, 1.6f, 0));
  // A flicker drives the moon up but may leave the sky a little dimmer than
  // at rest; the flash brightens both. So the flickers are counted on the
  // ground and the flash is looked for on the sky.
  struct Drawn {
    float sky, ground;
  };
  auto now = [&] {
    const auto& img = Shot("sky");
    return Drawn{Mean(img, 0.05f, 0.3f, 0.95f, 0.8f).Luma(), Mean(img, 0.05f, 0.6f, 0.95f, 0.82f).Luma()};
  };
  // The night at rest until the next thunder, then the strike frame by frame.
  const int before = petir.strikes;
  Drawn rest = now();
  for (int i = 0; i < 17 * 60 && petir.strikes == before; ++i) {
    const Drawn d = now();
    if (petir.strikes == before) rest = d;
  }
  ASSERT_EQ(petir.strikes, before + 1);
  const int strike = petir.strikes;
  std::vector<Drawn> drawn;
  for (int i = 0; i < 75; ++i) drawn.push_back(now());
  EXPECT_EQ(petir.strikes, strike) << "one strike in the frames drawn";
  float peak = 0;
  for (const Drawn& d : drawn) peak = std::max(peak, d.sky);
  EXPECT_GT(peak, rest.sky * 1.5f + 0.02f) << "the flash shows on the sky";
  EXPECT_NEAR(drawn.back().sky, rest.sky, 0.01f) << "and the sky is back at rest after the fade";
  EXPECT_NEAR(drawn.back().ground, rest.ground, 0.01f) << "and so is the ground";
  int rises = 0;
  for (std::size_t i = 1; i < drawn.size(); ++i)
    rises += drawn[i].ground > drawn[i - 1].ground + 0.01f && drawn[i - 1].ground <= rest.ground + 0.01f;
  EXPECT_GE(rises, 3) << "the flickers and the flash light the graveyard";
}

}  // namespace
}  // namespace jm::test
