#include "content/OnboardingHints.h"

#include <algorithm>

#include "items/Item.h"
#include "items/ItemInteractObject.h"
#include "items/ItemMeasure.h"
#include "items/ItemPickUp.h"
#include "npc/NpcController.h"
#include "npc/NpcManager.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Clock.h"
#include "platform/store/PrefsStore.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutRect.h"
#include "platform/ui/Text.h"
#include "player/Player.h"
#include "settings/SettingSingleton.h"
#include "shift/GameManager.h"
#include "shift/Helper.h"
#include "shift/TimeManager.h"
#include "events/EventBabiNgepet.h"
#include "events/EventManager.h"
#include "events/EventPesugihan.h"
#include "ui/CanvasManager.h"
#include "ui/PanelOwners.h"

namespace jm {

using namespace jm::platform;

namespace {

struct HintText {
  const char* id;
  const char* text;
};

// What each moment teaches; "vonis" is written with the amount it paid.
constexpr HintText kHints[] = {
    {"papan", "Papan <b>ANOMALI</b> di dinding kiri, dekat meja, mencatat tanda-tanda tiap jenis tamu. Dekati dan tekan "
              "Interaksi untuk membacanya."},
    {"pengunjung", "Ada tamu menunggu di meja. Lihat dia dan tekan Interaksi untuk mengajaknya bicara."},
    {"pertanyaan", "Pilih pertanyaan dan dengarkan jawabannya: suara yang janggal bisa membuka jenis aslinya."},
    {"alat", "Alat di tangan: arahkan ke tamu lalu tekan Interaksi untuk memakainya. Angka 1-3 berganti tas."},
    {"bacaan", "Bacaan di luar batas normal berarti ada yang tidak beres. Cocokkan dengan Papan ANOMALI, lalu "
               "putuskan: pulang, ruqyah, atau kuburan."},
    {"peringatan", "Jam di kanan atas memperingatkanmu: tidurlah di kasur sebelum pukul 05:00, atau kamu pingsan "
                   "dan membayar Rp10.000."},
    {"kejadian", "Ada kejadian malam! Papan <b>PERINGATAN</b> menjelaskan cara menghentikannya dan hadiahnya."},
    {"kasur", "Kasur: tidur di sini mengakhiri malam dan menampilkan laporannya. Tidurlah sebelum pukul 05:00."},
};

bool HintsOn() { return SettingSingleton::Current().hints; }

// A panel other than the dialog (the shop, the pause panel, a board, the
// report, a full-screen ad) is open over the play: the hint would cover its
// title, so it waits hidden until the panel closes.
bool CoveredByPanel() {
  const GameManager* gm = GameManager::Instance;
  const CanvasManager* canvas = gm ? gm->canvasManager.get() : nullptr;
  const void* dialog = canvas ? CanvasManager::AnimationOf(canvas->panelDialog) : nullptr;
  for (const void* owner : PanelOwners::pointerOwners())
    if (owner != dialog) return true;
  return false;
}

std::vector<std::string> Split(const std::string& list) {
  std::vector<std::string> ids;
  std::size_t from = 0;
  while (from <= list.size()) {
    const std::size_t comma = std::min(list.find(',', from), list.size());
    if (comma > from) ids.push_back(list.substr(from, comma - from));
    from = comma + 1;
  }
  return ids;
}

// The verdict hint with its amount, into `out`'s room.
const std::string& VerdictText(bool right, int amount, std::string& out) {
  out.assign(right ? "Vonis benar! Kamu dibayar <color=#3CDC6E>Rp" : "Vonis salah: kamu membayar ganti rugi <color=#FF6A5A>Rp");
  out += Helper::TurnToIDRValue(amount);
  out += right ? "</color>. Bayaran naik setiap hari." : "</color>. Periksa dengan alat sebelum memutuskan.";
  return out;
}

// Room for the longest hint text and id (the verdict's with a large amount).
constexpr std::size_t kTextRoom = 200, kIdRoom = 16;

// The hint's box: a dark rounded panel at the left, under the day, clear of the stick and the bag.
SceneObject& BuildBox(Scene& scene, SceneObject& canvas, Ref<Text>& textOut) {
  SceneObject& box = scene.CreateObject("HintBox", &canvas);
  auto& rect = LayoutRect::Place(box, {0, 0}, {40, 170}, {640, 190});
  rect.pivot = {0, 0};
  auto& back = box.AddComponent<Image>();
  back.color = Color(0.05f, 0.06f, 0.09f, 0.95f);
  back.cornerRadius = 18;
  back.raycastTarget = false;
  SceneObject& bar = scene.CreateObject("Accent", &box);
  LayoutRect::Place(bar, {0, 0.5f}, {14, 0}, {8, 150});
  auto& accent = bar.AddComponent<Image>();
  accent.color = Color(1, 0.75f, 0.3f, 1);  // amber: something to learn
  accent.raycastTarget = false;
  SceneObject& title = scene.CreateObject("Title", &box);
  LayoutRect::Place(title, {0, 0}, {36, 12}, {580, 40}).pivot = {0, 0};
  auto& t = title.AddComponent<Text>();
  t.text = "Petunjuk";
  t.fontSize = 30;
  t.bold = true;
  t.color = Color(1, 0.75f, 0.3f, 1);
  t.align = TextAlign::TopLeft;
  SceneObject& body = scene.CreateObject("Text", &box);
  LayoutRect::Place(body, {0, 0}, {36, 54}, {580, 126}).pivot = {0, 0};
  auto& b = body.AddComponent<Text>();
  b.fontSize = 30;
  b.color = Color::White();
  b.align = TextAlign::TopLeft;
  b.wrap = true;
  textOut = b;
  box.SetActive(false);
  return box;
}

}  // namespace

OnboardingHints& OnboardingHints::Build(Scene& scene) {
  SceneObject& root = scene.CreateObject("HintCanvas");
  root.AddComponent<Canvas>().sortOrder = 95;  // over the panels, under the notices
  auto& hints = root.AddComponent<OnboardingHints>();
  hints.box = BuildBox(scene, root, hints.text);
  return hints;
}

std::string_view OnboardingHints::TextOf(const std::string& id) {
  for (const HintText& h : kHints)
    if (id == h.id) return h.text;
  return {};
}

void OnboardingHints::OnFirstFrame() {
  shown_ = Split(PrefsStore::Shared().GetString(kStoreKey));
  // The room every hint needs, made now rather than as each first shows.
  static_assert(std::size(kHints) + 1 <= kSlots, "a queue slot for every hint and the verdict");
  shown_.reserve(shown_.size() + std::size(kHints) + 1);
  for (Waiting& w : queue_) {
    w.id.reserve(kIdRoom);
    w.text.reserve(kTextRoom);
  }
  storeList_.reserve((kIdRoom + 1) * (std::size(kHints) + 1));
  verdictText_.reserve(kTextRoom);
  showing_.reserve(kIdRoom);
  if (Text* t = text.get()) t->MakeRoomFor(kTextRoom);
  if (const GameManager* gm = GameManager::Instance) {
    income_ = gm->resultData.visitorIncome;
    fees_ = gm->resultData.feeCost;
  }
}

bool OnboardingHints::WasShown(const std::string& id) const {
  return std::find(shown_.begin(), shown_.end(), id) != shown_.end();
}

bool OnboardingHints::IsWaiting(const std::string& id) const {
  for (std::size_t i = 0; i < queueSize_; ++i)
    if (queue_[(queueHead_ + i) % kSlots].id == id) return true;
  return false;
}

void OnboardingHints::Reach(const std::string& id, std::string_view hintText) {
  if (!HintsOn() || WasShown(id) || IsWaiting(id)) return;
  if (queueSize_ == kSlots) {
    Log::Warning("Hint '{}' has no place to wait; dropped", id);
    return;
  }
  Waiting& w = queue_[(queueHead_ + queueSize_++) % kSlots];
  w.id = id;
  w.text.assign(hintText);
  if (!runner_) runner_ = StartRoutine(ShowQueue());
}

void OnboardingHints::Remember(const std::string& id) {
  shown_.push_back(id);
  storeList_.clear();
  for (const std::string& s : shown_) (storeList_.empty() ? storeList_ : storeList_ += ',') += s;
  PrefsStore& store = PrefsStore::Shared();
  store.SetString(kStoreKey, storeList_);
  store.Save();
}

Routine OnboardingHints::ShowQueue() {
  while (queueSize_ > 0) {
    const Waiting& next = queue_[queueHead_];
    queueHead_ = (queueHead_ + 1) % kSlots;
    --queueSize_;
    // Free again, and read before anything can queue into it.
    if (!HintsOn() || WasShown(next.id)) continue;
    Log::Info("Hint: {}", next.id);
    Remember(next.id);
    showing_ = next.id;
    if (Text* t = text.get()) t->text = next.text;
    // Real seconds in view: time behind a covering panel does not count, and
    // switching hints off in the settings ends the one on screen.
    for (double left = kShowSeconds; left > 0 && HintsOn();) {
      if (SceneObject* b = box.get()) b->SetActive(!CoveredByPanel());
      co_await NextFrame{};
      if (!CoveredByPanel()) left -= Time::unscaledDeltaTime();
    }
    showing_.clear();
    if (SceneObject* b = box.get()) b->SetActive(false);
  }
  runner_ = {};
}

void OnboardingHints::Tick(float /*dt*/) {
  if (!HintsOn()) {
    if (SceneObject* b = box.get(); b && b->activeSelf()) b->SetActive(false);
    ClearQueue();
    return;
  }
  Watch();
  WatchVerdict();
}

// The moments read from the game's state, each frame; Reach ignores the ones already shown.
void OnboardingHints::Watch() {
  const GameManager* gm = GameManager::Instance;
  const TimeManager* clock = gm ? gm->timeManager.get() : nullptr;
  if (!gm || !clock) return;
  if (started_ < 0) started_ = Time::unscaledTime();
  if (Time::unscaledTime() - started_ >= kBoardDelay) Reach("papan", TextOf("papan"));
  const NpcManager* npcs = NpcManager::Instance;
  const NpcController* npc = npcs ? npcs->npcCurrent.get() : nullptr;
  if (npc && npc->npcData.npcState == NpcState::Waiting && npc->hasReachedTarget)
    Reach("pengunjung", TextOf("pengunjung"));
  const CanvasManager* canvas = gm->canvasManager.get();
  if (canvas && canvas->panelDialog && canvas->panelDialog->activeSelf()) Reach("pertanyaan", TextOf("pertanyaan"));
  if (const Player* player = Player::player) {
    if (const ItemPickUp* held = player->holdItem.get()) {
      Reach("alat", TextOf("alat"));
      const auto* tool = dynamic_cast<const ItemMeasure*>(held);
      const Text* detail = tool ? tool->textDetail.get() : nullptr;
      if (detail && (detail->text == "Normal" || detail->text == "Tidak Normal")) Reach("bacaan", TextOf("bacaan"));
    }
    const auto* fixture = dynamic_cast<const ItemInteractObject*>(player->raycastedItem.get());
    if (fixture && fixture->interactItem == InteractItem::Sleep) Reach("kasur", TextOf("kasur"));
  }
  if (clock->notifAlertSleep1) Reach("peringatan", TextOf("peringatan"));
  if (const EventManager* events = gm->eventManager.get()) {
    const EventPesugihan* ritual = events->eventPesugihan.get();
    const EventBabiNgepet* babi = events->eventBabi.get();
    if ((ritual && ritual->isActive) || (babi && babi->isActive)) Reach("kejadian", TextOf("kejadian"));
  }
}

// A verdict books the visitor's pay or the compensation at once: the waiting
// visitor of the last frame is judged and a tally grew.
void OnboardingHints::WatchVerdict() {
  const GameManager* gm = GameManager::Instance;
  if (!gm) return;
  const ResultData& r = gm->resultData;
  const NpcController* was = watched_.get();
  const bool dayEnded = gm->timeManager && gm->timeManager->isDayEnd;
  // The text is built only while the hint can still be shown.
  if (was && was->judged() && !dayEnded && HintsOn() && !WasShown("vonis")) {
    if (r.visitorIncome > income_) Reach("vonis", VerdictText(true, r.visitorIncome - income_, verdictText_));
    else if (r.feeCost > fees_) Reach("vonis", VerdictText(false, r.feeCost - fees_, verdictText_));
  }
  income_ = r.visitorIncome;
  fees_ = r.feeCost;
  const NpcManager* npcs = NpcManager::Instance;
  NpcController* npc = npcs ? npcs->npcCurrent.get() : nullptr;
  watched_ = npc && npc->npcData.npcState == NpcState::Waiting && !npc->judged() ? Ref<NpcController>(*npc)
                                                                                  : Ref<NpcController>();
}

}  // namespace jm
