#pragma once
// The ad objects of the authored scenes: the five ad managers (built once,
// kept across scene loads) with the build's ad unit ids, and the two gifts for
// watching an ad, read from data/ads.json.
namespace jm::platform {
class Scene;
}

namespace jm {

class CanvasManager;

// Builds the ad facade, its three controllers and the loading background, unless
// they already live.
void BuildAdManagers(platform::Scene& scene);

// The reward-ad panel (PanelRewardAd: ButtonTontonIklan, ButtonTutupIklan),
// assigned to the panel manager, and the gift visitor "Pemberi Hadiah" in the
// bedroom with its offer panel (PanelHadiah: the same two buttons).
void BuildAdGifts(platform::Scene& scene, CanvasManager& canvas);

}  // namespace jm
