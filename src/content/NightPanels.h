#pragma once
// The panels of the night's course, built on the standard panel shell: the
// sleep panel (PanelSleep: ButtonTidur, ButtonBatalTidur), the coming-soon
// panel (PanelComingSoon), the pause panel (PanelPause: ButtonLanjutkan,
// ButtonPengaturan, ButtonMenuUtama, ButtonKeluar) with its PauseManager, the
// night report (PanelResult: ButtonLanjut) and the day transition
// (PanelDayTransition). Each is assigned to its CanvasManager ref.
namespace jm::platform {
class Scene;
}

namespace jm {

class CanvasManager;

void BuildNightPanels(platform::Scene& scene, CanvasManager& canvas);
// Puts the panels in their drawing order (later ones over earlier ones): the
// play panels, then sleep, pause, settings and coming-soon, the day transition
// and the report over everything.
void OrderPanels(platform::Scene& scene, CanvasManager& canvas);

}  // namespace jm
