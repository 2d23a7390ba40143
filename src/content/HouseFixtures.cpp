/*
 * Furnishes the finished house with the things a player can use, placing them by world coordinates
 * that match the walls and door gaps of HouseBuilder. Build makes one set of paints and passes it
 * to the helpers for the bed, shop, boards, signs and doors, which share a few small makers: Drawn
 * for plain meshes, Label for wall text, PanelFixture for blocks that open a panel. The doors come
 * back as the store room's door alone, because the key, its lock point and the navigation gate
 * attach to that one. The returned places are plain pointers to objects made in the scene.
 */
#include "content/HouseFixtures.h"

#include <string>

#include "content/HouseBuilder.h"
#include "content/ItemTemplatesArt.h"
#include "content/MaterialLibrary.h"
#include "content/StaticBlock.h"
#include "content/WallLabel.h"
#include "items/InteractItem.h"
#include "items/ItemInteractObject.h"
#include "items/ItemInteractRotate.h"
#include "items/ItemPickUp.h"
#include "items/ItemPickUpInteract.h"
#include "platform/core/Layers.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/nav/NavArea.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/MeshFactory.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Outline.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/LayoutRect.h"
#include "platform/ui/Text.h"

namespace jm {

using namespace jm::platform;

namespace {

// World labels: one canvas unit is a millimetre.
constexpr float kLabelScale = 0.001f;
// The layer of a swinging leaf: the interaction ray finds it, the player's body passes it.
constexpr const char* kPassingLeaf = "Interactable";

// Filled by its member initialisers once per Build and passed on by reference, so the fixtures of
// one house share the same material objects.
struct FixturePaints {
  MaterialPtr wood = MaterialLibrary::Get("wood");
  MaterialPtr door = MaterialLibrary::Get("darkwood");
  MaterialPtr cork = Paint("Cork", {0.55f, 0.4f, 0.24f});
  MaterialPtr paper = MaterialLibrary::Get("paper");
  MaterialPtr red = Paint("WarningRed", {0.6f, 0.12f, 0.1f});
  MaterialPtr sign = Paint("SignBoard", {0.12f, 0.2f, 0.3f});
  MaterialPtr gold = Paint("SignGold", {0.75f, 0.58f, 0.2f});
  MaterialPtr metal = MaterialLibrary::Get("metal");
  MaterialPtr cloth = MaterialLibrary::Get("cloth");
  MaterialPtr sheet = MaterialLibrary::Get("whitewash");
};

// Takes a world position even though the object gets a parent, so callers add their offsets to the
// fixture's world centre and not to the parent's. It adds a mesh only, no collider.
SceneObject& Drawn(Scene& scene, SceneObject& parent, const char* name, const Vec3& at, MeshPtr mesh,
                   const MaterialPtr& paint) {
  SceneObject& o = scene.CreateObject(name, &parent);
  o.transform().SetPosition(at);
  o.AddComponent<MeshRenderer>(std::move(mesh), paint).SetStatic(true);
  return o;
}

// Text on a wall, read by someone looking along `view` (a horizontal unit axis).
void Label(Scene& scene, SceneObject& parent, const std::string& text, const Vec3& at, const Vec3& view, Vec2 sizeMm,
           float fontMm, Color colour) {
  SceneObject& o = scene.CreateObject("Label", &parent);
  o.transform().SetPosition(at);
  // The yaw turns the text's forward axis onto the view: {0, 0, -1} gives atan2(0, -1) = 180
  // degrees, {-1, 0, 0} gives -90.
  o.transform().SetEulerAngles({0, glm::degrees(std::atan2(view.x, view.z)), 0});
  o.transform().SetLocalScale(Vec3(kLabelScale));
  auto& canvas = o.AddComponent<Canvas>();
  canvas.space = CanvasSpace::World;
  canvas.sortOrder = -100;  // part of the world: under every screen's interface
  o.AddComponent<WallLabel>();
  LayoutRect::Place(o, {0.5f, 0.5f}, {0, 0}, sizeMm);
  SceneObject& t = scene.CreateObject("Text", &o);
  t.AddComponent<LayoutRect>().Stretch();
  auto& label = t.AddComponent<Text>();
  label.text = text;
  label.fontSize = fontMm;
  label.bold = true;
  label.color = colour;
}

// A fixture that opens its panel: a solid, highlighted block with what it opens.
SceneObject& PanelFixture(Scene& scene, SceneObject& parent, const char* name, InteractItem kind, const Vec3& centre,
                          const Vec3& size, const MaterialPtr& paint) {
  SceneObject& o = StaticBlock(scene, parent, name, centre, size, paint);
  o.AddComponent<Outline>();
  o.AddComponent<ItemInteractObject>().interactItem = kind;
  return o;
}

void BuildBed(Scene& scene, SceneObject& house, const FixturePaints& p) {
  const Vec3 c = HouseFixtures::kBed;
  // Only this block carries the interaction; the bedding is drawn on top. It is 0.5 high and
  // centred at 0.25, so it stands on the floor. The sheet spans 0.49 to 0.55, overlapping the
  // block so no gap shows, and the pillow's underside is at 0.62 - 0.07 = 0.55, right on the
  // sheet.
  SceneObject& bed = PanelFixture(scene, house, "Kasur", InteractItem::Sleep, c + Vec3(0, 0.25f, 0), {1.1f, 0.5f, 2.0f},
                                  p.wood);
  Drawn(scene, bed, "Seprai", c + Vec3(0, 0.52f, 0.05f), MeshFactory::Box({1.06f, 0.06f, 1.9f}), p.sheet);
  Drawn(scene, bed, "Selimut", c + Vec3(0, 0.58f, -0.3f), MeshFactory::Box({1.08f, 0.1f, 1.3f}), p.cloth);
  Drawn(scene, bed, "Bantal", c + Vec3(0, 0.62f, 0.72f), MeshFactory::Box({0.7f, 0.14f, 0.35f}), p.paper);
  Drawn(scene, bed, "KepalaKasur", c + Vec3(0, 0.6f, 1.0f), MeshFactory::Box({1.15f, 1.2f, 0.06f}), p.wood);
}

// The counter faces the work room; goods on it and on the shelf behind it.
void BuildShop(Scene& scene, SceneObject& house, const FixturePaints& p) {
  const Vec3 c = HouseFixtures::kShopCounter;
  SceneObject& shop = PanelFixture(scene, house, "Toko", InteractItem::Shop, c + Vec3(0, 0.5f, 0), {1.6f, 1.0f, 0.7f},
                                   p.wood);
  Drawn(scene, shop, "TokoTop", c + Vec3(0, 1.02f, 0), MeshFactory::Box({1.7f, 0.04f, 0.8f}), p.metal);
  const char* goods[] = {"thermometer", "pulse", "water", "scanner", "stone", "senter"};
  // The count must match the list of goods. They run from 0.55 left of the counter's centre to
  // 0.55 right of it, inside the 1.7 wide top.
  for (int i = 0; i < 6; ++i) {
    ItemLook look = ItemTemplatesArt::Look(goods[i]);
    const float x = c.x - 0.55f + 0.22f * static_cast<float>(i);
    SceneObject& g = scene.CreateObject("Dagangan", &shop);
    // Subtracting the mesh's lowest point rests each item on the counter top at 1.04, wherever its
    // origin lies: a mesh reaching down to -0.05 is placed at 1.09.
    g.transform().SetPosition({x, 1.04f - look.mesh->boundsMin().y, c.z - 0.22f});
    g.transform().SetEulerAngles({0, 180, 0});
    g.AddComponent<MeshRenderer>(look.mesh, nullptr).SetSharedMaterials(std::move(look.materials));
  }
  // The wall's centre line is at -4.5 and it is 0.2 thick, so its face is at -4.4; half the
  // shelf's 0.4 depth brings the centre to -4.2.
  const float back = -4.4f + 0.2f;  // the shelf against the work room's back wall
  for (int i = 0; i < 2; ++i) {
    const float y = 1.1f + 0.5f * static_cast<float>(i);
    StaticBlock(scene, house, "RakToko", {c.x, y, back}, {1.5f, 0.04f, 0.4f}, p.wood);
    // Each box is 0.2 high and centred 0.12 above the board's centre, so it sits on the board's
    // upper face at y + 0.02. The parity of i + j staggers the colours: the lower row starts red,
    // the upper one with paper.
    for (int j = 0; j < 5; ++j)
      Drawn(scene, house, "Barang", {c.x - 0.6f + 0.3f * static_cast<float>(j), y + 0.12f, back},
            MeshFactory::Box({0.16f, 0.2f, 0.16f}), (i + j) % 2 ? p.paper : p.red);
  }
  Label(scene, house, "TOKO", {c.x, 2.35f, -4.38f}, {0, 0, -1}, {1200, 300}, 240, {0.95f, 0.8f, 0.35f, 1});
}

// Pinned notes of different sizes, a little askew.
void Notes(Scene& scene, SceneObject& board, const Vec3& face, float width, const MaterialPtr& paper,
           const MaterialPtr& pin) {
  // Here z is a fraction of the board's width, while y, w and h are metres and tilt is in degrees.
  const struct {
    float z, y, w, h, tilt;
  } notes[] = {{-0.3f, 0.12f, 0.26f, 0.2f, 4}, {0.05f, 0.18f, 0.22f, 0.28f, -3}, {0.32f, 0.05f, 0.2f, 0.16f, 6},
               {-0.22f, -0.2f, 0.3f, 0.22f, -5}, {0.2f, -0.22f, 0.26f, 0.24f, 2}};
  for (const auto& n : notes) {
    // Scaling z spreads the same notes over boards of either width: -0.3 lands at -0.345 on the
    // 1.15 board and at -0.315 on the 1.05 one.
    const Vec3 at = face + Vec3(0.01f, n.y, n.z * width);
    SceneObject& note = Drawn(scene, board, "Catatan", at, MeshFactory::Box({0.01f, n.h, n.w}), paper);
    // The board faces along x, so a turn about x tilts the note within the board's plane and keeps
    // it flat against the cork.
    note.transform().SetEulerAngles({n.tilt, 0, 0});
    Drawn(scene, note, "Paku", at + Vec3(0.01f, n.h / 2 - 0.03f, 0), MeshFactory::Box({0.02f, 0.025f, 0.025f}), pin);
  }
}

// On the store room's wall, facing the counter (viewed looking along -x).
void BuildBoards(Scene& scene, SceneObject& house, const FixturePaints& p) {
  // The wall's face is 0.1 from its centre line. A 0.05 thick board centred at 0.13 therefore
  // starts 5 mm clear of it, and the cork, notes, pins and title each sit further out along x, so
  // none is hidden in the layer below.
  const float x = HouseBuilder::kStoreWallX + 0.13f;
  const Vec3 view{-1, 0, 0};
  struct Board {
    const char* name;
    InteractItem kind;
    float z, width;
    const char* title;
    Color colour;
    const MaterialPtr* frame;
  };
  // The frames point into the caller's paints, which outlive this array. Both boards stay clear of
  // the store room doorway, which ends at z -3.4; the nearer board begins at -3.125.
  const Board boards[] = {{"Papan Anomali", InteractItem::BoardAnomaly, -2.55f, 1.15f, "ANOMALI", {0.95f, 0.9f, 0.8f, 1}, &p.wood},
                          {"Papan Peringatan", InteractItem::BoardWarning, -1.2f, 1.05f, "PERINGATAN",
                           {1, 0.45f, 0.35f, 1}, &p.red}};
  for (const Board& b : boards) {
    SceneObject& board = PanelFixture(scene, house, b.name, b.kind, {x, 1.55f, b.z}, {0.05f, 0.95f, b.width}, *b.frame);
    const Vec3 face{x + 0.03f, 1.55f, b.z};
    Drawn(scene, board, "Gabus", face, MeshFactory::Box({0.01f, 0.85f, b.width - 0.1f}), p.cork);
    Notes(scene, board, face, b.width, p.paper, p.red);
    Label(scene, board, b.title, face + Vec3(0.02f, 0.6f, 0), view, {1200, 200}, 130, b.colour);
  }
}

// Small plaques on the back wall, beside the shop corner.
void BuildSigns(Scene& scene, SceneObject& house, const FixturePaints& p) {
  struct Sign {
    const char* name;
    InteractItem kind;
    float x;
    const char* text;
  };
  const Sign signs[] = {{"Segera Hadir", InteractItem::ComingSoon, 1.35f, "SEGERA\nHADIR"},
                        {"Hadiah Iklan", InteractItem::RewardAd, 2.35f, "HADIAH\nIKLAN"}};
  for (const Sign& s : signs) {
    SceneObject& sign = PanelFixture(scene, house, s.name, s.kind, {s.x, 1.5f, -4.37f}, {0.8f, 0.55f, 0.05f}, p.sign);
    // The gold plate is 0.08 larger than the sign each way and its front lies 20 mm further back,
    // so it shows as a 0.04 border around the sign.
    Drawn(scene, sign, "Bingkai", {s.x, 1.5f, -4.38f}, MeshFactory::Box({0.88f, 0.63f, 0.03f}), p.gold);
    Label(scene, sign, s.text, {s.x, 1.5f, -4.33f}, {0, 0, -1}, {760, 500}, 150, {0.95f, 0.85f, 0.45f, 1});
  }
}

// The hinge is the floor point at one side of the doorway, and the yaws are headings of the leaf
// in degrees: 0 points along +x, 90 along -z, 180 along -x, 270 along +z. The store room door thus
// closes along +z at 270 and opens into the store room at 180.
struct DoorPlan {
  const char* name;
  Vec3 hinge;
  float width, closedYaw, openYaw;
  bool startOpen;
};

// The leaf hangs from its hinge and turns with it. It is a moving body, so the
// navigation mesh runs through the doorway and walkers open the door instead.
ItemInteractRotate& Door(Scene& scene, SceneObject& house, const DoorPlan& d, const FixturePaints& p) {
  SceneObject& hinge = scene.CreateObject(d.name, &house);
  hinge.transform().SetPosition(d.hinge);
  hinge.transform().SetEulerAngles({0, d.closedYaw, 0});
  SceneObject& leaf = scene.CreateObject("Daun", &hinge);
  // Shifting the leaf by half its width puts its edge on the hinge, so turning the hinge swings it
  // like a door. At 2.08 high it spans 0.01 to 2.09, just under the lintel at 2.1.
  leaf.transform().SetLocalPosition({d.width / 2, 1.05f, 0});
  const Vec3 size{d.width - 0.04f, 2.08f, 0.05f};
  // The handles are part of the leaf's mesh: one draw for the wood, one for the brass.
  const MeshPtr grip = MeshFactory::Box({0.12f, 0.03f, 0.13f});
  const Mat4 at = glm::translate(Mat4(1.0f), Vec3(d.width / 2 - 0.12f, -0.05f, 0));
  MeshPtr mesh = MeshFactory::Merge({{MeshFactory::Box(size)}, {grip, at}}, true, "DoorLeaf");
  // The materials follow the order of the merged parts, the leaf first and then the grip.
  leaf.AddComponent<MeshRenderer>(std::move(mesh), nullptr).SetSharedMaterials({p.door, p.metal});
  leaf.AddComponent<BoxCollider>(size);
  leaf.AddComponent<RigidBody>(RigidBody::Def{.kinematic = true, .useGravity = false});
  leaf.AddComponent<Outline>();
  auto& door = hinge.AddComponent<ItemInteractRotate>();
  door.passLayer = Layers::NameToLayer(kPassingLeaf);
  door.targetAngle = d.openYaw;
  door.startOpen = d.startOpen;
  const float yaw = glm::radians(d.closedYaw);
  // The middle of the doorway, worked out from the closed yaw so that a door starting open gives
  // the same point. For "Pintu Alat", hinge z -6.1, yaw 90 and width 1 give z -6.6, the middle of
  // the gap from -7.1 to -6.1.
  door.doorway = d.hinge + Vec3(std::cos(yaw), 0, -std::sin(yaw)) * (d.width / 2);
  return door;
}

ItemInteractRotate& BuildDoors(Scene& scene, SceneObject& house, const FixturePaints& p) {
  if (Physics* physics = Physics::Find())
    physics->SetLayersCollide(Layers::NameToLayer(kPassingLeaf), Layers::NameToLayer("Player"), false);
  // Hinges and widths repeat the gaps cut in HouseBuilder's walls, so a moved gap needs its door
  // moved too.
  const DoorPlan inner[] = {{"Pintu Lorong", {-0.6f, 0, -4.5f}, 1.2f, 0, 90, true},
                            {"Pintu Alat", {-1, 0, -6.1f}, 1.0f, 90, 180, true},
                            {"Pintu Kamar", {1, 0, -11.5f}, 1.0f, 270, 0, true}};
  for (const DoorPlan& d : inner) Door(scene, house, d, p);
  const float x = HouseBuilder::kStoreWallX, z = HouseBuilder::kStoreDoorZ;
  ItemInteractRotate& store = Door(scene, house, {"Pintu Gudang", {x, 0, z - 0.45f}, 0.9f, 270, 180, false}, p);
  // The doorway on the walkable floor, a little into both rooms; shut while the door is locked.
  SceneObject& gate = scene.CreateObject("GerbangNavGudang", &house);
  // Centred on the wall line, 0.7 deep: it reaches 0.35 to each side, which is 0.25 past each wall
  // face. Its 1.2 width overlaps the 0.9 doorway by 0.15 at both ends.
  gate.transform().SetPosition({x, 0, z});
  store.navGate = gate.AddComponent<NavArea>(NavArea::Kind::Gate, Vec3(0.7f, 2.0f, 1.2f), false);
  return store;
}

void WayLabels(Scene& scene, SceneObject& house) {
  const Color chalk{0.92f, 0.9f, 0.82f, 1};
  // The labels hang 2 cm off the wall on the side from which the room is entered, centred over the
  // gap at 2.45, on the lintel that starts at 2.1.
  Label(scene, house, "KAMAR", {0.88f, 2.45f, -11}, {1, 0, 0}, {900, 250}, 160, chalk);
  Label(scene, house, "ALAT", {-0.88f, 2.45f, -6.6f}, {-1, 0, 0}, {900, 250}, 160, chalk);
  Label(scene, house, "GUDANG", {HouseBuilder::kStoreWallX + 0.12f, 2.45f, HouseBuilder::kStoreDoorZ}, {-1, 0, 0},
        {900, 250}, 150, chalk);
  Label(scene, house, "LORONG", {0, 2.45f, -4.38f}, {0, 0, -1}, {900, 250}, 150, chalk);
}

// The store room's key: a copy of the key's template, lying where only the flashlight shows it.
ItemPickUpInteract* PlaceKey(Scene& scene, const ItemPickUp* keyTemplate) {
  // Without a template there is no key, and Build then leaves the door's key and lock point unset.
  if (!keyTemplate) return nullptr;
  SceneObject& key = scene.Instantiate(keyTemplate->object(), HouseFixtures::kKeyPlace, EulerToQuat({0, 35, 0}));
  key.SetName(keyTemplate->object().name());
  return key.GetComponent<ItemPickUpInteract>();
}

}  // namespace

HouseFixturePlaces HouseFixtures::Build(Scene& scene, SceneObject& house, const ItemPickUp* keyTemplate) {
  const FixturePaints p;
  BuildBed(scene, house, p);
  BuildShop(scene, house, p);
  BuildBoards(scene, house, p);
  BuildSigns(scene, house, p);
  WayLabels(scene, house);
  HouseFixturePlaces places;
  places.storeDoor = &BuildDoors(scene, house, p);
  places.key = PlaceKey(scene, keyTemplate);
  if (places.key) {
    places.storeDoor->key = places.key;
    // The lock point hangs under the leaf so that it turns with the door; the name must match the
    // child that Door creates.
    SceneObject& lock = scene.CreateObject("LubangKunci", places.storeDoor->object().FindChild("Daun"));
    // Uses the store door's width of 0.9 and the grip's offset of 0.12, so the lock lies 0.33 from
    // the leaf's centre, 0.1 above the handle. Local -z is the work room's side when the door is
    // closed.
    lock.transform().SetLocalPosition({0.9f / 2 - 0.12f, 0.05f, -0.05f});
    lock.transform().SetLocalEulerAngles({0, 90, 90});
    places.storeDoor->keyPos = lock;
  }
  SceneObject& spawn = scene.CreateObject("PositionSpawnToko", &house);
  // About 0.2 above the counter top and within its edges, so bought items appear over the counter.
  spawn.transform().SetPosition(kShopSpawn);
  places.shopSpawn = &spawn;
  return places;
}

}  // namespace jm
