#pragma once
// What the last navigation mesh build gave.

namespace jm::platform {

struct NavBuildReport {
  bool ok = false;
  int inputTriangles = 0;
  int vertices = 0;
  int polygons = 0;
  double milliseconds = 0;
  bool fromCache = false;  // loaded from the mesh cache, not built
};

}  // namespace jm::platform
