#include "dialog/Subtitle.h"

#include <algorithm>
#include <vector>

#include "dialog/DialogManager.h"
#include "npc/NpcController.h"
#include "npc/NpcManager.h"
#include "player/TouchControls.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Engine.h"
#include "settings/SettingSingleton.h"
#include "settings/SettingsService.h"
#include "ui/PanelOwners.h"
#include "platform/ui/FontFaces.h"
#include "platform/ui/LayoutRect.h"
#include "platform/ui/RichText.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextLayout.h"

namespace jm {

using namespace jm::platform;

namespace {
const std::string kEmpty;

// Byte offsets where a UTF-8 character starts (and the end), into `out`.
void CharStarts(const std::string& s, std::vector<std::size_t>& out) {
  out.clear();
  for (std::size_t i = 0; i < s.size(); ++i)
    if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) out.push_back(i);
  out.push_back(s.size());
}

// prefix, then the first n bytes of the words, backed off to the last word
// break when one is near and without trailing spaces or commas, then the
// ellipsis; into `out`.
void CutWithEllipsis(const std::string& prefix, const std::string& words, std::size_t n, std::string& out) {
  out.assign(prefix);
  const std::size_t start = out.size();
  out.append(words, 0, n);
  const bool midWord = n < words.size() && words[n] != ' ';
  const std::string_view head(out.data() + start, out.size() - start);
  if (const auto space = head.find_last_of(' '); midWord && space != std::string_view::npos && space > n / 2)
    out.resize(start + space);
  while (out.size() > start && (out.back() == ' ' || out.back() == ',')) out.pop_back();
  out.append(Subtitle::kEllipsis);
}

// Room for a visitor's name in the warm-up: longer than any the game draws.
constexpr std::size_t kLongestName = 32;

// The speaker's name before the words, kept with its room from one line to the next.
std::string& SpeakerPrefix(const std::string& speaker) {
  thread_local std::string prefix;
  prefix.clear();
  if (!speaker.empty()) prefix.append("<color=#F2C879><b>").append(speaker).append(":</b></color> ");
  return prefix;
}

}  // namespace

bool Subtitle::ShowSubtitles() { return SettingSingleton::Current().subtitles; }

void Subtitle::SetShowSubtitles(bool show) {
  if (!Engine::HasCurrent()) return;
  SettingsService& settings = SettingsService::Of(Engine::Current());
  SettingsSaveData changed = settings.record();
  changed.subtitles = show;
  settings.Save(changed);
}

void Subtitle::OnActivated() {
  DialogManager* d = dialog.get();
  if (!d || line_.connected()) return;
  line_ = Listen(d->onLinePlayed, [this](const AudioClip* clip, float pitch) { OnLine(clip, pitch); });
}

void Subtitle::OnDeactivated() { line_.Disconnect(); }

void Subtitle::OnFirstFrame() {
  Text* t = text.get();
  const std::string* longest = nullptr;
  for (const auto& [clip, words] : lineTexts)
    if (!longest || words.size() > longest->size()) longest = &words;
  if (!t || !longest) return;
  const std::string speaker(kLongestName, 'N');
  std::string& prefix = SpeakerPrefix(speaker);
  t->MakeRoomFor(prefix.size() + longest->size());
  // Cut to one line, so the cutting's own room is made too.
  std::string fitted;
  Fit(prefix, *longest, *t, t->boxSize().x > 0 ? t->boxSize().x : 1300.0f, 1, fitted);
  prefix.clear();
}

void Subtitle::OnLine(const AudioClip* clip, float pitch) {
  const auto it = clip ? lineTexts.find(clip) : lineTexts.end();
  if (it == lineTexts.end() || it->second.empty()) return Hide();  // a line without words
  const NpcManager* npcs = NpcManager::Instance;
  const NpcController* speaker = npcs ? npcs->npcCurrent.get() : nullptr;
  // The clip's time at its pitch, as the voice channel plays it.
  Show(speaker ? speaker->npcData.npcName : std::string(), it->second, clip->length() / (pitch > 0 ? pitch : 1.0f));
}

void Subtitle::Show(const std::string& speaker, const std::string& words, double seconds) {
  Text* t = text.get();
  if (!t || seconds <= 0 || !ShowSubtitles()) return Hide();
  const std::string& prefix = SpeakerPrefix(speaker);
  float width = t->boxSize().x > 0 ? t->boxSize().x : 1300.0f;
  if (const float fitted = FitBand(); fitted > 0) width = fitted;
  Fit(prefix, words, *t, width, kMaxLines, t->text);
  remaining_ = seconds;
  ShowBand();
}

bool Subtitle::UnderAnotherPanel() const {
  for (const void* owner : PanelOwners::pointerOwners()) {
    const bool ours = std::any_of(shownOver.begin(), shownOver.end(),
                                  [owner](const Ref<PanelAnimation>& p) { return p.get() == owner; });
    if (!ours) return true;
  }
  return false;
}

void Subtitle::ShowBand() {
  SceneObject* b = band.get();
  const bool shown = !UnderAnotherPanel();
  if (b && b->activeSelf() != shown) b->SetActive(shown);
}

// Sets the band's width for the stick; returns the width of the words in it
// (0: the band stays as laid out).
float Subtitle::FitBand() {
  SceneObject* b = band.get();
  Text* t = text.get();
  LayoutRect* r = b ? b->GetComponent<LayoutRect>() : nullptr;
  const LayoutRect* words = t ? t->object().GetComponent<LayoutRect>() : nullptr;
  if (touchBandWidth <= 0 || !r || !words) return 0;
  if (builtWidth_ <= 0) builtWidth_ = r->size.x;
  const TouchControls* touch = scene().FindComponent<TouchControls>();
  const SceneObject* stick = touch ? touch->stick.get() : nullptr;
  r->size.x = stick && stick->activeInHierarchy() ? touchBandWidth : builtWidth_;
  return r->size.x + words->size.x;  // the words' rect is the band's less its margins
}

void Subtitle::Hide() {
  remaining_ = 0;
  if (SceneObject* b = band.get()) b->SetActive(false);
}

const std::string& Subtitle::shownText() const {
  const Text* t = text.get();
  return t && showing() ? t->text : kEmpty;
}

void Subtitle::Tick(float dt) {
  if (remaining_ <= 0) return;
  remaining_ -= dt;
  if (remaining_ <= 0 || !ShowSubtitles()) return Hide();
  ShowBand();  // a panel opened or closed over it
}

int Subtitle::LineCount(const std::string& label, const Text& text, float width) {
  TextStyle base;
  base.size = text.fontSize;
  base.bold = text.bold;
  TextLayoutSettings s;
  s.wrapWidth = width;
  s.box = {width, 0};
  const FontFaces& faces = text.fonts ? *text.fonts : FontFaces::Game();
  thread_local std::vector<TextRun> runs;
  thread_local TextLayout layout;
  RichText::Parse(label, base, runs);
  TextLayout::Compute(runs, s, faces, layout);
  return static_cast<int>(layout.lines().size());
}

std::string Subtitle::Fit(const std::string& prefix, const std::string& words, const Text& text, float width,
                          int maxLines) {
  std::string out;
  Fit(prefix, words, text, width, maxLines, out);
  return out;
}

void Subtitle::Fit(const std::string& prefix, const std::string& words, const Text& text, float width, int maxLines,
                   std::string& out) {
  out.assign(prefix).append(words);
  if (LineCount(out, text, width) <= maxLines) return;
  // The longest cut of the words that still fits, found by halving.
  thread_local std::vector<std::size_t> starts;
  CharStarts(words, starts);
  std::size_t lo = 0, hi = starts.size() - 1;
  while (lo < hi) {
    const std::size_t mid = (lo + hi + 1) / 2;
    CutWithEllipsis(prefix, words, starts[mid], out);
    if (LineCount(out, text, width) <= maxLines)
      lo = mid;
    else
      hi = mid - 1;
  }
  CutWithEllipsis(prefix, words, starts[lo], out);
}

}  // namespace jm
