#pragma once
// The menu and settings screens' controls, built one way: labels, buttons,
// sliders and toggles sized for a finger (every target at least kMinTouch,
// 48 dp on a phone).
#include <functional>
#include <string>

#include "content/PanelShell.h"
#include "platform/core/Math.h"

namespace jm::platform {
class Button;
class Scene;
class SceneObject;
class Slider;
class Text;
class Toggle;
}  // namespace jm::platform

namespace jm::UiWidgets {

inline constexpr platform::Color kPanel{0.06f, 0.06f, 0.09f, 0.95f};
inline constexpr platform::Color kAccent{0.30f, 0.85f, 0.45f, 1};
inline constexpr float kRowHeight = kMinTouch;

// A label placed by the parent's layout (height only), left-aligned.
platform::Text& Label(platform::Scene& scene, platform::SceneObject& parent, const char* name, float height,
                      float fontSize, const char* text);
// A rounded button with a centred label ("Label" child).
platform::Button& Button(platform::Scene& scene, platform::SceneObject& parent, const char* name, const char* label,
                         float height = kRowHeight, platform::Color color = kAccent);
// A thin track with a fill and a round handle in a touch area `height` tall, minValue..maxValue.
platform::Slider& Slider(platform::Scene& scene, platform::SceneObject& parent, const char* name,
                         float height = kRowHeight, float track = 28);
// A check box with a label to its right, the whole row clickable.
platform::Toggle& Toggle(platform::Scene& scene, platform::SceneObject& parent, const char* name, const char* label);
// A row: a caption over a slider and the slider's value shown at its right
// (as a whole number, or as `format` writes it).
using ValueFormat = std::function<std::string(float)>;
platform::Slider& SliderRow(platform::Scene& scene, platform::SceneObject& parent, const char* name,
                            const char* caption, float minValue, float maxValue, ValueFormat format = {});

}  // namespace jm::UiWidgets
