#pragma once
// Computes every active element's rectangle, canvas by canvas in sort order:
// anchors and offsets, box and grid layouts, scroll offsets and clipping,
// local scales (panel animations), and the alpha, interactable and blocking
// state that UiGroups pass down.
//
// Refresh lays out only when something the layout reads has changed since
// the last pass: the scenes' structure (objects made, destroyed, moved,
// (de)activated, components added, removed, enabled), the screen size, the
// camera (for canvases that face it), or a field of an element that was laid
// out (its rectangle, scale, group, layout, scroll, slider or toggle state,
// a world canvas's place). Those fields are plain members, so the pass keeps
// a copy of them and compares it: a walk over the laid-out elements only,
// with no search of the scenes.
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "platform/ui/UiNode.h"
#include "platform/ui/UiParts.h"

namespace jm::platform {

class Scene;
class BoxLayout;
class GridLayout;

class UiLayoutPass {
 public:
  // screen: window size in points. cameraPosition: for world canvases that face it.
  // `safeInset`: screen pixels each screen-space canvas keeps clear on both
  // short sides of the screen (a phone's camera cut-out).
  void Run(Scene* const* scenes, int sceneCount, Vec2 screen, const Vec3* cameraPosition, float safeInset = 0);
  // Runs the pass when an input changed (see above); true when it ran.
  bool Refresh(Scene* const* scenes, int sceneCount, Vec2 screen, const Vec3* cameraPosition, float safeInset = 0);
  // Passes run since this one was made (benchmarks and tests count them).
  std::uint64_t passes() const { return passes_; }
  // True when a world canvas of the last pass turns to face the camera: the
  // pass moves it, so it has to run each frame.
  bool facesCamera() const { return facesCamera_; }
  // The scenes' structure revision the last pass saw.
  std::uint64_t revision() const { return revision_; }

  const std::vector<UiNode>& nodes() const { return nodes_; }
  const std::vector<UiCanvasInfo>& canvases() const { return canvases_; }
  // Index of the object's node in this pass, or -1.
  int NodeOf(const SceneObject* object) const;

 private:
  void CollectCanvases(Scene* const* scenes, int sceneCount);
  void FindCanvases(SceneObject& o);
  void LayoutCanvas(int canvasIndex, Vec2 screen, const Vec3* cameraPosition);
  int AddNode(SceneObject& object, const UiParts& parts, int parent, const UiRect& layout);
  UiRect ScreenIn(int nodeIndex) const;
  std::size_t GatherChildren(const SceneObject& o);
  void LayoutChildren(int nodeIndex, const UiParts& parts);
  void LayoutBox(int nodeIndex, const BoxLayout& box);
  void LayoutGrid(int nodeIndex, const GridLayout& grid);
  template <typename Sink>
  void RecordInputs(Sink& sink) const;
  bool SameInputs() const;

  void KeepRoom();
  std::vector<UiNode> nodes_;
  std::vector<UiCanvasInfo> canvases_;
  std::vector<Canvas*> found_;
  std::vector<SceneObject*> children_;
  std::vector<UiParts> parts_;  // parallel to children_
  std::vector<std::pair<const SceneObject*, int>> nodeOf_;  // sorted after each pass
  std::vector<UiParts> nodeParts_;  // parallel to nodes_
  // What the last pass read.
  std::vector<std::uint32_t> inputs_;
  std::uint64_t revision_ = 0;
  Vec2 screen_{0, 0};
  std::optional<Vec3> camera_;
  bool valid_ = false;
  bool facesCamera_ = false;  // a world canvas turns to the camera
  std::uint64_t passes_ = 0;
  float safeInset_ = 0;
  float safeInsetAsked_ = 0;
};

}  // namespace jm::platform
