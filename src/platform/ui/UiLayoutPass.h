#pragma once
// Computes every active element's rectangle, canvas by canvas in sort order:
// anchors and offsets, box and grid layouts, scroll offsets and clipping,
// local scales (panel animations), and the alpha, interactable and blocking
// state that UiGroups pass down.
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

  const std::vector<UiNode>& nodes() const { return nodes_; }
  const std::vector<UiCanvasInfo>& canvases() const { return canvases_; }
  // Index of the object's node in this pass, or -1.
  int NodeOf(const SceneObject* object) const;

 private:
  void CollectCanvases(Scene* const* scenes, int sceneCount);
  void FindCanvases(SceneObject& o);
  void LayoutCanvas(int canvasIndex, Vec2 screen, const Vec3* cameraPosition);
  int AddNode(SceneObject& object, const UiParts& parts, int parent, const UiRect& layout);
  std::size_t GatherChildren(const SceneObject& o);
  void LayoutChildren(int nodeIndex, const UiParts& parts);
  void LayoutBox(int nodeIndex, const BoxLayout& box);
  void LayoutGrid(int nodeIndex, const GridLayout& grid);

  std::vector<UiNode> nodes_;
  std::vector<UiCanvasInfo> canvases_;
  std::vector<Canvas*> found_;
  std::vector<SceneObject*> children_;
  std::vector<UiParts> parts_;  // parallel to children_
  std::vector<std::pair<const SceneObject*, int>> nodeOf_;  // sorted after each pass
  float safeInset_ = 0;
};

}  // namespace jm::platform
