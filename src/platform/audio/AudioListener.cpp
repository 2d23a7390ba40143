/*
 * Hands the listener to the current audio service on activation, if there is one.
 */
#include "platform/audio/AudioListener.h"

#include "platform/audio/Audio.h"

namespace jm::platform {

void AudioListener::OnActivated() {
  if (Audio::HasCurrent()) Audio::Current().AddListener(*this);
}

}  // namespace jm::platform
