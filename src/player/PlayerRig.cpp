/*
 * Assembles the player in code: on-screen controls, camera rig and the components on the body,
 * joined by references. BuildControls and CameraRig each return a struct of references, which
 * Build stores in Player and PlayerInventory. The wiring must be finished before the first frame,
 * when the bag builds its slots and the camera applies its starting angles. PlayerCamera and
 * PlayerMovement later meet in the Orientation object made here, one turning it and the other
 * walking by it.
 */
#include "player/PlayerRig.h"

#include "player/Footsteps.h"
#include "player/HeadBobController.h"
#include "player/InventoryItem.h"
#include "player/Player.h"
#include "player/PlayerCamera.h"
#include "player/PlayerInventory.h"
#include "player/PlayerMovement.h"
#include "player/SwayAndBobController.h"
#include "player/TouchControls.h"
#include "player/TouchField.h"
#include "ui/AutoSizePrefferedText.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/Layers.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/CharacterController.h"
#include "platform/render/Camera.h"
#include "platform/ui/BoxLayout.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutRect.h"
#include "platform/ui/OnScreenButton.h"
#include "platform/ui/OnScreenStick.h"
#include "platform/ui/Text.h"

namespace jm {

using namespace jm::platform;

namespace {
// Measured from the feet: 0.15 below the top of the 1.7 high controller.
constexpr float kEyeHeight = 1.55f;
constexpr float kWakeYaw = 205;  // from the bed toward the bedroom door
const Color kPanel{0.05f, 0.06f, 0.08f, 0.6f};

Text& Label(Scene& scene, SceneObject& parent, const char* name, const char* text, float size) {
  SceneObject& o = scene.CreateObject(name, &parent);
  o.AddComponent<LayoutRect>().Stretch();
  auto& t = o.AddComponent<Text>();
  t.text = text;
  t.fontSize = size;
  return t;
}

// A round button that presses a key while touched; its label names the key for desktop players.
Button& ActionButton(Scene& scene, SceneObject& canvas, const char* name, const char* label, const char* key,
                     Vec2 offset) {
  SceneObject& o = scene.CreateObject(name, &canvas);
  LayoutRect::Place(o, {1, 1}, offset, {170, 170});
  auto& bg = o.AddComponent<Image>();
  bg.color = kPanel;
  // Half of the 170 side, which makes the square a circle; a new size needs a new radius.
  bg.cornerRadius = 85;
  auto& button = o.AddComponent<Button>();
  Label(scene, o, "Label", label, 34).bold = true;
  SceneObject& touch = scene.CreateObject("Touch", &o);
  touch.AddComponent<LayoutRect>().Stretch();
  touch.AddComponent<Image>().color = Color::Clear();
  touch.AddComponent<OnScreenButton>().controlPath = key;
  return button;
}

SceneObject& Stick(Scene& scene, SceneObject& canvas) {
  SceneObject& base = scene.CreateObject("Joystick", &canvas);
  LayoutRect::Place(base, {0, 1}, {220, -220}, {260, 260});
  auto& img = base.AddComponent<Image>();
  img.color = kPanel;
  img.cornerRadius = 130;
  auto& stick = base.AddComponent<OnScreenStick>();
  stick.controlPath = "<Gamepad>/leftStick";
  stick.movementRange = 110;
  SceneObject& knob = scene.CreateObject("Knob", &base);
  auto& k = LayoutRect::Place(knob, {0.5f, 0.5f}, {0, 0}, {110, 110});
  auto& ki = knob.AddComponent<Image>();
  ki.color = Color(0.85f, 0.85f, 0.8f, 0.55f);
  ki.cornerRadius = 55;
  // Touches pass through the knob to the base, which carries the stick component.
  ki.raycastTarget = false;
  stick.knob = k;
  return base;
}

// The template of one bag slot: background, icon, count and a dimming cover.
SceneObject& SlotTemplate(Scene& scene, SceneObject& canvas) {
  SceneObject& holder = scene.CreateObject("Templates", &canvas);
  // The inactive holder keeps the template off the screen; BuildSlots copies the slot into the bar
  // and activates the copy.
  holder.SetActive(false);
  SceneObject& slot = scene.CreateObject("TasSlot", &holder);
  LayoutRect::Place(slot, {0.5f, 0.5f}, {0, 0}, {130, 130});  // 48 dp on a phone
  // A pale rim around a dark inside: the slot shows on a dark night ground as
  // on a lit floor.
  auto& rim = slot.AddComponent<Image>();
  rim.color = Color(0.78f, 0.8f, 0.86f, 0.55f);
  rim.cornerRadius = 16;
  SceneObject& back = scene.CreateObject("Back", &slot);
  auto& inset = back.AddComponent<LayoutRect>();
  inset.Stretch();
  // A stretched rect with a negative size is smaller than its parent: 130 - 8 leaves an inside of
  // 122, and the rest shows as the rim.
  inset.size = {-8, -8};
  auto& bg = back.AddComponent<Image>();
  bg.color = Color(0.05f, 0.06f, 0.08f, 0.8f);
  bg.cornerRadius = 12;
  bg.raycastTarget = false;
  SceneObject& icon = scene.CreateObject("Icon", &slot);
  LayoutRect::Place(icon, {0.5f, 0.5f}, {0, -6}, {84, 84}).pivot = {0.5f, 0.5f};
  icon.AddComponent<Image>().raycastTarget = false;
  icon.SetActive(false);
  Text& amount = Label(scene, slot, "Amount", "", 28);
  amount.align = TextAlign::BottomRight;
  // TasSelected shows this cover on the slots that are not selected and hides it on the chosen
  // one.
  SceneObject& cover = scene.CreateObject("UnSelected", &slot);
  cover.AddComponent<LayoutRect>().Stretch();
  auto& dim = cover.AddComponent<Image>();
  dim.color = Color(0, 0, 0, 0.45f);
  dim.cornerRadius = 16;
  dim.raycastTarget = false;
  // The slot's number key, shown on desktop (the bag fills it in).
  SceneObject& hint = scene.CreateObject("KeyHint", &slot);
  // BuildSlots finds this child by its name, KeyHint, so the two must change together.
  LayoutRect::Place(hint, {0, 0}, {10, 4}, {40, 40});
  auto& key = hint.AddComponent<Text>();
  key.fontSize = 28;
  key.bold = true;
  key.align = TextAlign::TopLeft;
  key.raycastTarget = false;
  key.shadowColor = Color(0, 0, 0, 0.8f);
  SceneObject& touch = scene.CreateObject("Touch", &slot);
  touch.AddComponent<LayoutRect>().Stretch();
  touch.AddComponent<Image>().color = Color::Clear();
  // No key is set here, as it differs per slot; BuildSlots writes the digit into each copy.
  touch.AddComponent<OnScreenButton>();
  slot.AddComponent<InventoryItem>();
  return slot;
}

constexpr Vec2 kNamePadding{40, 16};

Text& Crosshair(Scene& scene, SceneObject& canvas) {
  SceneObject& dot = scene.CreateObject("Crosshair", &canvas);
  LayoutRect::Place(dot, {0.5f, 0.5f}, {0, 0}, {10, 10});
  auto& d = dot.AddComponent<Image>();
  d.color = Color(1, 1, 1, 0.8f);
  d.cornerRadius = 5;
  d.raycastTarget = false;
  // The name under the crosshair sits on a plate that grows with it (and wraps past 1200 units).
  SceneObject& label = scene.CreateObject("CrossHairNamaItem", &canvas);
  auto& box = LayoutRect::Place(label, {0.5f, 0.5f}, {0, 40}, {0, 60});
  // With the pivot in the middle of the top edge, the plate widens to both sides and grows
  // downward, away from the crosshair.
  box.pivot = {0.5f, 0};
  auto& plate = label.AddComponent<Image>();
  plate.color = Color(0, 0, 0, 0.45f);
  plate.cornerRadius = 14;
  plate.raycastTarget = false;
  plate.SetEnabled(false);
  SceneObject& words = scene.CreateObject("Text", &label);
  auto& inner = words.AddComponent<LayoutRect>();
  inner.Stretch();
  // The padding taken off here is the same that fit gets as its offsets below: a plate 240 wide
  // leaves 200 for the words.
  inner.size = {-kNamePadding.x, -kNamePadding.y};
  auto& t = words.AddComponent<Text>();
  t.fontSize = 36;
  t.bold = true;
  t.shadowColor = Color(0, 0, 0, 0.75f);
  auto& fit = label.AddComponent<AutoSizePrefferedText>();
  fit.prefferedText = t;
  fit.autoSizedRectTf = box;
  fit.chooseAutoSized = AutoSizedRect::both;
  fit.widthOffset = kNamePadding.x;
  fit.heightOffset = kNamePadding.y;
  fit.maxWidth = 1200;
  fit.plate = plate;
  return t;
}

struct Controls {
  Ref<Button> interact, throwButton;
  Ref<Text> label;
  Ref<SceneObject> bar, slotTemplate;
};

Controls BuildControls(Scene& scene, SceneObject& canvas) {
  Controls out;
  SceneObject& controls = scene.CreateObject("PlayerControls", &canvas);
  controls.AddComponent<LayoutRect>().Stretch();
  SceneObject& look = scene.CreateObject("LookArea", &controls);
  auto& area = look.AddComponent<LayoutRect>();
  // Anchors from x 0.5 to 1 with zero size cover exactly the right half of the parent, leaving the
  // left half to the stick.
  area.anchorMin = {0.5f, 0};
  area.anchorMax = {1, 1};
  area.pivot = {0, 0};
  area.size = {0, 0};
  look.AddComponent<Image>().color = Color::Clear();
  look.AddComponent<TouchField>();
  auto& touch = controls.AddComponent<TouchControls>();
  touch.stick = Stick(scene, controls);
  out.interact = ActionButton(scene, controls, "InteractButton", "Interaksi", "<Keyboard>/e", {-140, -330});
  out.throwButton = ActionButton(scene, controls, "ThrowButton", "Lempar", "<Keyboard>/q", {-330, -150});
  touch.interactButton = out.interact->object();
  touch.throwButton = out.throwButton->object();
  // Desktop players read the keys instead of the round buttons.
  SceneObject& keys = scene.CreateObject("KeyHints", &controls);
  LayoutRect::Place(keys, {1, 1}, {-40, -40}, {560, 60});
  Text& keysText = keys.AddComponent<Text>();
  keysText.fontSize = 34;
  keysText.align = TextAlign::Right;
  keysText.raycastTarget = false;
  keysText.shadowColor = Color(0, 0, 0, 0.8f);
  touch.keyHints = keysText;
  // At the bottom edge; the subtitle band sits above it.
  SceneObject& bar = scene.CreateObject("TasBar", &controls);
  LayoutRect::Place(bar, {0.5f, 1}, {0, -18}, {0, 136});
  touch.bar = bar;
  auto& row = bar.AddComponent<BoxLayout>();
  row.axis = LayoutAxis::Horizontal;
  row.spacing = 14;
  row.stretchAcross = false;
  // The bar starts with width 0 and takes its width from the buttons BuildSlots adds: three of 130
  // with two gaps of 14 make 418.
  row.fitContent = true;
  out.bar = bar;
  out.slotTemplate = SlotTemplate(scene, canvas);
  out.label = Crosshair(scene, canvas);
  return out;
}

struct Rig {
  Ref<Camera> camera;
  Ref<SwayAndBobController> sway;
  Ref<SceneObject> holdPos;
};

// Nests holder, head bob, camera and item holder, so each moves with its parent. PlayerCamera sets
// the holder's position and the camera's rotation, which leaves the bob node between them free for
// its own offset.
Rig CameraRig(Scene& scene) {
  SceneObject& holder = scene.CreateObject("CameraHolder");
  SceneObject& bob = scene.CreateObject("HeadBob", &holder);
  bob.AddComponent<HeadBobController>();
  bob.AddComponent<Footsteps>();
  SceneObject& view = scene.CreateObject("Main Camera", &bob);
  auto& cam = view.AddComponent<Camera>();
  cam.isMain = true;
  // Each layer is one bit of the mask. The OverlayCam bit is taken out here and is the only one
  // the overlay camera keeps, so an object on that layer is not drawn by both.
  cam.cullingMask = Layers::kAll & ~(1u << Layers::NameToLayer("OverlayCam")) & ~(1u << Layers::NameToLayer("ScannerCam"));
  view.AddComponent<AudioListener>();
  auto& look = view.AddComponent<PlayerCamera>();
  look.cameraHolder = holder;
  // PlayerCamera applies this on its first frame to the view and the Orientation alike, so it must
  // be set before then.
  look.rotationY = kWakeYaw;
  // Held items draw over the scene, so they never sink into a wall.
  SceneObject& overlay = scene.CreateObject("OverlayCamera", &view);
  auto& over = overlay.AddComponent<Camera>();
  over.cullingMask = 1u << Layers::NameToLayer("OverlayCam");
  // Keeps the main view's picture and clears just the depth, so a wall nearer than the held item
  // does not hide it.
  over.clear = CameraClear::DepthOnly;
  over.depth = 1;
  // The hold position is about 0.65 from the eye, so parts of an item can come very close; a small
  // near plane keeps them from being cut off.
  over.nearClip = 0.02f;
  SceneObject& sway = scene.CreateObject("ItemHolder", &view);
  auto& swayBob = sway.AddComponent<SwayAndBobController>();
  SceneObject& hold = scene.CreateObject("HoldPos", &sway);
  hold.transform().SetLocalPosition(Vec3(0.3f, -0.28f, 0.5f));
  return Rig{cam, swayBob, hold};
}
}  // namespace

// Leaves out the player's own layer, or a ray from the eye could stop at the player's controller.
// The OverlayCam layer goes too, so objects drawn in the hand on that layer do not block the ray.
unsigned PlayerRig::InteractionMask() {
  return Layers::kDefaultRaycastMask & ~(1u << Layers::NameToLayer("Player")) &
         ~(1u << Layers::NameToLayer("OverlayCam")) & ~(1u << Layers::NameToLayer("ScannerCam"));
}

Player& PlayerRig::Build(Scene& scene, SceneObject& body, SceneObject& canvas, const PlayerRigOptions& options) {
  // Frame ticks run in creation order: the look area reads the drag, the camera
  // turns by it, then the player's state casts the ray from the turned view.
  const Controls ui = BuildControls(scene, canvas);
  const Rig rig = CameraRig(scene);
  body.SetTag("Player");
  body.SetLayer(Layers::NameToLayer("Player"));
  // A centre at half the height, 0.85 of 1.7, puts the feet at the body's origin.
  auto& cc = body.AddComponent<CharacterController>(
      CharacterController::Def{.radius = 0.3f, .height = 1.7f, .center = {0, 0.85f, 0}, .stepOffset = 0.25f});
  auto& player = body.AddComponent<Player>();
  player.charControl = cc;
  // Both masks have to cover items and NPCs alike: the item states look for the Npc tag in an
  // itemLayer ray, and the NPC state looks for the Item tag in an npcLayer ray.
  player.itemLayer = player.npcLayer = InteractionMask();
  player.interactButton = ui.interact;
  player.throwButton = ui.throwButton;
  player.crossHairNamaItem = ui.label;
  player.swayNBob = rig.sway;
  player.holdPos = rig.holdPos;
  player.mainCam = rig.camera;
  body.AddComponent<PlayerMovement>();
  auto& bag = body.AddComponent<PlayerInventory>();
  // BuildSlots reads this on the first frame and limits it to 0..9.
  bag.maxInventory = options.maxInventory;
  bag.inventoryHolder = ui.bar;
  bag.inventoryItemPrefabs = ui.slotTemplate;
  player.playerInventory = bag;
  SceneObject& facing = scene.CreateObject("Orientation", &body);
  facing.transform().SetLocalPosition(Vec3(0, kEyeHeight, 0));
  // PlayerCamera yaws this object and moves the camera holder to it, and PlayerMovement takes
  // forward and right from it, so the body itself need not turn.
  player.orientation = facing;
  return player;
}

}  // namespace jm
