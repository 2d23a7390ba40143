/*
 * Assembles the main menu as a coroutine that pauses between its parts. The shared managers and
 * the house come first, then the visitors, then the camera and the menu. The menu's buttons act
 * through the SettingManager that comes with the settings panel, so the panel is built before
 * them.
 */
#include "content/MainMenuScene.h"

#include "content/AudioSetup.h"
#include "content/DataAsset.h"
#include "content/HouseBuilder.h"
#include "content/HudWidgets.h"
#include "content/LoadingScreen.h"
#include "content/SettingsPanel.h"
#include "content/UiWidgets.h"
#include "content/VisitLayout.h"
#include "content/VisitorTemplates.h"
#include "npc/NpcManager.h"
#include "npc/NpcSpawner.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/ui/BoxLayout.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutRect.h"
#include "platform/ui/Text.h"
#include "settings/SettingManager.h"
#include "shift/GameEventManager.h"

namespace jm {

using namespace jm::platform;

namespace {

// Visitors walk from the road to the counter and away again, in main-menu mode.
void BuildVisitors(Scene& scene) {
  const DataAsset data = DataAsset::Load("npc.json");
  const VisitPoints points = BuildVisitLayout(scene, data.Section("layout"));
  // Not const, because the list of looks is moved out of it below; the man and woman templates are
  // still read after that move.
  VisitorTemplates templates = BuildVisitorTemplates(scene, data.Section("visitor"));
  SceneObject& root = scene.CreateObject("NpcManager");
  auto& npcs = root.AddComponent<NpcManager>();
  auto& spawner = root.AddComponent<NpcSpawner>();
  // Both components exist before the manager is given its spawner, and the route points go to the
  // manager while the spawner gets only the starting point.
  npcs.npcSpawner = spawner;
  npcs.positionWaiting = points.waiting;
  npcs.positionQuit = points.quit;
  npcs.positionRuqyah = points.ruqyah;
  npcs.positionGrave = points.grave;
  npcs.listSkinSetting = std::move(templates.looks);
  spawner.isMainMenu = true;
  spawner.npcManPrefab = templates.man;
  spawner.npcWomanPrefab = templates.woman;
  spawner.spawnPosition = points.spawn;
}

// From the yard, looking past the front door at the counter where visitors stop.
void BuildView(Scene& scene) {
  SceneObject& eye = scene.CreateObject("MenuCamera");
  eye.transform().SetPosition({3.5f, 2.0f, 15.5f});
  eye.transform().SetEulerAngles({6, 196, 0});
  auto& cam = eye.AddComponent<Camera>();
  cam.isMain = true;
  cam.fieldOfView = 55;
  // On the camera's object, so the scene is heard from where it is seen.
  eye.AddComponent<AudioListener>();
}

void BuildMenu(Scene& scene) {
  SceneObject& root = scene.CreateObject("MenuCanvas");
  root.AddComponent<Canvas>().sortOrder = 5;
  root.AddComponent<LayoutRect>().Stretch();
  SceneObject& column = scene.CreateObject("Menu", &root);
  // Anchor and pivot are both at the left edge and half height, so the column stays vertically
  // centred, 120 in from the left, on a canvas of any height.
  LayoutRect::Place(column, {0, 0.5f}, {120, 0}, {640, 800}).pivot = {0, 0.5f};
  auto& shade = column.AddComponent<Image>();
  shade.color = Color(0, 0, 0, 0.55f);
  shade.cornerRadius = 32;
  auto& box = column.AddComponent<BoxLayout>();
  box.padding = {48, 44, 48, 44};
  box.spacing = 24;
  Text& title = UiWidgets::Label(scene, column, "Title", 120, 92, "<b>Jaga Malam</b>");
  title.shadowColor = Color(0, 0, 0, 0.8f);
  UiWidgets::Label(scene, column, "Subtitle", 56, 36, "<color=#B8C0CC>Praktik ruqyah di tepi kuburan</color>");
  SettingManager& settings = BuildSettingsPanel(scene);  // on the panel canvas, over the menu
  // Each button's handler keeps its own copy of this reference and asks it at the moment of the
  // click; if it gives null, the press does nothing.
  Ref<SettingManager> m(settings);
  UiWidgets::Button(scene, column, "ButtonMulai", "Mulai").onClick.Add([m] {
    if (SettingManager* s = m.get()) s->StartButttonPressed();
  });
  UiWidgets::Button(scene, column, "ButtonPengaturan", "Pengaturan", UiWidgets::kRowHeight, Color(0.85f, 0.85f, 0.88f, 1))
      .onClick.Add([m] {
        if (SettingManager* s = m.get()) s->OpenScreen(true);
      });
  UiWidgets::Button(scene, column, "ButtonKeluar", "Keluar", UiWidgets::kRowHeight, Color(0.85f, 0.45f, 0.4f, 1))
      .onClick.Add([m] {
        if (SettingManager* s = m.get()) s->KeluarGame();
      });

  // Attached to the canvas and not to the column, whose BoxLayout would otherwise arrange these
  // among the buttons.
  BuildHudWidgets(scene, root);  // the frame-rate display and the version label, top right
}

}  // namespace

SceneBuild BuildMainMenuScene(Scene& scene, Engine& /*engine*/) {
  BuildSceneLoader(scene);
  // Created only when none is running, so building the menu again does not add a second one.
  if (!GameEventManager::instance) scene.CreateObject("GameEventManager").AddComponent<GameEventManager>();
  BuildAudioManager(scene);
  HouseBuilder::Build(scene);
  // The two pauses cut the build into the three parts that kMainMenuBuildSteps counts; keep the
  // two in step. The coroutine holds the scene by reference, so the scene must outlive the build.
  co_await SceneBuild::Step{};
  BuildVisitors(scene);
  co_await SceneBuild::Step{};
  BuildView(scene);
  BuildMenu(scene);
}

}  // namespace jm
