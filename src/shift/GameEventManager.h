#pragma once
// Game-wide signals with no fixed sender or receiver. One instance, kept across
// scene loads.
#include "platform/core/Component.h"
#include "platform/core/Signal.h"

namespace jm {

class GameEventManager : public platform::Component {
 public:
  static GameEventManager* instance;

  platform::Signal<> OnChangeTas;               // a bag slot was chosen
  platform::Signal<float> OnSensitityChange;    // the new look sensitivity
  platform::Signal<> OnRandomWarnaMata;         // a new visitor's colours may change

  void ChangeTas() { OnChangeTas.Raise(); }
  void SensitivityChange(float value) { OnSensitityChange.Raise(value); }
  void RandomWarnaMata() { OnRandomWarnaMata.Raise(); }

  void OnCreate() override;
  void OnDestroyed() override;
};

}  // namespace jm
