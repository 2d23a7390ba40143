#pragma once
// What the last navigation mesh build gave.

namespace jm::platform {

struct NavBuildReport {
  bool ok = false;
  int inputTriangles = 0;
  int vertices = 0;
  int polygons = 0;
  double milliseconds = 0;
};

}  // namespace jm::platform
