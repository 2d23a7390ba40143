#pragma once
// The anomaly and warning boards' panels: their rows' templates, the anomaly
// board's signs and type legend from data/anomalies.json, and the warning
// board filled from the night events' records.
#include <vector>

#include "shift/EventData.h"

namespace jm::platform {
class Scene;
class SceneObject;
}  // namespace jm::platform

namespace jm {

class CanvasManager;
class DataAsset;
class PanelAnomaly;
class PanelWarning;

struct BoardPanels {
  platform::SceneObject* anomalyRoot = nullptr;  // "PanelAnomaly", built closed
  platform::SceneObject* warningRoot = nullptr;  // "PanelWarning", built closed
  PanelAnomaly* anomaly = nullptr;
  PanelWarning* warning = nullptr;
};

// Fills `board` from the "anomalies" and "types" of `data`; unknown types are
// logged and the row left out.
void ReadAnomalyBoard(PanelAnomaly& board, const DataAsset& data);

// Builds both panels on the panel canvas and hands them to `canvas`. The warning
// board gets its rows from `events` at once; the event scheduler may make them
// anew from its own list.
BoardPanels BuildBoardPanels(platform::Scene& scene, CanvasManager& canvas, const std::vector<EventData>& events);

}  // namespace jm
