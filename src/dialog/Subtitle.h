#pragma once
// The subtitle of the line a visitor is saying: the speaker's name and the
// words, at the bottom centre on a soft dark band, at most two lines (a longer
// line is cut with an ellipsis), for as long as the clip plays at its pitch.
// It listens to the dialog's voice channel; the words of each clip come from
// the dialog lines (clips without words show nothing). Shown unless the player
// turned subtitles off (ShowSubtitles, kept in the settings file). While a
// panel other than `shownOver` is open (sleep, pause, shop, a board) the band
// waits hidden under it, so it never covers that panel's buttons; the line's
// time runs on.
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Signal.h"
#include "ui/PanelAnimation.h"

namespace jm::platform {
class AudioClip;
class SceneObject;
class Text;
}  // namespace jm::platform

namespace jm {

class DialogManager;

class Subtitle : public platform::Component {
 public:
  static constexpr int kMaxLines = 2;
  static constexpr const char* kEllipsis = "\u2026";

  // The settings toggle: on by default, saved with the preferences.
  static bool ShowSubtitles();
  static void SetShowSubtitles(bool show);

  platform::Ref<platform::SceneObject> band;  // the dark band, shown while a line plays
  platform::Ref<platform::Text> text;
  platform::Ref<DialogManager> dialog;
  std::unordered_map<const platform::AudioClip*, std::string> lineTexts;
  // The band's width while the touch stick shows (0: always as built): a
  // narrower band keeps a line from covering the stick at the bottom left.
  float touchBandWidth = 0;
  // The panels a line shows over (the dialog's): any other open panel hides it.
  std::vector<platform::Ref<PanelAnimation>> shownOver;

  void OnActivated() override;
  void OnDeactivated() override;
  // Fits the longest line once, out of sight, so the first line shown allocates nothing.
  void OnFirstFrame() override;
  void Tick(float dt) override;

  // Shows a line for `seconds` of game time (replacing any line on screen).
  void Show(const std::string& speaker, const std::string& words, double seconds);
  void Hide();
  bool showing() const { return remaining_ > 0; }
  double remaining() const { return remaining_; }
  const std::string& shownText() const;

  // prefix + words fitted to at most maxLines lines at `text`'s size and the
  // width: the words are cut at a word (or a letter, for one long word) and end
  // in an ellipsis; the prefix (the speaker, with its tags) is kept whole.
  static std::string Fit(const std::string& prefix, const std::string& words, const platform::Text& text,
                         float width, int maxLines);
  // The same into `out` (which must not be prefix or words), keeping its room.
  static void Fit(const std::string& prefix, const std::string& words, const platform::Text& text, float width,
                  int maxLines, std::string& out);
  static int LineCount(const std::string& label, const platform::Text& text, float width);

 private:
  void OnLine(const platform::AudioClip* clip, float pitch);
  float FitBand();
  // Whether an open panel that is not in shownOver holds the pointer.
  bool UnderAnotherPanel() const;
  void ShowBand();

  float builtWidth_ = 0;

  double remaining_ = 0;
  platform::Connection line_;
};

}  // namespace jm
