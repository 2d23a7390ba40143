#pragma once
// The dialog with a visitor, built with the interface toolkit: the dialog panel
// (title, "Tanya" to open the questions, "Putuskan" to open the verdicts,
// "Tutup"), the question panel with its question buttons and the take-action
// panel with the three verdict buttons; plus the voice channel and the voice
// clips the dialog plays. Panels open and close through CanvasManager.
namespace jm::platform {
class Scene;
}

namespace jm {

class CanvasManager;
class DialogManager;
class DataAsset;

// `dialog` is the "dialog" section of data/npc.json.
void BuildDialogPanel(platform::Scene& scene, CanvasManager& canvas, DialogManager& dialog, const DataAsset& config);

}  // namespace jm
