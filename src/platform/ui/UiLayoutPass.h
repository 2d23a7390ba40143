#pragma once
// Computes every active element's rectangle, canvas by canvas in sort order:
// anchors and offsets, box and grid layouts, scroll offsets and clipping,
// local scales (panel animations), and the alpha, interactable and blocking
// state that UiGroups pass down.
#include <unordered_map>
#include <vector>

#include "platform/ui/UiNode.h"

namespace jm::platform {

class Scene;
class BoxLayout;
class GridLayout;

class UiLayoutPass {
 public:
  // screen: window size in points. cameraPosition: for world canvases that face it.
  void Run(Scene* const* scenes, int sceneCount, Vec2 screen, const Vec3* cameraPosition);

  const std::vector<UiNode>& nodes() const { return nodes_; }
  const std::vector<UiCanvasInfo>& canvases() const { return canvases_; }
  // Index of the object's node in this pass, or -1.
  int NodeOf(const SceneObject* object) const;

 private:
  void CollectCanvases(Scene* const* scenes, int sceneCount);
  void LayoutCanvas(int canvasIndex, Vec2 screen, const Vec3* cameraPosition);
  int AddNode(SceneObject& object, int parent, const UiRect& layout);
  void LayoutChildren(int nodeIndex);
  void LayoutBox(int nodeIndex, const BoxLayout& box);
  void LayoutGrid(int nodeIndex, const GridLayout& grid);

  std::vector<UiNode> nodes_;
  std::vector<UiCanvasInfo> canvases_;
  std::vector<Canvas*> found_;
  std::vector<SceneObject*> children_;
  std::unordered_map<const SceneObject*, int> nodeOf_;
};

}  // namespace jm::platform
