#pragma once
// The audio manager of the game: its three sources and the music playlists,
// sound effects and ghost effect named in data/sound_effects.json. Built once;
// it then lives across scene loads.
namespace jm::platform {
class Scene;
}

namespace jm {

class AudioManager;

// The existing manager, or a new one in `scene`.
AudioManager& BuildAudioManager(platform::Scene& scene);
// The night's sounds of the sound table in the gameplay scene: the ambience, a
// quiet 2D loop, the tube light's hum, positional at the tube, and the beds
// (crickets, frogs, the dog, gusts) on voices of their own (NightSoundBed).
void BuildAmbientSounds(platform::Scene& scene);

}  // namespace jm
