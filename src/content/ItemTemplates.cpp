/*
 * Turns data records into the items a player can hold or buy, and adds the tool-related parts of
 * the well and the scanner view. For each named record, the build step fills a shared record,
 * registers its icon and, if the record names a kind, assembles a template: mesh, collider, body,
 * outline, then the component for that kind, then the poses. The positions of the small displays
 * are tied by hand to the meshes made in ItemTemplatesArt, so a change to one needs the matching
 * change in the other. The well and the scanner mask are built by separate calls that don't touch
 * the item list.
 */
#include "content/ItemTemplates.h"

#include <limits>

#include <map>

#include "content/DataAsset.h"
#include "content/ItemTemplatesArt.h"
#include "content/WallLabel.h"
#include "items/FlashlightAdjust.h"
#include "items/ItemPickUp.h"
#include "items/ItemPickUpInteract.h"
#include "items/ItemPickUpSO.h"
#include "items/ItemPulse.h"
#include "items/ItemSenter.h"
#include "items/ItemTemperature.h"
#include "items/ItemWater.h"
#include "items/RefillAirSumur.h"
#include "items/ScannerMaskView.h"
#include "items/ScannerSakti.h"
#include "platform/core/Log.h"
#include "platform/core/Printable.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Outline.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSprites.h"
#include "player/FacingPlayer.h"

namespace jm {

using namespace jm::platform;

namespace {

// World canvases: 1 canvas unit is a tenth of a millimetre.
constexpr float kDisplayScale = 0.0001f;

// Size and font size are in the parent canvas's units, so the same number gives a different real
// size under another canvas scale. The component is returned so that callers can set weight or
// colour in the same statement.
Text& AddText(Scene& scene, SceneObject& parent, const char* name, Vec2 anchor, Vec2 size, float fontSize) {
  SceneObject& o = scene.CreateObject(name, &parent);
  LayoutRect::Place(o, anchor, {0, 0}, size);
  auto& t = o.AddComponent<Text>();
  t.fontSize = fontSize;
  t.wrap = false;
  return t;
}

// A small world canvas on the face of a tool that looks back at the player (-Z): a
// canvas reads correctly from behind its object, so it needs no turn.
SceneObject& Display(Scene& scene, SceneObject& item, const char* name, Vec3 at, Vec2 size) {
  // The size stays in canvas units and the object's scale shrinks it: 380 by 340 units come out as
  // 3.8 by 3.4 cm.
  SceneObject& o = scene.CreateObject(name, &item);
  o.transform().SetLocalPosition(at);
  o.transform().SetLocalScale(Vec3(kDisplayScale));
  o.AddComponent<Canvas>().space = CanvasSpace::World;
  LayoutRect::Place(o, {0.5f, 0.5f}, {0, 0}, size);
  return o;
}

ItemPickUpSO ReadRecord(const DataAsset& item) {
  ItemPickUpSO so;
  item.Read("nameItem", so.nameItem);
  item.Read("itemDescription", so.itemDescription);
  item.ReadIn("priceItem", so.priceItem, 0, std::numeric_limits<std::int32_t>::max());
  // Read as a plain integer with the bounds 0 to 2, and cast to the enum only afterwards; a new
  // item type needs the upper bound raised as well.
  std::int32_t type = static_cast<std::int32_t>(ItemType::Other);
  item.ReadIn("typeItem", type, 0, 2);
  so.typeItem = static_cast<ItemType>(type);
  item.Read("maxStack", so.maxStack);
  // The warning comes before the correction so that the log shows the file's own number: a
  // maxStack of 0 is reported as 0 and then becomes 1.
  if (so.maxStack < 1) {
    Log::Warning("Data file '{}': item '{}': 'maxStack' is {}, below 1; raised to 1", item.fileName(),
                 Printable(so.nameItem), so.maxStack);
    so.maxStack = 1;
  }
  return so;
}

// Needs the finished component, because the inspection pose exists only on ItemPickUpUse and its
// subclasses; for other components those two keys are not read.
void ReadPoses(const DataAsset& item, ItemPickUp& pu) {
  item.Read("namaSFXOnCollision", pu.namaSFXOnCollision);
  item.Read("offsetPos", pu.offsetPos);
  item.Read("offsetRot", pu.offsetRot);
  if (auto* use = dynamic_cast<ItemPickUpUse*>(&pu)) {
    item.Read("targetPosInteract", use->targetPosInteract);
    Vec3 rot(0);
    // The file holds Euler angles while the component keeps a quaternion. Converting only after a
    // successful read leaves the component's own default in place when the key gives nothing,
    // instead of overwriting it with a zero rotation.
    if (item.Read("targetRotInteract", rot)) use->targetRotInteract = EulerToQuat(rot);
  }
}

ItemPickUp& AddThermometer(Scene& scene, SceneObject& o, const DataAsset& item) {
  auto& t = o.AddComponent<ItemTemperature>();
  item.Read("minModifier", t.minModifier);
  item.Read("maxModifier", t.maxModifier);
  // The screen box of the mesh is 40 by 36 mm with its face at z = -0.073 (centre -0.071, half
  // thickness 0.002). The canvas is slightly smaller and floats 1 mm in front, so the text neither
  // overhangs the screen nor sinks into it.
  SceneObject& d = Display(scene, o, "Display", {0, 0.004f, -0.074f}, {380, 340});
  AddText(scene, d, "Reading", {0.5f, 0.3f}, {380, 170}, 130).bold = true;
  AddText(scene, d, "Detail", {0.5f, 0.78f}, {380, 120}, 76).bold = true;
  return t;
}

ItemPickUp& AddPulse(Scene& scene, SceneObject& o, const DataAsset& item) {
  auto& p = o.AddComponent<ItemPulse>();
  item.Read("minModifier", p.minModifier);
  item.Read("maxModifier", p.maxModifier);
  // Fitted like the thermometer's: the screen face lies at z = -0.015, and 52 by 58 mm of canvas
  // sits 1 mm before a 54 by 60 mm screen.
  SceneObject& d = Display(scene, o, "Display", {0, 0.012f, -0.016f}, {520, 580});
  AddText(scene, d, "Reading", {0.5f, 0.2f}, {520, 170}, 120).bold = true;
  AddText(scene, d, "Detail", {0.5f, 0.45f}, {520, 110}, 60);
  // The heart and the flat line share the same spot on the display. The heart hangs under its own
  // "Beat" parent and the line directly under the display, so changing "Beat" moves or hides the
  // heart without affecting the line.
  SceneObject& beat = scene.CreateObject("Beat", &d);
  LayoutRect::Place(beat, {0.5f, 0.75f}, {0, 0}, {120, 110});
  SceneObject& heart = scene.CreateObject("AdaPulse", &beat);
  heart.AddComponent<LayoutRect>().Stretch();
  auto& h = heart.AddComponent<Image>();
  h.color = {0.95f, 0.25f, 0.3f, 1};
  h.cornerRadius = 50;
  SceneObject& flat = scene.CreateObject("GaAdaPulse", &d);
  LayoutRect::Place(flat, {0.5f, 0.75f}, {0, 0}, {400, 14});
  flat.AddComponent<Image>().color = {0.3f, 0.95f, 0.4f, 1};
  return p;
}

ItemPickUp& AddWater(Scene& scene, SceneObject& o, const DataAsset& item) {
  auto& w = o.AddComponent<ItemWater>();
  item.Read("maxCapacity", w.maxCapacity);
  // A capacity below 1 is raised without a log line, so the bottle can hold at least one unit.
  if (w.maxCapacity < 1) w.maxCapacity = 1;
  SceneObject& label = Display(scene, o, "Label", {0, -0.005f, -0.038f}, {560, 460});
  AddText(scene, label, "Capacity", {0.5f, 0.5f}, {560, 400}, 95).color = {0, 0.55f, 0.65f, 1};
  // The lever is an object of its own because its mesh carries a blend shape for the squeeze,
  // while the bottle's merged mesh stays rigid.
  SceneObject& handle = scene.CreateObject("Handle", &o);
  handle.transform().SetLocalPosition({0, 0.095f, 0.03f});
  handle.AddComponent<MeshRenderer>(ItemTemplatesArt::WaterHandle(),
                                    ItemTemplatesArt::Colour("WaterHandle", {0.95f, 0.95f, 0.95f}));
  SceneObject& nozzle = scene.CreateObject("Nozzle", &o);
  // The tip of the spout: its cylinder is centred at z = 0.055 and 0.022 long, so it ends at
  // 0.066. The spray hangs here and so leaves from the opening.
  nozzle.transform().SetLocalPosition({0, 0.118f, 0.066f});
  SceneObject& spray = scene.CreateObject("Spray", &nozzle);
  ParticleSettings s = ParticleSettings::Spray();
  s.rate = 0;  // each squeeze bursts once
  s.looping = false;
  spray.AddComponent<ParticleSystem>(s);
  return w;
}

ItemPickUp& AddSenter(Scene& scene, SceneObject& o, const DataAsset& item) {
  auto& s = o.AddComponent<ItemSenter>();
  SceneObject& beam = scene.CreateObject("Beam", &o);
  // The lens ends at z = 0.122, so the light starts 3 mm ahead of it, outside the torch's own
  // mesh.
  beam.transform().SetLocalPosition({0, 0, 0.125f});
  auto& light = beam.AddComponent<Light>(LightType::Spot);
  // The dimming runs on intensity from -7 up to its maximum, so the maximum must stand well
  // above 7; the colour carries the beam's real strength.
  light.color = {0.25f, 0.21f, 0.16f};
  const DataAsset l = item.Section("light");
  l.Read("range", light.range);
  l.Read("intensity", light.intensity);
  l.Read("spotAngle", light.spotAngle);
  beam.AddComponent<FlashlightAdjust>();
  return s;
}

// Picks the component that makes the tool work. A kind not listed, such as "stone", becomes a
// plain pick-up without an error. A new kind usually needs an entry here and in both tables of
// ItemTemplatesArt, for its mesh and its icon.
ItemPickUp& AddBehaviour(Scene& scene, SceneObject& o, const std::string& kind, const DataAsset& item) {
  if (kind == "thermometer") return AddThermometer(scene, o, item);
  if (kind == "pulse") return AddPulse(scene, o, item);
  if (kind == "water") return AddWater(scene, o, item);
  if (kind == "senter") return AddSenter(scene, o, item);
  if (kind == "scanner") return o.AddComponent<ScannerSakti>();
  if (kind == "key") return o.AddComponent<ItemPickUpInteract>();
  return o.AddComponent<ItemPickUp>();
}

ItemPickUp& BuildTemplate(Scene& scene, SceneObject& parent, const std::string& kind, const DataAsset& item,
                          std::shared_ptr<const ItemPickUpSO> so) {
  // The name is read here, before the record pointer is moved into the component further down;
  // after that move, `so` must not be used.
  SceneObject& o = scene.CreateObject(so->nameItem, &parent);
  ItemLook look = ItemTemplatesArt::Look(kind);
  const Vec3 size = look.mesh->boundsMax() - look.mesh->boundsMin();
  auto& renderer = o.AddComponent<MeshRenderer>(look.mesh, nullptr);
  renderer.SetSharedMaterials(std::move(look.materials));
  // The box follows the mesh bounds, including their centre, since a shape such as the thermometer
  // with its hanging grip isn't centred on its origin. Each side is at least 2 cm: a part 6 mm
  // thick would still get a 2 cm collider.
  o.AddComponent<BoxCollider>(BoxCollider::Def{glm::max(size, Vec3(0.02f)), look.mesh->boundsCenter(), false});
  o.AddComponent<RigidBody>(RigidBody::Def{.mass = 1.0f, .angularDamping = 0.3f});
  o.AddComponent<Outline>();
  ItemPickUp& pu = AddBehaviour(scene, o, kind, item);
  pu.itemPUSO = std::move(so);
  ReadPoses(item, pu);
  return pu;
}

}  // namespace

// Keeps the file's order in both lists. A record without a name is dropped; one without a kind
// gets a record and an icon but no template, so the two lists can differ in length and must not be
// matched by index.
ItemCatalogue ItemTemplates::Build(Scene& scene, SceneObject& parent, const std::string& file) {
  ItemCatalogue out;
  const DataAsset items = DataAsset::Load(file);
  for (const DataAsset& item : items.Sections("items")) {
    auto so = std::make_shared<ItemPickUpSO>(ReadRecord(item));
    if (so->nameItem.empty()) {
      Log::Warning("{}: an item record without nameItem is skipped", file);
      continue;
    }
    std::string kind;
    item.Read("kind", kind);
    const bool held = !kind.empty();
    // Kind "water" gives "icon_water"; an empty kind gives "icon_refill". Records of the same kind
    // share one icon name.
    const std::string iconKind = held ? kind : "refill";
    // Set while the record is still writable here: the catalogue and the template both hold this
    // same object, but through pointers to const.
    so->iconItem = "icon_" + iconKind;
    UiSprites::Register(so->iconItem, ItemTemplatesArt::Icon(iconKind));
    out.records.push_back(so);
    if (held) out.templates.push_back(&BuildTemplate(scene, parent, kind, item, so));
  }
  // A file that cannot be read has said so already; an empty list says it here.
  if (items.ok() && out.records.empty())
    Log::Warning("Data file '{}': 'items' lists no usable item; the night runs without items to hold or buy",
                 items.fileName());
  return out;
}

void ItemTemplates::DressWell(Scene& scene, RefillAirSumur& well) {
  // Meant to run once per well. An existing box collider is kept with its own size, but the splash
  // and the label are created on each call. The default volume spans heights 0.7 to 1.4 m (centre
  // 1.05, height 0.7).
  SceneObject& o = well.object();
  o.SetTag("Well");
  // Over the mouth of the well: a bottle that lands in it, or falls past its rim, is in.
  if (!o.GetComponent<BoxCollider>())
    o.AddComponent<BoxCollider>(BoxCollider::Def{Vec3(1.4f, 0.7f, 1.4f), Vec3(0, 1.05f, 0), true});
  SceneObject& splash = scene.CreateObject("Splash", &o);
  ParticleSettings s = ParticleSettings::Splash();
  s.looping = false;
  well.splashVFX = splash.AddComponent<ParticleSystem>(s);
  SceneObject& label = scene.CreateObject("TextSisaAir", &o);
  label.transform().SetLocalPosition({0, 2.3f, 0});
  // At this scale the 520 by 180 unit canvas measures 1.3 by 0.45 m.
  label.transform().SetLocalScale(Vec3(0.0025f));
  auto& c = label.AddComponent<Canvas>();
  c.space = CanvasSpace::World;
  label.AddComponent<FacingPlayer>();
  label.AddComponent<WallLabel>().twoSided = true;
  LayoutRect::Place(label, {0.5f, 0.5f}, {0, 0}, {520, 180});
  well.textSisaAirSumur = AddText(scene, label, "Text", {0.5f, 0.5f}, {520, 180}, 44);
  // Comes last, once the splash and the text are attached, and passes the well its own current
  // amount rather than a new one.
  well.SetWater(well.currentAirSumur);
}

// Builds the whole view and gives the view component its two texts and its bar, so later updates
// need no search by name.
SceneObject& ItemTemplates::BuildScannerMask(Scene& scene) {
  SceneObject& root = scene.CreateObject("ScannerMask");
  auto& canvas = root.AddComponent<Canvas>();
  canvas.sortOrder = -10;  // under the controls and notices
  root.AddComponent<LayoutRect>().Stretch();
  UiSprites::Register("scanner_vignette", ItemTemplatesArt::ScannerVignette());
  SceneObject& wash = scene.CreateObject("Wash", &root);
  wash.AddComponent<LayoutRect>().Stretch();
  wash.AddComponent<Image>().sprite = "scanner_vignette";
  SceneObject& ring = scene.CreateObject("Reticle", &root);
  LayoutRect::Place(ring, {0.5f, 0.5f}, {0, 0}, {220, 220});
  UiSprites::Register("scanner_reticle", ItemTemplatesArt::ScannerReticle());
  ring.AddComponent<Image>().sprite = "scanner_reticle";
  auto& view = root.AddComponent<ScannerMaskView>();
  view.textReading = AddText(scene, root, "Reading", {0.5f, 0.62f}, {900, 90}, 64);
  view.textReading->color = {0.6f, 1, 0.75f, 1};
  view.textReading->bold = true;
  view.textWord = AddText(scene, root, "Word", {0.5f, 0.69f}, {900, 70}, 48);
  view.textWord->color = {0.6f, 1, 0.75f, 1};
  SceneObject& track = scene.CreateObject("Bar", &root);
  LayoutRect::Place(track, {0.5f, 0.75f}, {0, 0}, {600, 26});
  track.AddComponent<Image>().color = {0, 0, 0, 0.5f};
  // The fill covers the whole track and is cut horizontally by its image, so the dark track behind
  // shows the part that isn't filled.
  SceneObject& fill = scene.CreateObject("Fill", &track);
  fill.AddComponent<LayoutRect>().Stretch();
  auto& f = fill.AddComponent<Image>();
  f.color = {0.3f, 1, 0.55f, 0.9f};
  f.fill = ImageFill::Horizontal;
  view.bar = f;
  // Switched off only after everything is attached; the view stays hidden until something
  // activates the returned root.
  root.SetActive(false);
  return root;
}

}  // namespace jm
