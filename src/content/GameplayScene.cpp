/*
 * Assembles the playable night in a coroutine that pauses between stretches of work, which lets a
 * loading screen run meanwhile. GameManager is the hub: its numbers come from shift.json, and the
 * clock, dialogs, events, well, shop, player and spawn points are hung on it as they are built.
 * Order matters, because later builders take what earlier ones return: the panels need the canvas,
 * the events need the player, and the shop needs the item templates and the spawn place that comes
 * from the house fixtures.
 */
#include "content/GameplayScene.h"

#include <memory>

#include "content/AdsBuilder.h"
#include "content/AudioSetup.h"
#include "content/BoardPanels.h"
#include "content/DataAsset.h"
#include "content/HudWidgets.h"
#include "content/EventContent.h"
#include "content/HouseBuilder.h"
#include "content/HouseFixtures.h"
#include "content/LoadingScreen.h"
#include "content/OnboardingHints.h"
#include "content/SettingsPanel.h"
#include "settings/SettingManager.h"
#include "content/ItemTemplates.h"
#include "content/ShopPanel.h"
#include "content/StaticBlock.h"
#include "content/NightPanels.h"
#include "content/VisitLayout.h"
#include "dialog/DialogManager.h"
#include "events/EventManager.h"
#include "items/ItemPickUp.h"
#include "items/ItemTemplateShelf.h"
#include "items/RefillAirSumur.h"
#include "npc/NpcManager.h"
#include "npc/NpcSpawner.h"
#include "player/Player.h"
#include "player/PlayerRig.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutRect.h"
#include "platform/ui/Text.h"
#include "shift/CoreManager.h"
#include "shift/GameData.h"
#include "shift/GameEventManager.h"
#include "shift/GameManager.h"
#include "shift/SaveManager.h"
#include "shift/ShowNotif.h"
#include "shift/TimeManager.h"
#include "shop/ShopManager.h"
#include "ui/CanvasManager.h"
#include "ui/PanelWarning.h"

namespace jm {

using namespace jm::platform;

namespace {

// The layout and the Text sit on the same object, so a caller can still change the layout through
// the returned component, as NoticeBox does.
Text& Label(Scene& scene, SceneObject& parent, const char* name, Vec2 anchor, Vec2 offset, Vec2 size, float fontSize) {
  SceneObject& o = scene.CreateObject(name, &parent);
  LayoutRect::Place(o, anchor, offset, size);
  auto& t = o.AddComponent<Text>();
  t.fontSize = fontSize;
  t.shadowColor = Color(0, 0, 0, 0.75f);  // readable over a lamp-lit wall
  return t;
}

// The notice box sits at the top centre, under the row of money, day and time
// it would otherwise cover, and starts shrunk to nothing. Its text fills it:
// the notice services size the box to the text, and the text follows.
SceneObject& NoticeBox(Scene& scene, SceneObject& parent, const char* name) {
  SceneObject& box = scene.CreateObject(name, &parent);
  LayoutRect::Place(box, {0.5f, 0}, {0, 175}, {400, 90});
  auto& back = box.AddComponent<Image>();
  back.color = Color(0.08f, 0.06f, 0.06f, 0.9f);
  back.cornerRadius = 18;
  // Otherwise the box would take pointer hits meant for the controls it is drawn over.
  back.raycastTarget = false;
  box.transform().SetLocalScale(Vec3(0));
  Text& text = Label(scene, box, "Text", {0.5f, 0.5f}, {0, 0}, {0, 0}, 40);
  text.object().GetComponent<LayoutRect>()->Stretch();
  text.wrap = false;
  return box;
}

// Managers that live across scene loads are built once, on the first entry.
void BuildPersistentManagers(Scene& scene, const DataAsset& data) {
  // The data is read only inside this branch: on a later entry, with the instance still set, the
  // CoreManager keeps the values it was first given.
  if (!CoreManager::Instance) {
    SceneObject& root = scene.CreateObject("CoreManager");
    auto& core = root.AddComponent<CoreManager>();
    const DataAsset notice = data.Section("coreManager");
    notice.ReadAbove("animDuration", core.animDuration, 0);
    notice.Read("widthOffset", core.widthOffset);
    // The canvas hangs under the manager's own object, so the box and the text that core points to
    // stay in the same object tree as core itself.
    SceneObject& canvas = scene.CreateObject("NoticeCanvas", &root);
    canvas.AddComponent<Canvas>().sortOrder = 100;
    SceneObject& box = NoticeBox(scene, canvas, "NoticeBox");
    core.rectTransform = box.GetComponent<LayoutRect>();
    core.complainText = box.FindChild("Text")->GetComponent<Text>();
  }
  if (!GameEventManager::instance) scene.CreateObject("GameEventManager").AddComponent<GameEventManager>();
  BuildAdManagers(scene);
}

CanvasManager& BuildInterface(Scene& scene) {
  SceneObject& root = scene.CreateObject("Canvas");
  root.AddComponent<Canvas>();
  auto& canvas = root.AddComponent<CanvasManager>();
  // Offsets run from the anchor, with y downwards: {0, 0} is the top left, and {1, 0} the top
  // right, where a negative x moves inwards. The day at y 100 clears the money line, which starts
  // at 30 and is 60 high.
  canvas.textMoneyPlayer = Label(scene, root, "TextMoney", {0, 0}, {40, 30}, {500, 60}, 44);
  canvas.textTimer = Label(scene, root, "TextTimer", {1, 0}, {-40, 30}, {420, 60}, 44);
  canvas.textDay = Label(scene, root, "TextDay", {0, 0}, {40, 100}, {300, 60}, 40);

  BuildNightPanels(scene, canvas);

  // Its messages (no ad to show, say) come while a panel may be open: it is
  // drawn over the panels, as the main notice box is.
  SceneObject& notices = scene.CreateObject("ShowNotifCanvas");
  notices.AddComponent<Canvas>().sortOrder = 100;
  NoticeBox(scene, notices, "ShowNotif").AddComponent<ShowNotif>();
  return canvas;
}

void ReadGameManager(GameManager& gm, GameData& bounds, const DataAsset& data) {
  const DataAsset money = data.Section("gameManager");
  money.Read("moneyStart", gm.moneyStart);
  money.Read("feeRent", gm.feeRent);
  money.Read("modifierFeeRent", gm.modifierFeeRent);
  const DataAsset normal = data.Section("gameData");
  normal.Read("minTemperature", bounds.minTemperature);
  normal.Read("maxTemperature", bounds.maxTemperature);
  normal.Read("minPulse", bounds.minPulse);
  normal.Read("maxPulse", bounds.maxPulse);
}

// An hour of the day, 0..23; anything else keeps the code default.
void ReadHour(const DataAsset& section, const char* key, std::int32_t& hour) {
  // The value is read into a copy, so a bad one never reaches the clock: 24 is logged and `hour`
  // stays as it was, while 0 and 23 are both accepted.
  std::int32_t value = hour;
  if (!section.Read(key, value)) return;
  if (value < 0 || value > 23) {
    Log::Error("Data file '{}': 'timeManager.{}' is {}, but must be 0..23; the code default is kept",
               section.fileName(), key, value);
    return;
  }
  hour = value;
}

// The two hours are checked one by one, so a bad hourEnd does not undo a good hourStart. Nothing
// here compares them with each other.
void ReadClock(TimeManager& clock, const DataAsset& data) {
  const DataAsset c = data.Section("timeManager");
  c.ReadAbove("timeStep", clock.timeStep, 0, 3600);     // real seconds per step
  c.ReadAbove("gameTimeStep", clock.gameTimeStep, 0, 24);  // game hours per step: the clock wraps once a step
  ReadHour(c, "hourStart", clock.hourStart);
  ReadHour(c, "hourEnd", clock.hourEnd);
}

SceneObject& Point(Scene& scene, const char* name, const DataAsset& section, const char* key) {
  SceneObject& o = scene.CreateObject(name);
  // The starting value is the origin, and Read's result is not checked: a key that fills nothing
  // in puts the point at (0, 0, 0).
  Vec3 at(0);
  section.Read(key, at);
  o.transform().SetPosition(at);
  return o;
}

// Every holdable item's template, kept under an inactive root so that only
// the copies take part in the night.
ItemCatalogue BuildItemTemplates(Scene& scene, GameManager& gm) {
  SceneObject& templates = scene.CreateObject("Templates");
  // Switched off before anything is built under it, so the templates are under an inactive parent
  // from the start.
  templates.SetActive(false);
  ItemCatalogue catalogue = ItemTemplates::Build(scene, templates);
  // The game manager keeps its own list of the templates, while the catalogue goes back to the
  // caller for the shop and the fixtures.
  for (ItemPickUp* t : catalogue.templates) gm.listItemPrefab.push_back(t);
  gm.itemShelf = templates.AddComponent<ItemTemplateShelf>();
  return catalogue;
}

// The first match in catalogue order wins. A template without an itemPUSO is passed over, and the
// result is null when nothing matches.
const ItemPickUp* FindTemplate(const ItemCatalogue& catalogue, const char* name) {
  for (const ItemPickUp* t : catalogue.templates)
    if (t->itemPUSO && t->itemPUSO->Matches(name)) return t;
  return nullptr;
}

// Needs the fixtures' places and gm.canvasManager beforehand. With no canvas the shop manager is
// still made and registered, but it gets no panel.
void BuildShop(Scene& scene, GameManager& gm, const HouseFixturePlaces& places, const ItemCatalogue& catalogue) {
  auto& shop = scene.CreateObject("ShopManager").AddComponent<ShopManager>();
  shop.positionSpawn = places.shopSpawn;
  gm.shopManager = shop;
  if (CanvasManager* canvas = gm.canvasManager.get()) BuildShopPanel(scene, *canvas, catalogue.records, catalogue.templates);
}

}  // namespace

// Four pauses split the work into five parts, the number in kGameplayBuildSteps, so the two must
// change together. The coroutine keeps `scene` as a reference across its pauses: the scene must
// outlive the returned SceneBuild. Locals such as `data`, `gm` and `canvas` live on in the
// coroutine's frame.
SceneBuild BuildGameplaySceneSteps(Scene& scene, Engine& /*engine*/) {
  const DataAsset data = DataAsset::Load("shift.json");
  BuildSceneLoader(scene);
  BuildPersistentManagers(scene, data);
  CanvasManager& canvas = BuildInterface(scene);
  canvas.panelSetting = BuildSettingsPanel(scene).panel;
  OnboardingHints::Build(scene);

  SceneObject& managers = scene.CreateObject("GameManager");
  auto& gm = managers.AddComponent<GameManager>();
  auto& bounds = managers.AddComponent<GameData>();
  ReadGameManager(gm, bounds, data);
  // Set before the visits, events and shop are built, since those builders are handed gm or one of
  // its managers.
  gm.gameData = bounds;
  gm.canvasManager = canvas;

  auto& clock = scene.CreateObject("TimeManager").AddComponent<TimeManager>();
  ReadClock(clock, data);
  gm.timeManager = clock;
  gm.dialogManager = scene.CreateObject("DialogManager").AddComponent<DialogManager>();
  gm.eventManager = scene.CreateObject("EventManager").AddComponent<EventManager>();
  // Loaded before the board panels, which are built from this same list on the next line.
  gm.eventManager->listEventData = LoadEventData();
  gm.eventManager->panelWarning = BuildBoardPanels(scene, canvas, gm.eventManager->listEventData).warning;
  BuildHudWidgets(scene, canvas.object());
  auto& well = scene.CreateObject("Sumur").AddComponent<RefillAirSumur>();
  well.transform().SetPosition(HouseBuilder::kWell);
  data.Section("well").Read("maxAirSumur", well.maxAirSumur);
  gm.waterManager = well;
  ItemTemplates::DressWell(scene, well);
  co_await SceneBuild::Step{};

  SceneObject& npcs = scene.CreateObject("NpcManager");
  auto& npcManager = npcs.AddComponent<NpcManager>();
  npcManager.npcSpawner = npcs.AddComponent<NpcSpawner>();
  // Takes gm, the canvas and the NPC manager, so it has to follow all three, and the spawner is
  // already attached by then.
  BuildVisits(scene, gm, canvas, npcManager);
  co_await SceneBuild::Step{};

  SceneObject& house = HouseBuilder::Build(scene);
  BuildAmbientSounds(scene);
  co_await SceneBuild::Step{};

  const DataAsset places = data.Section("gameManager");
  SceneObject& player = scene.CreateObject("Player");
  // The right side of an assignment is evaluated first, so the scanner mask is made before the rig
  // that receives it.
  PlayerRig::Build(scene, player, canvas.object()).scannerMask = ItemTemplates::BuildScannerMask(scene);
  BuildAdGifts(scene, canvas);
  gm.playerObject = player;
  BuildEvents(scene, *gm.eventManager, player);
  gm.wakeUpPosition = Point(scene, "WakeUpPosition", places, "wakeUpPosition");
  gm.positionSpawn = Point(scene, "PositionSpawn", places, "positionSpawn");
  // Must come before the next line, where both the fixtures and the shop draw on the catalogue.
  const ItemCatalogue catalogue = BuildItemTemplates(scene, gm);
  // The fixtures are built while the arguments are evaluated, so they stand before the shop asks
  // for its spawn place.
  BuildShop(scene, gm, HouseFixtures::Build(scene, house, FindTemplate(catalogue, "Kunci")), catalogue);
  // Found by name, so this has to run after the builders that make these objects, and renaming a
  // ceiling there means renaming it here.
  const std::vector<const SceneObject*> ceilings = {scene.Find("Ceiling"), scene.Find("RuqyahCeiling")};
  LeaveShadelessOutOfShadows(house, ceilings);
  if (SceneObject* visits = scene.Find("VisitLayout")) LeaveShadelessOutOfShadows(*visits, ceilings);
  // Comes after the shop panel, the last panel built by name here, so that the ordering can take
  // it in as well.
  OrderPanels(scene, canvas);
  co_await SceneBuild::Step{};

  // Added last, in a part of its own, when the managers, player and points above are already in
  // place.
  scene.CreateObject("SaveManager").AddComponent<SaveManager>();
}

// Runs the same steps without handing control back in between, so both ways of building give the
// same scene.
void BuildGameplayScene(Scene& scene, Engine& engine) { BuildGameplaySceneSteps(scene, engine).RunAll(); }

}  // namespace jm
