#pragma once
#include <cstdint>

#include "platform/core/Layers.h"

namespace jm::platform {

// Recast build settings, world units unless noted.
struct NavMeshSettings {
  float cellSize = 0.3f;
  float cellHeight = 0.2f;
  float agentRadius = 0.6f;
  float agentHeight = 2.0f;
  float agentMaxClimb = 0.9f;
  float agentMaxSlope = 45.0f;  // degrees
  int regionMinSize = 8;        // cells per side
  int regionMergeSize = 20;
  float edgeMaxLength = 12.0f;  // world units
  float edgeMaxError = 1.3f;
  int vertsPerPoly = 6;
  float detailSampleDistance = 6.0f;  // in cells
  float detailSampleMaxError = 1.0f;  // in cell heights
  std::uint32_t layerMask = Layers::kAll;  // which colliders' layers count as ground and obstacles
};

}  // namespace jm::platform
