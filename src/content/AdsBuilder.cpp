/*
 * Builds the ad objects of a scene in code: the long-lived ad managers, the loading background, a
 * reward panel and a gift-giving figure with its own panel. Both offers start from the same panel
 * builder, which hands back its text and buttons for the caller to connect to its own component.
 * The button callbacks hold Ref handles and test them before each call. Amounts, placement and ad
 * settings come from sections of ads.json.
 */
#include "content/AdsBuilder.h"

#include "content/DataAsset.h"
#include "content/PanelShell.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFactory.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "scenes/NPCGiveMoney.h"
#include "scenes/PanelRewardAd.h"
#include "ui/CanvasManager.h"
#include "ui/PanelAnimation.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutRect.h"
#include "scenes/AdBackgroundPanel.h"
#include "scenes/BannerAdController.h"
#include "scenes/IklanManager.h"
#include "scenes/InterstitialAdController.h"
#include "scenes/RewardedAdController.h"

#ifndef JM_AD_UNIT_BANNER
// Only the banner macro is tested, so a build that brings its own ids has to define all three
// together.
#define JM_AD_UNIT_BANNER "house-banner"
#define JM_AD_UNIT_INTERSTITIAL "house-interstitial"
#define JM_AD_UNIT_REWARDED "house-rewarded"
#endif

namespace jm {

using namespace jm::platform;

namespace {
// The dimmed background and the spinner of a loading full-screen ad, over the
// game's panels and under the ad itself.
void BuildAdBackground(Scene& scene) {
  SceneObject& root = scene.CreateObject("AdBackgroundPanel");
  root.AddComponent<Canvas>().sortOrder = 900;
  auto& panel = root.AddComponent<AdBackgroundPanel>();
  SceneObject& bg = scene.CreateObject("Background", &root);
  bg.AddComponent<LayoutRect>().coverScreen = true;
  auto& image = bg.AddComponent<Image>();
  // The image covers the screen from the start but is fully transparent, and it takes no raycasts,
  // so it does not catch presses meant for the panels below it.
  image.color = Color(0, 0, 0, 0);
  image.raycastTarget = false;
  SceneObject& holder = scene.CreateObject("SpinnerParent", &root);
  holder.AddComponent<LayoutRect>().Stretch();
  SceneObject& spinner = scene.CreateObject("Spinner", &holder);
  LayoutRect::Place(spinner, {0.5f, 0.5f}, {0, 0}, {140, 140});
  auto& arc = spinner.AddComponent<Image>();
  arc.fill = ImageFill::Radial;
  // Half of the 140 side, which rounds the square into a circle.
  arc.cornerRadius = 70;
  arc.color = Color(1, 0.85f, 0.4f, 1);
  arc.raycastTarget = false;
  // Switching off the parent hides the spinner with it, while the panel below is given the spinner
  // object itself.
  holder.SetActive(false);
  panel.spinnerLoadingScreen = spinner;
  panel.adBackgroundPanel = image;
}
const Color kWatch{0.16f, 0.4f, 0.22f, 1};

// The pointers refer to components that live on scene objects; the struct owns none of them and
// serves only to connect a panel right after it is built.
struct OfferPanel {
  PanelShell shell;
  Text* text = nullptr;
  Button* watch = nullptr;
  Button* close = nullptr;
};

// An offer: a title, the offer text, and the watch and close buttons.
OfferPanel BuildOfferPanel(Scene& scene, const char* name, const char* title) {
  OfferPanel p;
  p.shell = BuildPanelShell(scene, {name, {1200, 640}, true});
  SceneObject& box = *p.shell.content;
  PanelText(scene, box, "Title", title, 60, {0, 60}, {1000, 90}, {0.5f, 0}).bold = true;
  p.text = &PanelText(scene, box, "Keterangan", "", 42, {0, -30}, {1080, 220});
  // The buttons are 440 wide and centred 250 to either side of the middle, so one ends at -30 and
  // the other starts at 30, a gap of 60.
  p.watch = &PanelButton(scene, box, "ButtonTontonIklan", "Tonton Iklan", {-250, -50}, {440, kMinTouch}, {0.5f, 1});
  p.watch->object().GetComponent<Image>()->color = kWatch;
  p.close = &PanelButton(scene, box, "ButtonTutupIklan", "Tutup", {250, -50}, {440, kMinTouch}, {0.5f, 1});
  return p;
}

void BuildRewardAdPanel(Scene& scene, CanvasManager& canvas, const DataAsset& d) {
  OfferPanel p = BuildOfferPanel(scene, "PanelRewardAd", "Uang Gratis");
  auto& panel = p.shell.root->AddComponent<PanelRewardAd>();
  d.Read("amountReward", panel.amountReward);
  d.Read("rewardedAd", panel.rewardedAd);
  panel.textKeterangan = *p.text;
  panel.buttonTontonIklan = *p.watch;
  // The callbacks outlive this function, so they capture a copy of the handle, not the local p. A
  // press after the panel is gone does nothing.
  Ref<PanelRewardAd> ref(panel);
  p.watch->onClick.Add([ref] {
    if (ref) ref->GiveReward();
  });
  Ref<CanvasManager> c(canvas);
  // One close action serves both the button and the shell's animation, so each way out goes
  // through the panel manager.
  auto close = [c] {
    if (c) c->SetPanelRewardAd(false);
  };
  p.close->onClick.Add(close);
  p.shell.animation->closeAction = close;
  canvas.panelRewardAd = p.shell.root;
}

// Each call makes a new material, so parts that should share one must be given the same pointer,
// as the shirt and both sleeves are.
MaterialPtr Cloth(const char* name, Color c) {
  auto m = std::make_shared<Material>(name);
  m->color = c;
  return m;
}

// The position is local to root, so moving or turning the root carries the whole figure along.
void Part(Scene& scene, SceneObject& root, const char* name, Vec3 at, MeshPtr mesh, const MaterialPtr& paint) {
  SceneObject& o = scene.CreateObject(name, &root);
  o.transform().SetLocalPosition(at);
  o.AddComponent<MeshRenderer>(std::move(mesh), paint);
}

// An old man in a peci and a batik shirt, holding a wrapped gift: plainly not
// one of the night's visitors.
void BuildFigure(Scene& scene, SceneObject& root) {
  const MaterialPtr skin = Cloth("GiftSkin", {0.62f, 0.45f, 0.33f});
  const MaterialPtr batik = Cloth("GiftBatik", {0.55f, 0.32f, 0.12f});
  const MaterialPtr sarong = Cloth("GiftSarong", {0.12f, 0.28f, 0.2f});
  const MaterialPtr peci = Cloth("GiftPeci", {0.05f, 0.05f, 0.06f});
  const MaterialPtr gift = Cloth("GiftBox", {0.75f, 0.1f, 0.12f});
  const MaterialPtr ribbon = Cloth("GiftRibbon", {0.95f, 0.8f, 0.2f});
  // Boxes are placed by their centre: this one is 0.84 high at 0.42, so it stands on the ground.
  // The shirt, 0.58 high at 1.12, starts at 0.83 and overlaps it by 0.01, which leaves no gap at
  // the waist.
  Part(scene, root, "Sarung", {0, 0.42f, 0}, MeshFactory::Box({0.4f, 0.84f, 0.28f}), sarong);
  Part(scene, root, "Baju", {0, 1.12f, 0}, MeshFactory::Box({0.46f, 0.58f, 0.28f}), batik);
  for (float x : {-0.29f, 0.29f}) Part(scene, root, "Lengan", {x, 1.1f, 0.08f}, MeshFactory::Box({0.12f, 0.5f, 0.14f}), batik);
  Part(scene, root, "Kepala", {0, 1.56f, 0}, MeshFactory::Sphere(0.14f), skin);
  Part(scene, root, "Peci", {0, 1.69f, 0}, MeshFactory::Cylinder(0.13f, 0.1f), peci);
  Part(scene, root, "Kado", {0, 0.95f, 0.26f}, MeshFactory::Box({0.3f, 0.24f, 0.22f}), gift);
  // Same centre as the gift but 0.01 higher and deeper, so the ribbon stands 0.005 proud of the
  // faces instead of sharing their planes.
  Part(scene, root, "Pita", {0, 0.95f, 0.26f}, MeshFactory::Box({0.06f, 0.25f, 0.23f}), ribbon);
}

void BuildGiftVisitor(Scene& scene, const DataAsset& d) {
  SceneObject& root = scene.CreateObject("Pemberi Hadiah");
  // Place and heading to start from; "position" and "facing" in the data replace them.
  Vec3 at(4.4f, 0, -8.6f);
  float facing = -90;
  d.Read("position", at);
  d.Read("facing", facing);
  root.transform().SetPosition(at);
  root.transform().SetEulerAngles({0, facing, 0});
  root.SetTag("Npc");
  // The centre sits at half the 1.75 height, which puts the foot of the capsule at the root's
  // origin, level with the bottom of the sarong.
  root.AddComponent<CapsuleCollider>(CapsuleCollider::Def{0.32f, 1.75f, {0, 0.875f, 0}, false});
  BuildFigure(scene, root);
  auto& npc = root.AddComponent<NPCGiveMoney>();
  d.Read("giveMoneyAmount", npc.giveMoneyAmount);
  d.Read("rewardedAd", npc.rewardedAd);

  OfferPanel p = BuildOfferPanel(scene, "PanelHadiah", "Hadiah Gratis");
  npc.animatedPanel = *p.shell.background;
  npc.animatedBG = *p.shell.content;
  npc.keteranganText = *p.text;
  npc.buttonTontonIklan = *p.watch;
  Ref<NPCRewardAd> ref(npc);
  p.watch->onClick.Add([ref] {
    if (ref) ref->GiveReward();
  });
  // Unlike the reward panel, this one is closed by the visitor's own component, and the panel
  // manager is not told about it.
  auto close = [ref] {
    if (ref) ref->ClosePanel();
  };
  p.close->onClick.Add(close);
  p.shell.animation->closeAction = close;
}
}  // namespace

void BuildAdGifts(Scene& scene, CanvasManager& canvas) {
  const DataAsset data = DataAsset::Load("ads.json");
  BuildRewardAdPanel(scene, canvas, data.Section("rewardAdPanel"));
  BuildGiftVisitor(scene, data.Section("giftVisitor"));
}

// Each manager is tested on its own, so a repeated call creates just the ones whose instance is
// empty.
void BuildAdManagers(Scene& scene) {
  if (!IklanManager::instance) scene.CreateObject("IklanManager").AddComponent<IklanManager>();
  if (!BannerAdController::instance) {
    auto& banner = scene.CreateObject("BannerAdController").AddComponent<BannerAdController>();
    banner._adUnitId = JM_AD_UNIT_BANNER;
    // Read only when the banner controller is created; later calls that find it alive leave its
    // clearance as it is.
    DataAsset::Load("ads.json").Section("banner").Read("sideClearance", banner.sideClearance);
  }
  if (!InterstitialAdController::instance)
    scene.CreateObject("InterstitialAdController").AddComponent<InterstitialAdController>()._adUnitId =
        JM_AD_UNIT_INTERSTITIAL;
  if (!RewardedAdController::instance)
    scene.CreateObject("RewardedAdController").AddComponent<RewardedAdController>()._adUnitId = JM_AD_UNIT_REWARDED;
  if (!AdBackgroundPanel::instance) BuildAdBackground(scene);
}

}  // namespace jm
