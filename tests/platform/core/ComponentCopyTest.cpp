// The engine's own components copied by Instantiate from a template that holds
// one of each: the copy has every setting of the original and its references
// point into its own tree, while what runs (bodies in the physics world, walks,
// animation, voices, particles, render targets, signal handlers) is its own.
// Both then run and are destroyed, which the sanitizer build checks for use
// after free and double release.
#include <gtest/gtest.h>

#include <string>

#include "platform/anim/Animator.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/nav/NavAgent.h"
#include "platform/nav/Navigation.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/LightRoom.h"
#include "platform/render/MeshFactory.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Outline.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Renderer.h"
#include "platform/render/WaterReflection.h"
#include "platform/ui/BoxLayout.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GridLayout.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutRect.h"
#include "platform/ui/LookArea.h"
#include "platform/ui/OnScreenButton.h"
#include "platform/ui/OnScreenStick.h"
#include "platform/ui/PointerListener.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiGroup.h"
#include "platform/ui/UiService.h"
#include "support/CopiedTree.h"

namespace jm::test {
namespace {

using namespace jm::platform;

// Two still poses that differ in the arm's height, 1 in Idle and 1.2 in Walk, so one number tells
// which state is driving an arm.
std::shared_ptr<AnimatorController> WalkController() {
  auto idle = std::make_shared<AnimationClip>("Idle", 1.0f, true,
                                              [](float, Pose& p) { p.Set("ArmL", {0, 1, 0}, Quat(1, 0, 0, 0)); });
  auto walk = std::make_shared<AnimationClip>("Walk", 1.0f, true, [](float, Pose& p) {
    p.Set("ArmL", {0, 1.2f, 0}, glm::angleAxis(glm::radians(-30.0f), Vec3(1, 0, 0)));
  });
  auto c = std::make_shared<AnimatorController>();
  c->AddBool("Walking").AddState({"Idle", idle}).AddState({"Walk", walk});
  // Without a fade the arm is at its full Walk height right after the change; one check below
  // allows two frames and a tolerance of 1e-4.
  c->AddTransition({.from = "Idle", .to = "Walk", .conditions = {{"Walking", AnimatorController::Test::IsTrue}},
                    .fadeSeconds = 0});
  return c;
}

// The settings of each engine component, original against copy.
void CompareSettings(const Component& a, const Component& b) {
  // The blocks do not exclude each other: a box collider goes through this one for the shared
  // settings and through its own for the size. A component type that has no block gets none of its
  // settings checked here, so a new one needs a block of its own.
  IfBoth<Collider>(a, b, [](const Collider& x, const Collider& y) {
    EXPECT_EQ(x.isTrigger(), y.isTrigger());
    EXPECT_EQ(x.center(), y.center());
    EXPECT_EQ(x.friction(), y.friction());
    EXPECT_EQ(x.restitution(), y.restitution());
  });
  IfBoth<BoxCollider>(a, b, [](const BoxCollider& x, const BoxCollider& y) { EXPECT_EQ(x.size(), y.size()); });
  IfBoth<SphereCollider>(a, b, [](const SphereCollider& x, const SphereCollider& y) { EXPECT_EQ(x.radius(), y.radius()); });
  IfBoth<CapsuleCollider>(a, b, [](const CapsuleCollider& x, const CapsuleCollider& y) {
    EXPECT_EQ(x.radius(), y.radius());
    EXPECT_EQ(x.height(), y.height());
  });
  IfBoth<MeshCollider>(a, b, [](const MeshCollider& x, const MeshCollider& y) {
    // The shape is compared by its number of triangles, not point by point.
    EXPECT_EQ(x.triangleCount(), y.triangleCount());
  });
  IfBoth<CharacterController>(a, b, [](const CharacterController& x, const CharacterController& y) {
    EXPECT_EQ(x.def().radius, y.def().radius);
    EXPECT_EQ(x.def().height, y.def().height);
    EXPECT_EQ(x.def().stepOffset, y.def().stepOffset);
    EXPECT_EQ(x.def().slopeLimit, y.def().slopeLimit);
    EXPECT_EQ(x.def().skinWidth, y.def().skinWidth);
    EXPECT_EQ(x.def().maxSlides, y.def().maxSlides);
  });
  IfBoth<RigidBody>(a, b, [](const RigidBody& x, const RigidBody& y) {
    EXPECT_EQ(x.mass(), y.mass());
    EXPECT_EQ(x.isKinematic(), y.isKinematic());
    EXPECT_EQ(x.useGravity(), y.useGravity());
    EXPECT_EQ(x.freezeRotation(), y.freezeRotation());
    EXPECT_EQ(x.def().linearDamping, y.def().linearDamping);
    EXPECT_EQ(x.def().angularDamping, y.def().angularDamping);
  });
  IfBoth<NavAgent>(a, b, [](const NavAgent& x, const NavAgent& y) {
    EXPECT_EQ(x.def().speed, y.def().speed);
    EXPECT_EQ(x.def().angularSpeed, y.def().angularSpeed);
    EXPECT_EQ(x.def().acceleration, y.def().acceleration);
    EXPECT_EQ(x.def().stoppingDistance, y.def().stoppingDistance);
    EXPECT_EQ(x.def().autoBraking, y.def().autoBraking);
    EXPECT_EQ(x.def().radius, y.def().radius);
    // From here on the order of the arguments matters: x is the original and y the copy, and for
    // handlers the two are expected to differ.
    EXPECT_TRUE(x.onArrived) << "the original keeps its handler";
    EXPECT_FALSE(y.onArrived) << "a handler belongs to whoever set it, not to the copy";
  });
  IfBoth<Animator>(a, b, [](const Animator& x, const Animator& y) {
    EXPECT_EQ(x.applyRootMotion, y.applyRootMotion);
    EXPECT_EQ(x.speed, y.speed);
    EXPECT_EQ(y.currentStateName(), "Idle") << "a copy plays from the controller's entry state";
  });
  IfBoth<AudioSource>(a, b, [](const AudioSource& x, const AudioSource& y) {
    // Compared as a pointer: both sources refer to one clip, which the audio service holds.
    EXPECT_EQ(x.clip, y.clip);
    EXPECT_EQ(x.volume, y.volume);
    EXPECT_EQ(x.pitch, y.pitch);
    EXPECT_EQ(x.loop, y.loop);
    EXPECT_EQ(x.mute, y.mute);
    EXPECT_EQ(x.spatial, y.spatial);
    EXPECT_EQ(x.minDistance, y.minDistance);
    EXPECT_EQ(x.maxDistance, y.maxDistance);
    EXPECT_EQ(x.group, y.group);
  });
  IfBoth<Camera>(a, b, [](const Camera& x, const Camera& y) {
    EXPECT_EQ(x.fieldOfView, y.fieldOfView);
    EXPECT_EQ(x.nearClip, y.nearClip);
    EXPECT_EQ(x.farClip, y.farClip);
    EXPECT_EQ(x.depth, y.depth);
    EXPECT_EQ(x.cullingMask, y.cullingMask);
    EXPECT_EQ(x.clear, y.clear);
    EXPECT_EQ(x.backgroundColor, y.backgroundColor);
    EXPECT_EQ(x.targetTexture, y.targetTexture);
    EXPECT_EQ(x.isMain, y.isMain);
  });
  IfBoth<Light>(a, b, [](const Light& x, const Light& y) {
    EXPECT_EQ(x.type, y.type);
    EXPECT_EQ(x.color, y.color);
    EXPECT_EQ(x.intensity, y.intensity);
    EXPECT_EQ(x.range, y.range);
    EXPECT_EQ(x.spotAngle, y.spotAngle);
    EXPECT_EQ(x.innerSpotRatio, y.innerSpotRatio);
    EXPECT_EQ(x.shadows, y.shadows);
    EXPECT_EQ(x.staysInRoom, y.staysInRoom);
  });
  IfBoth<LightRoom>(a, b, [](const LightRoom& x, const LightRoom& y) {
    EXPECT_EQ(x.center, y.center);
    EXPECT_EQ(x.size, y.size);
    EXPECT_EQ(x.sunReaches, y.sunReaches);
  });
  IfBoth<MeshRenderer>(a, b, [](const MeshRenderer& x, const MeshRenderer& y) {
    EXPECT_EQ(x.mesh(), y.mesh());
    // The same material objects, not equal ones: a copy shares them until one of the renderers
    // asks for its own through material().
    EXPECT_EQ(x.sharedMaterials(), y.sharedMaterials());
    EXPECT_EQ(x.castShadows, y.castShadows);
    EXPECT_EQ(x.isStatic(), y.isStatic());
    EXPECT_EQ(x.GetBlendShapeWeight(0), y.GetBlendShapeWeight(0));
  });
  IfBoth<Outline>(a, b, [](const Outline& x, const Outline& y) {
    EXPECT_EQ(x.color, y.color);
    EXPECT_EQ(x.width, y.width);
  });
  IfBoth<ParticleSystem>(a, b, [](const ParticleSystem& x, const ParticleSystem& y) {
    EXPECT_EQ(x.settings.rate, y.settings.rate);
    EXPECT_EQ(x.settings.lifetime, y.settings.lifetime);
    EXPECT_EQ(x.settings.startColor, y.settings.startColor);
    EXPECT_EQ(x.settings.maxParticles, y.settings.maxParticles);
  });
  IfBoth<WaterReflection>(a, b, [](const WaterReflection& x, const WaterReflection& y) {
    EXPECT_EQ(x.offset, y.offset);
    EXPECT_EQ(x.textureScale, y.textureScale);
    EXPECT_EQ(x.cullingMask, y.cullingMask);
    // Both must exist first, or a copy with no texture at all would pass as having a different
    // one.
    ASSERT_TRUE(x.texture() && y.texture());
    EXPECT_NE(x.texture(), y.texture()) << "a copy draws its reflection into a texture of its own";
  });
  IfBoth<Canvas>(a, b, [](const Canvas& x, const Canvas& y) {
    EXPECT_EQ(x.space, y.space);
    EXPECT_EQ(x.referenceResolution, y.referenceResolution);
    EXPECT_EQ(x.matchWidthOrHeight, y.matchWidthOrHeight);
    EXPECT_EQ(x.sortOrder, y.sortOrder);
    EXPECT_EQ(x.faceCamera, y.faceCamera);
  });
  IfBoth<UiGroup>(a, b, [](const UiGroup& x, const UiGroup& y) {
    EXPECT_EQ(x.alpha, y.alpha);
    EXPECT_EQ(x.interactable, y.interactable);
    EXPECT_EQ(x.blocksInput, y.blocksInput);
  });
  IfBoth<LayoutRect>(a, b, [](const LayoutRect& x, const LayoutRect& y) {
    EXPECT_EQ(x.anchorMin, y.anchorMin);
    EXPECT_EQ(x.anchorMax, y.anchorMax);
    EXPECT_EQ(x.pivot, y.pivot);
    EXPECT_EQ(x.offset, y.offset);
    EXPECT_EQ(x.size, y.size);
  });
  IfBoth<BoxLayout>(a, b, [](const BoxLayout& x, const BoxLayout& y) {
    EXPECT_EQ(x.axis, y.axis);
    EXPECT_EQ(x.padding.top, y.padding.top);
    EXPECT_EQ(x.spacing, y.spacing);
    EXPECT_EQ(x.childAlignment, y.childAlignment);
    EXPECT_EQ(x.fitContent, y.fitContent);
  });
  IfBoth<GridLayout>(a, b, [](const GridLayout& x, const GridLayout& y) {
    EXPECT_EQ(x.cellSize, y.cellSize);
    EXPECT_EQ(x.spacing, y.spacing);
    EXPECT_EQ(x.columns, y.columns);
  });
  IfBoth<Image>(a, b, [](const Image& x, const Image& y) {
    EXPECT_EQ(x.color, y.color);
    EXPECT_EQ(x.sprite, y.sprite);
    EXPECT_EQ(x.fill, y.fill);
    EXPECT_EQ(x.fillAmount, y.fillAmount);
    EXPECT_EQ(x.cornerRadius, y.cornerRadius);
  });
  IfBoth<Text>(a, b, [](const Text& x, const Text& y) {
    EXPECT_EQ(x.text, y.text);
    EXPECT_EQ(x.fontSize, y.fontSize);
    EXPECT_EQ(x.bold, y.bold);
    EXPECT_EQ(x.align, y.align);
    EXPECT_EQ(x.shadowColor, y.shadowColor);
  });
  IfBoth<Button>(a, b, [](const Button& x, const Button& y) {
    EXPECT_EQ(x.interactable, y.interactable);
    EXPECT_EQ(x.normalColor, y.normalColor);
    EXPECT_EQ(x.pressedColor, y.pressedColor);
    EXPECT_EQ(x.disabledColor, y.disabledColor);
    // The original's single handler is counted too, which shows that there was something that
    // could have been copied.
    EXPECT_EQ(x.onClick.Count(), 1u);
    EXPECT_EQ(y.onClick.Count(), 0u) << "click handlers belong to the original's owner";
  });
  IfBoth<Toggle>(a, b, [](const Toggle& x, const Toggle& y) {
    EXPECT_EQ(x.interactable, y.interactable);
    EXPECT_EQ(x.isOn(), y.isOn());
  });
  IfBoth<Slider>(a, b, [](const Slider& x, const Slider& y) {
    EXPECT_EQ(x.minValue, y.minValue);
    EXPECT_EQ(x.maxValue, y.maxValue);
    EXPECT_EQ(x.wholeNumbers, y.wholeNumbers);
    EXPECT_EQ(x.value(), y.value());
  });
  IfBoth<ScrollView>(a, b, [](const ScrollView& x, const ScrollView& y) {
    EXPECT_EQ(x.vertical, y.vertical);
    EXPECT_EQ(x.horizontal, y.horizontal);
    EXPECT_EQ(x.offset, y.offset);
  });
  IfBoth<OnScreenStick>(a, b, [](const OnScreenStick& x, const OnScreenStick& y) {
    EXPECT_EQ(x.controlPath, y.controlPath);
    EXPECT_EQ(x.movementRange, y.movementRange);
  });
  IfBoth<OnScreenButton>(a, b, [](const OnScreenButton& x, const OnScreenButton& y) {
    EXPECT_EQ(x.controlPath, y.controlPath);
  });
  IfBoth<LookArea>(a, b, [](const LookArea& x, const LookArea& y) {
    EXPECT_EQ(x.action, y.action);
    EXPECT_EQ(x.sensitivity, y.sensitivity);
  });
  IfBoth<PointerListener>(a, b, [](const PointerListener& x, const PointerListener& y) {
    EXPECT_EQ(x.takesDrag, y.takesDrag);
  });
}

class ComponentCopyTest : public ::testing::Test {
 protected:
  // The floor box is 1 high and centred at -0.5, so its top is at y = 0. It is also the one
  // collider outside the template and its copies, the 1 in each collider count of the test.
  ComponentCopyTest() {
    renderer.SetHeadlessSize(320, 180);
    ui.SetScreenSize(Vec2(1280, 720));
    SceneObject& floor = scene.CreateObject("Floor");
    floor.SetLayer(Layers::NameToLayer("Static"));
    floor.transform().SetPosition({0, -0.5f, 0});
    floor.AddComponent<BoxCollider>(Vec3(40, 1, 40));
  }

  // The position is local to the parent, so the parts of a copy keep their layout wherever its
  // root is placed.
  SceneObject& Child(SceneObject& parent, const std::string& name, const Vec3& at = Vec3(0)) {
    SceneObject& o = scene.CreateObject(name, &parent);
    o.transform().SetLocalPosition(at);
    return o;
  }

  // A template with one of each engine component, kept inactive as the game keeps its templates.
  SceneObject& MakeTemplate() {
    // Switched off before it has any parts, so the components are added to an inactive tree and
    // run nothing until the test activates it. When adding a component here, give its settings
    // values that differ from the defaults, since a setting lost in copying would otherwise still
    // compare equal.
    SceneObject& t = scene.CreateObject("Template");
    t.SetActive(false);
    // The copy goes to x = 6, which puts matching parts 12 apart and keeps the two sets of bodies
    // out of each other's way.
    t.transform().SetPosition({-6, 0, 0});

    SceneObject& crate = Child(t, "Crate", {0, 3, 0});
    crate.AddComponent<BoxCollider>(BoxCollider::Def{{0.5f, 0.4f, 0.6f}, {0, 0.1f, 0}}).SetMaterial(0.3f, 0.2f);
    crate.AddComponent<RigidBody>(RigidBody::Def{.mass = 2, .freezeRotation = true, .linearDamping = 0.1f});
    Child(t, "Ball", {1, 1, 0}).AddComponent<SphereCollider>(SphereCollider::Def{.radius = 0.3f, .trigger = true});
    Child(t, "Post", {-1, 1, 0}).AddComponent<CapsuleCollider>(CapsuleCollider::Def{.radius = 0.2f, .height = 1.5f});
    // Four points and six indices make two triangles that share the edge from point 1 to point 2,
    // a slope that rises 0.5 over a length of 1.
    Child(t, "Ramp", {0, 0, -3})
        .AddComponent<MeshCollider>(MeshCollider::Def{{{0, 0, 0}, {1, 0, 0}, {0, 0.5f, 1}, {1, 0.5f, 1}}, {0, 2, 1, 1, 2, 3}});
    Child(t, "Guard", {2, 1.2f, -2})
        .AddComponent<CharacterController>(CharacterController::Def{.radius = 0.3f, .height = 1.6f, .stepOffset = 0.25f});

    SceneObject& walker = Child(t, "Walker", {0, 0, 3});
    // The handler counts in the fixture. As only the copy is sent walking, the count has to stay
    // at 0.
    walker.AddComponent<NavAgent>(NavAgent::Def{.speed = 2, .acceleration = 0, .stoppingDistance = 0.2f}).onArrived =
        [this](NavAgent&) { ++arrivals; };
    walker.AddComponent<Animator>(WalkController()).speed = 1.5f;
    // Added after the Animator and left at height 0, so the 1.0 seen later shows that the Idle
    // clip found the arm and moved it.
    Child(walker, "ArmL");

    AudioSource& radio = Child(t, "Radio", {0, 1, 1}).AddComponent<AudioSource>();
    // Points to the fixture's tone, which belongs to the audio service and not to the template.
    radio.clip = &tone;
    radio.volume = 0.5f;
    radio.pitch = 1.2f;
    // The tone lasts one second and the test runs for longer, so without the loop the later
    // isPlaying() checks would find it ended.
    radio.loop = true;
    radio.spatial = true;
    radio.minDistance = 2;
    radio.maxDistance = 20;
    radio.group = "Music";

    Light& lamp = Child(t, "Lamp", {0, 2.5f, 0}).AddComponent<Light>(LightType::Spot);
    lamp.color = {1, 0.8f, 0.6f, 1};
    lamp.intensity = 2;
    lamp.range = 6;
    lamp.spotAngle = 70;
    lamp.staysInRoom = true;
    Child(t, "Shed", {0, 0, 8}).AddComponent<LightRoom>(Vec3(0, 1.5f, 0), Vec3(3, 3, 3)).sunReaches = true;
    SceneObject& eye = Child(t, "Eye", {0, 1.6f, -5});
    Camera& camera = eye.AddComponent<Camera>();
    camera.fieldOfView = 50;
    camera.depth = 2;
    camera.clear = CameraClear::SolidColor;
    camera.backgroundColor = {0.1f, 0.2f, 0.3f, 1};
    eye.AddComponent<AudioListener>();

    SceneObject& statue = Child(t, "Statue", {0, 0.5f, 0});
    // A material made for this renderer alone; the copy refers to the same one until the test asks
    // for separate ones.
    statue.AddComponent<MeshRenderer>(MeshFactory::Box(), std::make_shared<Material>("Batu")).castShadows = false;
    statue.AddComponent<Outline>().width = 0.05f;
    ParticleSettings dust = ParticleSettings::Dust();
    dust.rate = 60;
    statue.AddComponent<ParticleSystem>(dust, true);
    SceneObject& pond = Child(t, "Pond", {0, 0.01f, -1});
    pond.AddComponent<MeshRenderer>(MeshFactory::Plane(2, 2), std::make_shared<Material>("Air", ShadingModel::Water));
    WaterReflection& water = pond.AddComponent<WaterReflection>();
    water.offset = 0.1f;
    water.textureScale = 0.25f;

    MakeInterface(t);
    return t;
  }

  void MakeInterface(SceneObject& t) {
    SceneObject& hud = Child(t, "Hud");
    Canvas& canvas = hud.AddComponent<Canvas>();
    canvas.referenceResolution = {1280, 720};
    canvas.sortOrder = 3;
    hud.AddComponent<UiGroup>().alpha = 0.5f;
    // Place gives the object its LayoutRect, which is why the lines below can fetch one from each
    // result. The return type is spelled out because a lambda would otherwise return the object by
    // value.
    const auto rect = [&](SceneObject& parent, const std::string& name, Vec2 offset) -> SceneObject& {
      SceneObject& o = Child(parent, name);
      LayoutRect::Place(o, {0, 0}, offset, {120, 40});
      return o;
    };
    SceneObject& ok = rect(hud, "Ok", {20, 20});
    ok.AddComponent<Image>().cornerRadius = 6;
    Button& button = ok.AddComponent<Button>();
    button.normalColor = {0.9f, 0.9f, 0.2f, 1};
    // Captures the fixture, so a handler carried over to the copy would count in the same `clicks`
    // and be noticed.
    button.onClick.Add([this] { ++clicks; });
    Text& label = rect(ok, "Label", {0, 0}).AddComponent<Text>();
    label.text = "Buka";
    label.fontSize = 28;
    label.bold = true;

    SceneObject& check = rect(hud, "Check", {20, 80});
    Toggle& toggle = check.AddComponent<Toggle>();
    // The first of several pointers to another part of the template. Copied as a plain pointer it
    // would still lead to the original's part, so the test follows each of them in the copy.
    toggle.checkmark = &rect(check, "Mark", {4, 4}).AddComponent<Image>();
    // Sets the state without telling listeners, since this is set-up and not a user's tap. The
    // slider's value is set in the same way.
    toggle.SetIsOnWithoutNotify(true);

    SceneObject& volume = rect(hud, "Volume", {20, 140});
    Slider& slider = volume.AddComponent<Slider>();
    slider.minValue = 0;
    slider.maxValue = 10;
    slider.wholeNumbers = true;
    slider.fillRect = rect(volume, "Fill", {0, 0}).GetComponent<LayoutRect>();
    slider.handleRect = rect(volume, "Handle", {0, 0}).GetComponent<LayoutRect>();
    // 7 is whole and lies within 0..10, so neither the range nor the whole-number setting has a
    // reason to change it.
    slider.SetValueWithoutNotify(7);

    SceneObject& list = rect(hud, "List", {200, 20});
    ScrollView& scroll = list.AddComponent<ScrollView>();
    SceneObject& content = rect(list, "Content", {0, 0});
    content.AddComponent<BoxLayout>().spacing = 8;
    scroll.content = content.GetComponent<LayoutRect>();
    scroll.offset = {0, 30};
    rect(hud, "Grid", {200, 200}).AddComponent<GridLayout>().columns = 3;

    SceneObject& stick = rect(hud, "Stick", {20, 500});
    OnScreenStick& s = stick.AddComponent<OnScreenStick>();
    s.movementRange = 60;
    s.knob = rect(stick, "Knob", {40, 0}).GetComponent<LayoutRect>();
    rect(hud, "Use", {1100, 500}).AddComponent<OnScreenButton>().controlPath = "<Keyboard>/f";
    LookArea& look = rect(hud, "Look", {700, 300}).AddComponent<LookArea>();
    look.sensitivity = 2;
    rect(hud, "Touch", {500, 600}).AddComponent<PointerListener>().takesDrag = false;
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.RunFrame();
  }

  // The path leads down from root by object names and must end at an object that holds a T. EXPECT
  // is used because the ASSERT macros return without a value and so cannot stand in a function
  // that returns a reference.
  template <typename T>
  static T& Get(const SceneObject& root, const char* path) {
    SceneObject* o = root.FindChild(path);
    EXPECT_NE(o, nullptr) << path;
    return *o->GetComponent<T>();
  }

  // The order of these members matters, as they are set up from top to bottom: the scene and the
  // services are references into the engine, and the tone is handed to the audio service. The
  // engine therefore comes first and is also the last to be destroyed.
  Engine engine{EngineConfig{.seed = 1}};
  Scene& scene = engine.scene();
  Physics& physics = engine.AddService<Physics>();
  Navigation& nav = engine.AddService<Navigation>();
  // Loopback runs the mixer without a sound device, so voices start and stop as they would in
  // play.
  Audio& audio = engine.AddService<Audio>(AudioConfig::Of(AudioBackendKind::Loopback));
  Renderer& renderer = engine.AddService<Renderer>(nullptr);
  UiService& ui = engine.AddService<UiService>(engine);
  // 44100 equal samples at 44100 a second: one second at a steady level.
  const AudioClip& tone = audio.AddClip(std::make_unique<AudioClip>("Dengung", 44100, 1, std::vector<std::int16_t>(44100, 800)));
  int arrivals = 0;
  int clicks = 0;
};

TEST_F(ComponentCopyTest, ACopyHasEverySettingAndItsOwnRunningState) {
  SceneObject& original = MakeTemplate();
  // The walk below needs the navigation data, so a failed build ends the test here.
  ASSERT_TRUE(nav.Build());
  // The copy is as inactive as its template, so the settings are compared before either has run a
  // frame.
  SceneObject& copy = scene.Instantiate(original, Vec3(6, 0, 0), Quat(1, 0, 0, 0));
  int components = 0;
  // Walks both trees side by side and hands over each pair of matching components, the original
  // first, as CompareSettings needs them.
  CompareCopiedTree(original, copy, [&](const Component& a, const Component& b) {
    CompareSettings(a, b);
    ++components;
  }, true);
  // Shows that the walk really met the template's components; with none visited, the comparisons
  // would have passed unseen.
  EXPECT_GE(components, 35);

  // References between the template's parts point into the copy's own tree.
  const Slider& slider = Get<Slider>(copy, "Hud/Volume");
  // A pointer that still led to the original would show the same name and size, so what is checked
  // is which tree the target belongs to.
  EXPECT_TRUE(slider.fillRect->object().IsDescendantOf(copy));
  EXPECT_TRUE(slider.handleRect->object().IsDescendantOf(copy));
  EXPECT_TRUE(Get<Toggle>(copy, "Hud/Check").checkmark->object().IsDescendantOf(copy));
  EXPECT_TRUE(Get<ScrollView>(copy, "Hud/List").content->object().IsDescendantOf(copy));
  EXPECT_TRUE(Get<OnScreenStick>(copy, "Hud/Stick").knob->object().IsDescendantOf(copy));

  // Both run from here, so anything they still shared would show up as one disturbing the other.
  original.SetActive(true);
  copy.SetActive(true);
  Frames(2);

  // Each collider is a body of its own in the world.
  const std::size_t bodies = physics.colliderCount();
  for (const char* part : {"Crate", "Ball", "Post", "Ramp", "Guard"}) {
    SCOPED_TRACE(part);
    const Collider& a = *original.FindChild(part)->GetComponent<Collider>();
    const Collider& b = *copy.FindChild(part)->GetComponent<Collider>();
    EXPECT_TRUE(a.inWorld());
    EXPECT_TRUE(b.inWorld());
    EXPECT_NE(a.serial(), b.serial());
    // From x = -6 to x = 6. Sideways distance does not change while the crates fall, so it can be
    // checked after some frames.
    EXPECT_NEAR(b.worldCenter().x - a.worldCenter().x, 12, 1e-3f);
  }
  // The floor, and five parts in each of the two trees: 11. The crate's rigid body adds none
  // beside its collider.
  EXPECT_EQ(bodies, 1u + 2 * 5);

  // The copy's body, walk, animation and controller move only the copy.
  Get<RigidBody>(copy, "Crate").SetVelocity({0, 0, 4});
  NavAgent& walker = Get<NavAgent>(copy, "Walker");
  // Relative to the copy's root at z = 0, so the walker goes from z = 3 to z = 6.
  ASSERT_TRUE(walker.SetDestination(copy.transform().position() + Vec3(0, 0, 6)));
  Get<Animator>(copy, "Walker").SetBool("Walking", true);
  Get<CharacterController>(copy, "Guard").Move({0, 0, 0.5f});
  // A third of a second. At speed 4 the crate gets about 1.3 along z, a little less with damping;
  // at speed 2 the walker gets about 0.67, from 3 to 3.67. The bounds below lie under these
  // figures but well above standing still.
  Frames(20);
  EXPECT_GT(Get<RigidBody>(copy, "Crate").transform().position().z, 0.5f);
  EXPECT_NEAR(Get<RigidBody>(original, "Crate").transform().position().z, 0, 1e-3f);
  EXPECT_GT(walker.transform().position().z, 3.5f);
  // Compared exactly: an agent that was given no destination must not drift at all.
  EXPECT_EQ(Get<NavAgent>(original, "Walker").transform().position(), Vec3(-6, 0, 3));
  EXPECT_EQ(Get<Animator>(copy, "Walker").currentStateName(), "Walk");
  EXPECT_EQ(Get<Animator>(original, "Walker").currentStateName(), "Idle");
  EXPECT_NEAR(copy.FindChild("Walker/ArmL")->transform().localPosition().y, 1.2f, 1e-4f);
  EXPECT_NEAR(original.FindChild("Walker/ArmL")->transform().localPosition().y, 1.0f, 1e-4f);
  // The single move of 0.5 takes the guard from z = -2 to about -1.5.
  EXPECT_GT(Get<CharacterController>(copy, "Guard").transform().position().z, -1.8f);
  EXPECT_NEAR(Get<CharacterController>(original, "Guard").transform().position().z, -2, 0.05f);
  // A little over 2 units are left at speed 2, about a second. The limit of 300 frames ends the
  // loop if the walker never arrives.
  for (int i = 0; i < 300 && !walker.hasArrived(); ++i) Frames(1);
  EXPECT_TRUE(walker.hasArrived());
  EXPECT_EQ(arrivals, 0) << "the original's arrival handler did not run for the copy's walk";

  // Voices: the copy plays while the original is silent, and stopping one leaves the other.
  AudioSource& radioCopy = Get<AudioSource>(copy, "Radio");
  AudioSource& radio = Get<AudioSource>(original, "Radio");
  radioCopy.Play();
  Frames(1);
  EXPECT_TRUE(radioCopy.isPlaying());
  EXPECT_FALSE(radio.isPlaying());
  // Started and stopped in the opposite order to before, within one frame, so a voice shared by
  // the two could not give both answers below.
  radio.Play();
  radioCopy.Stop();
  Frames(1);
  EXPECT_TRUE(radio.isPlaying());
  EXPECT_FALSE(radioCopy.isPlaying());

  // A copy of an object that has run starts afresh as well: its animator moves
  // its own parts, its source's voice is its own (the original keeps playing)
  // and a material the original made its own is the copy's own too.
  MeshRenderer& statue = Get<MeshRenderer>(original, "Statue");
  // Asking for material() gives the original one of its own. It is green when copied and turns
  // blue afterwards, so the copy must still be green: it took the colour of that moment and does
  // not follow later changes.
  statue.material().color = {0, 1, 0, 1};
  SceneObject& again = scene.Instantiate(original, Vec3(0, 0, 10), Quat(1, 0, 0, 0));
  statue.material().color = {0, 0, 1, 1};
  const MeshRenderer& statueAgain = Get<MeshRenderer>(again, "Statue");
  EXPECT_NE(statueAgain.sharedMaterial(), statue.sharedMaterial());
  EXPECT_EQ(statueAgain.sharedMaterial()->color, Color(0, 1, 0, 1));
  // This copy comes from an active object and so runs at once, with no SetActive call.
  Get<Animator>(again, "Walker").SetBool("Walking", true);
  Get<AudioSource>(again, "Radio").Play();
  Frames(2);
  EXPECT_NEAR(again.FindChild("Walker/ArmL")->transform().localPosition().y, 1.2f, 1e-4f);
  EXPECT_NEAR(original.FindChild("Walker/ArmL")->transform().localPosition().y, 1.0f, 1e-4f);
  EXPECT_TRUE(radio.isPlaying());
  EXPECT_TRUE(Get<AudioSource>(again, "Radio").isPlaying());
  // Takes the third tree away, so the frame examined below holds the original and the first copy
  // alone. References into it, such as statueAgain, must not be used after this.
  scene.Destroy(again);
  Frames(1);
  EXPECT_TRUE(radio.isPlaying());

  // Drawing: both lamps, cameras, outlines and particle effects are in the frame;
  // the copy's own material and reflection texture are not the original's.
  const RenderFrame& frame = renderer.lastFrame();
  // One lamp in each of the two trees.
  EXPECT_EQ(frame.lights.size(), 2u);
  int screenPasses = 0, outlines = 0, particles = 0;
  for (const ViewPass& pass : frame.passes) {
    // Passes with a target draw into a texture, as the water reflections do. Those left are the
    // views on screen, one for each tree's camera.
    if (pass.target) continue;
    ++screenPasses;
    outlines += static_cast<int>(pass.outlines.size());
    particles += static_cast<int>(pass.particles.size());
  }
  EXPECT_EQ(screenPasses, 2);
  EXPECT_GE(outlines, 2);
  EXPECT_GE(particles, 2);
  EXPECT_GT(Get<ParticleSystem>(copy, "Statue").particleCount(), 0u);
  // Stopping with true also removes the particles in the air, so the count is 0 at once, without
  // another frame.
  Get<ParticleSystem>(copy, "Statue").Stop(true);
  EXPECT_EQ(Get<ParticleSystem>(copy, "Statue").particleCount(), 0u);
  EXPECT_GT(Get<ParticleSystem>(original, "Statue").particleCount(), 0u);
  MeshRenderer& statueCopy = Get<MeshRenderer>(copy, "Statue");
  // Up to here the copy used the material it was made with. Asking for its own and painting it red
  // must leave the original's blue alone.
  statueCopy.material().color = {1, 0, 0, 1};
  EXPECT_EQ(statue.sharedMaterial()->color, Color(0, 0, 1, 1));
  EXPECT_NE(statueCopy.material().uid(), statue.sharedMaterial()->uid());

  // Signals: the copy's button raises to no one; the original's still reaches its handler.
  Get<Button>(copy, "Hud/Ok").onClick.Raise();
  // The copy is raised first, while the count is still 0, so a click that reached the handler from
  // there could not be mistaken for the original's.
  EXPECT_EQ(clicks, 0);
  Get<Button>(original, "Hud/Ok").onClick.Raise();
  EXPECT_EQ(clicks, 1);

  // Both go cleanly: bodies leave the world, voices end, agents and lights leave their lists.
  scene.Destroy(copy);
  // A frame runs between destroying and counting, so that the removal is complete.
  Frames(1);
  // The floor and the original's five parts.
  EXPECT_EQ(physics.colliderCount(), 1u + 5);
  EXPECT_TRUE(radio.isPlaying());
  // This list is shared by all agents, so one entry means that the copy's agent has left it and
  // the original's has not.
  EXPECT_EQ(NavAgent::Active().size(), 1u);
  scene.Destroy(original);
  // lastFrame() holds what was drawn last, so a frame has to be drawn after the original is gone
  // before its lamp can be missing. The references to the original's parts, `radio` among them,
  // are no longer valid here.
  Frames(2);
  EXPECT_EQ(physics.colliderCount(), 1u);
  EXPECT_TRUE(NavAgent::Active().empty());
  EXPECT_TRUE(renderer.lastFrame().lights.empty());
}

}  // namespace
}  // namespace jm::test
