#include "BotPlayer.h"

#include <algorithm>
#include <cmath>
#include <regex>

#include <fmt/format.h>

#include "BotGame.h"
#include "BotRoutes.h"
#include "content/HouseBuilder.h"
#include "dialog/Subtitle.h"
#include "items/ItemMeasure.h"
#include "items/ItemPickUp.h"
#include "items/ItemPickUpSO.h"
#include "items/ItemWater.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/input/Input.h"
#include "platform/nav/Navigation.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiService.h"
#include "player/Player.h"
#include "player/PlayerCamera.h"
#include "shift/CoreManager.h"
#include "shift/GameManager.h"
#include "ui/CanvasManager.h"
#include "ui/PanelAnimation.h"
#include "ui/PanelResult.h"

namespace jm::bot {

using namespace jm::platform;

namespace {

constexpr double kFps = 60;
constexpr float kGain = 0.3f;  // the share of a turn taken each frame
constexpr const char* kThermometer = "Termometer";
constexpr const char* kPulse = "Pengukur Nadi";
constexpr const char* kStone = "Batu";
constexpr const char* kWater = "Air Suci";
constexpr const char* kWellRefill = "Isi Ulang Air";
constexpr const char* kRitualNotice = "Ritual Pesugihan";
constexpr const char* kPigNotice = "babi ngepet, cepat";
constexpr const char* kRitualEvent = "EventPesugihan";
constexpr const char* kPigEvent = "EventBabiNgepet";
// On the work room's floor behind the counter, clear of the ways through the room.
constexpr Vec3 kAtHand{1.6f, 0, -2.0f};

int Frames(double seconds) { return static_cast<int>(std::lround(seconds * kFps)); }

float Wrap180(float deg) { return std::fmod(deg + 540.0f, 360.0f) - 180.0f; }

// The first "left/room" of a display ("Capacity\n3/5").
std::optional<std::pair<int, int>> FillOf(const std::string& text) {
  static const std::regex fill(R"((\d+)/(\d+))");
  std::smatch m;
  if (!std::regex_search(text, m, fill)) return std::nullopt;
  return std::pair{std::stoi(m[1]), std::stoi(m[2])};
}

// Digits of a money text ("Rp12.345" is 12345).
int DigitsOf(const std::string& text) {
  long long v = 0;
  for (char c : text)
    if (c >= '0' && c <= '9') v = std::min<long long>(v * 10 + (c - '0'), 2'000'000'000LL);
  return static_cast<int>(v);
}

// The words of a subtitle, without the speaker's name in front.
std::string WordsOf(const std::string& shown) {
  const std::size_t close = shown.find("</color> ");
  return close == std::string::npos ? shown : shown.substr(close + 9);
}

bool Under(const SceneObject& o, const SceneObject& ancestor) {
  for (const SceneObject* at = o.parent(); at; at = at->parent())
    if (at == &ancestor) return true;
  return false;
}

std::string WithoutSpaces(std::string s) {
  std::erase(s, ' ');
  return s;
}

bool Inside(const Vec3& p) { return BotRoutes::Inside(p); }
const std::vector<Vec3>& BackWay() { return BotRoutes::BackWay(); }

float Flat(const Vec3& a, const Vec3& b) { return glm::length(Vec2(a.x - b.x, a.z - b.z)); }

}  // namespace

BotPlayer::BotPlayer(BotGame& game, const BotOptions& options)
    : game_(game), options_(options), choices_(options.choiceSeed) {}

std::uint64_t BotPlayer::frames() const { return game_.frames(); }

// ---------------------------------------------------------------- hands

void BotPlayer::Frame(int n) {
  for (int i = 0; i < n; ++i) {
    game_.RunFrame();
    WatchNotices();
    if (onFrame) onFrame();
  }
}

void BotPlayer::Tap(const char* action) {
  Input* input = game_.engine().GetService<Input>();
  if (!input || !input->FindAction(action)) return;
  input->GetAction(action).SetDirectValue({1, 0});
  Frame(2);
  input->GetAction(action).SetDirectValue({0, 0});
  Frame(2);
}

void BotPlayer::Move(float forward) {
  if (Input* input = game_.engine().GetService<Input>()) input->GetAction("Move").SetDirectValue({0, forward});
}

bool BotPlayer::Click(const std::string& name) {
  UiService* ui = game_.engine().GetService<UiService>();
  const bool clicked = ui && ui->ClickByName(name);
  Frame(1);
  return clicked;
}

void BotPlayer::SelectSlot(int slot) {
  static const char* const kSlots[] = {"TasI", "TasII", "TasIII"};
  if (slot >= 1 && slot <= 3) Tap(kSlots[slot - 1]);
}

// Turns the view with the mouse until the centre of the screen is on `target`.
bool BotPlayer::TurnTo(const Vec3& target, int maxFrames) {
  Input* input = game_.engine().GetService<Input>();
  Player* p = Player::player;
  if (!input || !p || !p->mainCam) return false;
  const auto* cam = p->mainCam->object().GetComponent<PlayerCamera>();
  const float sensitivity = cam && cam->sensitivity > 0 ? cam->sensitivity : 0.25f;
  for (int i = 0; i < maxFrames; ++i) {
    const Vec3 d = target - Eye();
    const Vec3 f = p->mainCam->transform().forward();
    const float wantYaw = glm::degrees(std::atan2(d.x, d.z));
    const float wantPitch = -glm::degrees(std::asin(std::clamp(d.y / std::max(glm::length(d), 1e-4f), -1.0f, 1.0f)));
    const float yaw = glm::degrees(std::atan2(f.x, f.z));
    const float pitch = -glm::degrees(std::asin(std::clamp(f.y, -1.0f, 1.0f)));
    const float dYaw = Wrap180(wantYaw - yaw), dPitch = wantPitch - pitch;
    if (std::abs(dYaw) < 0.3f && std::abs(dPitch) < 0.3f) return true;
    // A steady hand: the view turns a frame after the mouse moves, so each frame
    // takes a part of what is left (at most 25 degrees) and never overshoots.
    const float sx = std::clamp(dYaw * kGain, -25.0f, 25.0f) / sensitivity;
    const float sy = std::clamp(dPitch * kGain, -25.0f, 25.0f) / sensitivity * (cam && cam->invertY ? -1.0f : 1.0f);
    input->FeedMouseMotion(input->mousePosition(), {sx, sy}, false);
    Frame(1);
  }
  return false;
}

// Walks along the house's walkable floor (the way a player knows it) to `target`.
bool BotPlayer::WalkTo(const Vec3& target, float tolerance, double seconds) {
  // In or out of the house goes by the back door (the store room's door is locked).
  if (!routing_) {
    routing_ = true;
    if (Inside(Feet()) && target.x < HouseBuilder::kStoreWallX) GoOutside();
    else if (!Inside(Feet()) && Inside(target)) GoInside();
    routing_ = false;
  }
  Input* input = game_.engine().GetService<Input>();
  Player* p = Player::player;
  Navigation* nav = Navigation::Find();
  if (!input || !p || !p->mainCam) return false;
  const auto* cam = p->mainCam->object().GetComponent<PlayerCamera>();
  const float sensitivity = cam && cam->sensitivity > 0 ? cam->sensitivity : 0.25f;
  std::vector<Vec3> corners;
  Vec3 lastFeet = Feet();
  int still = 0;
  for (int i = 0, n = Frames(seconds); i < n; ++i) {
    if (GameManager::Instance && GameManager::Instance->nightEnded()) break;  // the report stands in the way
    if (!toBed_ && Clock() >= 24 + options_.bedHour) break;                    // whatever it was, bed comes first
    const Vec3 feet = Feet();
    const Vec2 left(target.x - feet.x, target.z - feet.z);
    if (glm::length(left) <= tolerance) {
      Move(0);
      Frame(2);
      return true;
    }
    if (i % 20 == 0 || corners.empty()) {
      corners.clear();
      if (!nav || nav->FindPath(feet, target, corners) == NavPathStatus::Invalid) corners = {target};
      // The path starts where the feet stood: that corner is behind once the first step is taken.
      if (corners.size() > 1) corners.erase(corners.begin());
    }
    // The corner ahead: those already reached are dropped, never walked back to.
    while (corners.size() > 1 && glm::length(Vec2(corners.front().x - feet.x, corners.front().z - feet.z)) <= 0.25f)
      corners.erase(corners.begin());
    const Vec3 next = corners.front();
    if (wary_ && PigTooClose()) break;  // the pig errand takes over
    const Vec3 f = p->mainCam->transform().forward();
    const float dYaw = Wrap180(glm::degrees(std::atan2(next.x - feet.x, next.z - feet.z)) - glm::degrees(std::atan2(f.x, f.z)));
    const float pitch = -glm::degrees(std::asin(std::clamp(f.y, -1.0f, 1.0f)));
    input->FeedMouseMotion(input->mousePosition(),
                           {std::clamp(dYaw * kGain, -20.0f, 20.0f) / sensitivity,
                            std::clamp(-pitch * kGain, -10.0f, 10.0f) / sensitivity},
                           false);
    const float close = glm::length(left);
    // Runs (the stick pushed to its rim) on the straight, walks near the end and round corners.
    Move(std::abs(dYaw) > 40 ? 0.0f : close < 0.8f ? 0.45f : (close > 2.5f && std::abs(dYaw) < 12) ? 1.0f : 0.9f);
    Frame(1);
    // Stuck against something: step back a little and let the path be found again.
    still = glm::length(Feet() - lastFeet) < 0.002f && std::abs(dYaw) <= 40 ? still + 1 : 0;
    lastFeet = Feet();
    if (still > 30 && close < 1.0f) {
      // Pressed against furniture beside the spot: near enough for a hand or a look.
      Move(0);
      Frame(2);
      return true;
    }
    if (still > 30) {
      Move(-0.9f);
      Frame(15);
      corners.clear();
      still = 0;
    }
  }
  Move(0);
  Frame(1);
  return false;
}

// ---------------------------------------------------------------- eyes

Vec3 BotPlayer::Feet() const { return Player::player ? Player::player->transform().position() : Vec3(0); }
Vec3 BotPlayer::Eye() const {
  const Player* p = Player::player;
  return p && p->mainCam ? p->mainCam->transform().position() : Feet();
}

std::string BotPlayer::Crosshair() const {
  const Player* p = Player::player;
  return p && p->crossHairNamaItem ? p->crossHairNamaItem->text : std::string();
}

bool BotPlayer::InteractShown() const {
  const Player* p = Player::player;
  if (!p || !p->interactButton) return false;
  const Image* image = p->interactButton->object().GetComponent<Image>();
  // Lit on the touch controls (hidden on a desktop, where the same state shows on a phone).
  return image && image->enabled();
}

int BotPlayer::Money() const {
  const GameManager* gm = GameManager::Instance;
  const CanvasManager* canvas = gm ? gm->canvasManager.get() : nullptr;
  return canvas && canvas->textMoneyPlayer ? DigitsOf(canvas->textMoneyPlayer->text) : 0;
}

double BotPlayer::Clock() const {
  const GameManager* gm = GameManager::Instance;
  const CanvasManager* canvas = gm ? gm->canvasManager.get() : nullptr;
  if (!canvas || !canvas->textTimer) return 0;
  const std::string& t = canvas->textTimer->text;  // "Pukul: HH:MM"
  const std::size_t colon = t.rfind(':');
  if (colon == std::string::npos || colon < 2) return 0;
  const int h = std::atoi(t.substr(colon - 2, 2).c_str()), m = std::atoi(t.substr(colon + 1).c_str());
  const double hours = h + m / 60.0;
  return hours < 12 ? hours + 24 : hours;
}

bool BotPlayer::PanelOpen(const char* name) const {
  const SceneObject* o = game_.engine().scene().Find(name);
  const PanelAnimation* a = o ? o->GetComponent<PanelAnimation>() : nullptr;
  return a && a->isOpen();
}

Vec3 BotPlayer::Place(const char* name) const {
  const SceneObject* o = game_.engine().scene().Find(name);
  return o ? o->transform().position() : Vec3(0);
}

// A holdable item of that name lying in the world (not in the bag, not a template).
ItemPickUp* BotPlayer::LyingItem(const std::string& name) const {
  std::vector<ItemPickUp*> all;
  game_.engine().scene().FindComponents(all);
  const Player* p = Player::player;
  ItemPickUp* best = nullptr;
  float bestDistance = 1e9f;
  for (ItemPickUp* item : all) {
    if (!item->itemPUSO || item->itemPUSO->nameItem != name) continue;
    if (p && p->holdPos && Under(item->object(), *p->holdPos)) continue;
    const float d = glm::length(item->transform().position() - Feet());
    if (d < bestDistance) best = item, bestDistance = d;
  }
  return best;
}

// An item of that name in one of the bag's slots (its icon on the bag bar).
bool BotPlayer::InBag(const std::string& name) const {
  const Player* p = Player::player;
  if (!p || !p->holdPos) return false;
  std::vector<ItemPickUp*> all;
  game_.engine().scene().FindComponents(all, true);
  return std::any_of(all.begin(), all.end(), [&](const ItemPickUp* item) {
    return item->itemPUSO && item->itemPUSO->nameItem == name && Under(item->object(), *p->holdPos);
  });
}

bool BotPlayer::Holding(const std::string& name) const {
  const Player* p = Player::player;
  const ItemPickUp* held = p ? p->holdItem.get() : nullptr;
  return held && held->itemPUSO && held->itemPUSO->nameItem == name;
}

// The raised tool's display: its number and its "Normal" or "Tidak Normal".
std::optional<Reading> BotPlayer::ReadHeldDisplay() {
  const Player* p = Player::player;
  auto* tool = p ? dynamic_cast<ItemMeasure*>(p->holdItem.get()) : nullptr;
  if (!tool || !tool->textDetail) return std::nullopt;
  const std::string& word = tool->textDetail->text;
  if (word != "Normal" && word != "Tidak Normal") return std::nullopt;
  // The number is the display's other text ("Display/Reading").
  const SceneObject* reading = tool->object().FindChild(ItemMeasure::kReadingPath);
  const Text* text = reading ? reading->GetComponent<Text>() : nullptr;
  if (!text) return std::nullopt;
  const auto number = NumberIn(text->text);
  if (!number) return std::nullopt;
  return Reading{*number, word == "Normal"};
}

std::optional<std::pair<int, int>> BotPlayer::BottleWater() const {
  const Player* p = Player::player;
  const ItemPickUp* item = Holding(kWater) ? p->holdItem.get() : LyingItem(kWater);
  const auto* bottle = dynamic_cast<const ItemWater*>(item);
  return bottle && bottle->textCapacity ? FillOf(bottle->textCapacity->text) : std::nullopt;
}

// The label over the well.
std::optional<std::pair<int, int>> BotPlayer::WellWater() const {
  const SceneObject* label = game_.engine().scene().Find("TextSisaAir");
  const SceneObject* o = label ? label->FindChild("Text") : nullptr;
  const Text* text = o ? o->GetComponent<Text>() : nullptr;
  return text ? FillOf(text->text) : std::nullopt;
}

void BotPlayer::WatchNotices() {
  const CoreManager* core = CoreManager::Instance;
  if (!core || !core->complainText) return;
  const std::string& now = core->complainText->text;
  if (now.empty() || now == lastNotice_) return;
  lastNotice_ = now;
  notices_.push_back(now);
}

// A night event's notice not yet acted on: it comes before the visitor, who waits.
bool BotPlayer::EventPending() const {
  return std::any_of(notices_.begin(), notices_.end(), [](const std::string& n) {
    return n.find(kRitualNotice) != std::string::npos || n.find(kPigNotice) != std::string::npos;
  });
}

int BotPlayer::StonesOwned() const {
  std::vector<ItemPickUp*> all;
  game_.engine().scene().FindComponents(all, true);
  const Player* p = Player::player;
  return static_cast<int>(std::count_if(all.begin(), all.end(), [&](const ItemPickUp* item) {
    if (!item->itemPUSO || item->itemPUSO->nameItem != kStone) return false;
    // Lying in the world, or in the bag; not the shop's or the spawner's templates.
    return item->object().activeInHierarchy() || (p && p->holdPos && Under(item->object(), *p->holdPos));
  }));
}

bool BotPlayer::Owns(const std::string& name) const {
  return std::find(owned_.begin(), owned_.end(), name) != owned_.end();
}

bool BotPlayer::Stall(const std::string& what) {
  failure_ = what;
  Log::Warning("Bot: {} (frame {})", what, game_.frames());
  return false;
}


// ---------------------------------------------------------------- the night

bool BotPlayer::PlayNight(NightSeen& seen) {
  failure_.clear();
  toBed_ = false;
  if (!StartOfNight(seen)) return false;
  Shop(seen);
  // An event that comes meanwhile is seen to first (an empty hand for its errand).
  const auto between = [&] {
    if (!EventPending()) return;
    SelectSlot(3);
    HandleEvents(seen);
  };
  hasThermometer_ = options_.strategy == Strategy::Tools && PickUp(kThermometer, 1);
  between();
  hasPulse_ = options_.strategy == Strategy::Tools && PickUp(kPulse, 2);
  SelectSlot(3);
  ThrowAwayHeld();  // the third hand stays free for talking
  between();
  // What the night's events need is laid on the floor behind the counter, a step away.
  for (const char* name : {kWater, kStone}) {
    KeepAtHand(name);
    between();
  }
  while (Clock() < 24 + options_.bedHour && !GameManager::Instance->nightEnded()) {
    HandleEvents(seen);
    if (options_.randomChoices) Wander();
    if (!GoToCounter()) {
      Frame(30);
      continue;
    }
    if (AwaitVisitor()) Visit(seen);
    else if (Player::player && Player::player->holdItem) {
      SelectSlot(3);
      ThrowAwayHeld();  // a full hand cannot talk
    }
  }
  if (!Sleep(seen)) return false;
  return ReadReport(seen);
}

// Waits for the day's screen to pass and the night's clock to run.
bool BotPlayer::StartOfNight(NightSeen& seen) {
  for (int i = 0; i < Frames(15); ++i) {
    const GameManager* gm = GameManager::Instance;
    if (gm && Player::player && gm->HasGame() && !gm->nightEnded() && !PanelOpen("PanelDayTransition") &&
        Clock() >= 20 && Clock() < 20.2) {
      const CanvasManager* canvas = gm->canvasManager.get();
      seen.day = canvas && canvas->textDay ? DigitsOf(canvas->textDay->text) : 0;
      seen.moneyAtStart = Money();
      // The owned things lie on the table by the bedroom: a look tells what they are.
      Frame(Frames(0.5));
      owned_.clear();
      return true;
    }
    Frame(1);
  }
  return Stall("the night did not start");
}

// Buys what is still missing, as far as the money shown goes.
void BotPlayer::Shop(NightSeen& seen) {
  // What lies on the table is owned; it was laid out as the night started.
  Frame(Frames(2.5));
  for (const char* name : {kThermometer, kPulse, kStone, kWater})
    if (LyingItem(name) || InBag(name)) owned_.push_back(name);
  std::vector<std::string> want;
  if (options_.strategy == Strategy::Tools) {
    if (!Owns(kThermometer)) want.push_back(kThermometer);
    if (!Owns(kPulse)) want.push_back(kPulse);
  }
  // From the third night a ritual may come: stones to break it (a hit takes one; three in
  // stock for a night of them); from the sixth a pig demon: holy water.
  if (seen.day >= 3)
    for (int n = StonesOwned(); n < 3; ++n) want.push_back(kStone);
  if (seen.day >= 6 && !Owns(kWater)) want.push_back(kWater);
  // The well's label says when it could no longer fill an empty bottle.
  const auto well = WellWater();
  if (seen.day >= 6 && well && well->first < 5 && well->first < well->second) want.push_back(kWellRefill);
  if (want.empty()) return;
  const Vec3 shop = Place("Toko");
  if (!WalkTo({shop.x, 0, shop.z - 1.1f}, 0.3f) && !WalkTo({shop.x, 0, shop.z - 1.1f}, 0.5f)) {
    Stall("could not reach the shop");
    return;
  }
  TurnTo(shop + Vec3(0, 0.4f, 0));
  Frame(2);
  if (Crosshair() != "Toko") TurnTo(shop + Vec3(0, 0.6f, 0.2f));
  Tap("Interact");
  Frame(Frames(0.4));
  if (!PanelOpen("PanelShop")) {
    Stall("the shop did not open");
    return;
  }
  Click("ButtonKategori0");
  for (const std::string& name : want) {
    // The price on the item's card, against the money shown.
    const SceneObject* card = game_.engine().scene().Find("Kartu" + WithoutSpaces(name));
    if (!card && (name == kStone || name == kWellRefill)) {
      Click("ButtonKategori1");
      card = game_.engine().scene().Find("Kartu" + WithoutSpaces(name));
    } else if (card == nullptr) {
      Click("ButtonKategori0");
      card = game_.engine().scene().Find("Kartu" + WithoutSpaces(name));
    }
    const SceneObject* priceObject = card ? card->FindChild("TextHarga") : nullptr;
    const Text* price = priceObject ? priceObject->GetComponent<Text>() : nullptr;
    if (!price || DigitsOf(price->text) > Money()) continue;
    const int before = Money();
    Click("ButtonBeli" + WithoutSpaces(name));
    Frame(Frames(0.2));
    if (Money() < before) {
      seen.bought.push_back(name);
      if (name != kWellRefill) owned_.push_back(name);
    }
  }
  Click("ButtonTutupToko");
  Frame(Frames(0.4));
}

// Picks up the item lying nearest by name into bag slot `slot`.
bool BotPlayer::PickUp(const std::string& name, int slot) {
  SelectSlot(slot);
  if (Holding(name)) return true;
  for (int attempt = 0; attempt < 4; ++attempt) {
    ItemPickUp* item = LyingItem(name);
    if (!item) return false;
    const Vec3 at = item->transform().position();
    Navigation* nav = Navigation::Find();
    const auto stand = nav ? nav->SamplePosition({at.x, 0, at.z}, 2.0f) : std::nullopt;
    Vec3 spot = stand ? *stand : Vec3(at.x, 0, at.z);
    const Vec2 away(spot.x - at.x, spot.z - at.z);
    if (glm::length(away) < 0.7f) {
      // Stand back from it along the way the player comes, so it is in reach and in view.
      const Vec2 dir = glm::length(Vec2(Feet().x - at.x, Feet().z - at.z)) > 0.01f
                           ? glm::normalize(Vec2(Feet().x - at.x, Feet().z - at.z))
                           : Vec2(0, 1);
      const auto back = nav ? nav->SamplePosition({at.x + dir.x * 1.0f, 0, at.z + dir.y * 1.0f}, 1.0f) : std::nullopt;
      if (back) spot = *back;
    }
    WalkTo(spot, 0.25f, 25);
    ItemPickUp* again = LyingItem(name);
    if (!again) return Holding(name);
    const Vec3 look = again->transform().position();
    for (const Vec3 offset : {Vec3(0), Vec3(0, 0.03f, 0), Vec3(0.04f, 0.02f, 0), Vec3(-0.04f, 0.02f, 0)}) {
      TurnTo(look + offset);
      Frame(2);
      if (Crosshair() == name) break;
    }
    if (Crosshair() != name) continue;
    Tap("Interact");
    Frame(2);
    if (Holding(name)) return true;
  }
  return Stall("could not pick up " + name);
}

void BotPlayer::GoOutside() {
  if (!Inside(Feet())) return;
  const bool was = routing_;
  routing_ = true;
  for (const Vec3& p : BackWay()) WalkTo(p, 0.4f, 20);
  routing_ = was;
}

void BotPlayer::GoInside() {
  if (Inside(Feet()) || Feet().x > 0.5f) return;
  const bool was = routing_;
  routing_ = true;
  const auto& way = BackWay();
  for (auto it = way.rbegin(); it != way.rend(); ++it) WalkTo(*it, 0.4f, 20);
  routing_ = was;
}

bool BotPlayer::GoToCounter() {
  GoInside();
  const Vec3 counter = HouseBuilder::kBehindCounter;
  if (glm::length(Vec2(Feet().x - counter.x, Feet().z - counter.z)) > 0.35f && !WalkTo(counter, 0.3f, 30))
    return Stall("could not reach the counter");
  TurnTo(Place("PositionWaiting") + Vec3(0, 1.2f, 0));
  return true;
}

// Waits, facing the waiting spot with an empty hand, until a visitor stands there ready.
bool BotPlayer::AwaitVisitor() {
  const std::size_t seenNotices = notices_.size();
  for (int i = 0; i < Frames(30); ++i) {
    if (Clock() >= 24 + options_.bedHour || GameManager::Instance->nightEnded()) return false;
    if (InteractShown() && !Crosshair().empty()) return true;
    for (std::size_t k = seenNotices; k < notices_.size(); ++k)
      if (notices_[k].find(kRitualNotice) != std::string::npos || notices_[k].find(kPigNotice) != std::string::npos)
        return false;
    Frame(1);
  }
  return false;
}

// Raises the tool of bag slot `slot` at the visitor until its display shows a reading.
std::optional<Reading> BotPlayer::Measure(int slot) {
  SelectSlot(slot);
  TurnTo(Place("PositionWaiting") + Vec3(0, 1.2f, 0));
  Tap("Interact");
  std::optional<Reading> got;
  for (int i = 0; i < Frames(3) && !got; ++i) {
    Frame(1);
    got = ReadHeldDisplay();
  }
  Tap("Interact");  // lowered
  Frame(Frames(0.6));
  return got;
}

void BotPlayer::AskQuestions(Clues& clues) {
  Subtitle* subtitle = nullptr;
  std::vector<Subtitle*> all;
  game_.engine().scene().FindComponents(all, true);
  if (!all.empty()) subtitle = all.front();
  UiService* ui = game_.engine().GetService<UiService>();
  int asked = 0;
  for (int q = 0; q < 8 && !EventPending(); ++q) {
    if (!Click("ButtonTanya")) break;
    Frame(Frames(0.3));
    // The question buttons shown for this visitor, in the panel's order.
    std::vector<std::string> shown;
    for (int k = 0; k < 10; ++k) {
      const std::string name = "ButtonQuestion" + std::to_string(k);
      if (ui && ui->LocateByName(name)) shown.push_back(name);
    }
    if (asked >= static_cast<int>(shown.size())) {
      Click("ButtonKembali");
      Frame(Frames(0.3));
      break;
    }
    if (options_.randomChoices && asked > 0 && choices_() % 3 == 0) {
      Click("ButtonKembali");
      Frame(Frames(0.3));
      break;
    }
    Click(shown[static_cast<std::size_t>(asked++)]);
    std::string words;
    for (int i = 0; i < Frames(1.5) && words.empty(); ++i) {
      Frame(1);
      if (subtitle && subtitle->showing()) words = WordsOf(subtitle->shownText());
    }
    if (!words.empty()) clues.answers.push_back(words);
    Frame(Frames(0.8));  // heard it out, or enough of it
  }
}

// Gives the verdict through the dialog and reads the notice that says whether it was right.
bool BotPlayer::Judge(NpcAction verdict, NightSeen& seen, bool bothTools) {
  static const char* const kButtons[] = {"ButtonUsir", "ButtonRuqyah", "ButtonKuburan"};
  const int before = Money();
  const std::size_t from = notices_.size();
  Click("ButtonPutuskan");
  Frame(Frames(0.3));
  Click(kButtons[static_cast<int>(verdict)]);
  std::optional<bool> right;
  // A notice on screen keeps the next one waiting (up to its five seconds).
  for (int i = 0; i < Frames(6) && !right; ++i) {
    Frame(1);
    for (std::size_t k = from; k < notices_.size() && !right; ++k) {
      if (notices_[k].starts_with("Kamu Benar!")) right = true;
      if (notices_[k].starts_with("Kamu Salah!")) right = false;
    }
    // The money shown says it at once, where the notice may wait behind another one.
    if (!right && Money() != before) right = Money() > before;
  }
  if (!right) return Stall("no verdict notice");
  (*right ? seen.right : seen.wrong)++;
  if (bothTools) {
    seen.judgedWithBothTools++;
    seen.rightWithBothTools += *right ? 1 : 0;
  }
  Frame(Frames(0.5));
  return true;
}

void BotPlayer::Visit(NightSeen& seen) {
  Clues clues;
  const bool random = options_.randomChoices && choices_() % 5 == 0;
  if (options_.strategy == Strategy::Tools && !random) {
    if (hasThermometer_) clues.temperature = Measure(1);
    if (hasPulse_ && !EventPending()) clues.pulse = Measure(2);
    SelectSlot(3);
  }
  if (EventPending()) return;
  TurnTo(Place("PositionWaiting") + Vec3(0, 1.2f, 0));
  Frame(2);
  if (!InteractShown()) return;
  Tap("Interact");
  Frame(Frames(0.35));
  if (!PanelOpen("PanelDialog")) {
    Stall("the dialog did not open");
    return;
  }
  if (options_.strategy != Strategy::Blind) AskQuestions(clues);
  if (EventPending()) {
    Click("ButtonTutup");
    Frame(Frames(0.4));
    return;
  }
  NpcAction verdict = VerdictFor(Suspect(clues, options_.strategy));
  std::string heard;
  for (const std::string& a : clues.answers) heard += " | " + a;
  Log::Info("Bot: {} answers{}", clues.answers.size(), heard);
  if (random) verdict = static_cast<NpcAction>(choices_() % 3);
  Judge(verdict, seen, clues.temperature.has_value() && clues.pulse.has_value());
}

// ---------------------------------------------------------------- idle moves (the soak)

// Now and then what a restless player does between visitors: pauses, watches the
// gift visitor's ad, looks into the shop, or walks somewhere in the house and back.
void BotPlayer::Wander() {
  switch (choices_() % 12) {
    case 0:
      Tap("Pause");
      Frame(Frames(0.2 + static_cast<double>(choices_() % 60) / 60.0));
      if (!Click("ButtonLanjutkan")) Tap("Pause");
      Frame(Frames(0.4));
      break;
    case 1: WatchGiftAd(); break;
    case 2: {
      const Vec3 shop = Place("Toko");
      WalkTo({shop.x, 0, shop.z - 1.1f}, 0.3f, 20);
      TurnTo(shop + Vec3(0, 0.4f, 0));
      Tap("Interact");
      Frame(Frames(0.3 + static_cast<double>(choices_() % 90) / 60.0));
      Click("ButtonTutupToko");
      Frame(Frames(0.4));
      break;
    }
    case 3: {
      Navigation* nav = Navigation::Find();
      const Vec3 to(static_cast<float>(choices_() % 700) / 100.0f - 2.0f, 0,
                    -static_cast<float>(choices_() % 1100) / 100.0f - 1.5f);
      const auto spot = nav ? nav->SamplePosition(to, 2.0f) : std::nullopt;
      if (spot && Inside(*spot)) WalkTo(*spot, 0.4f, 15);
      break;
    }
    default: break;
  }
}

void BotPlayer::WatchGiftAd() {
  const Vec3 gift = Place("Pemberi Hadiah");
  if (gift == Vec3(0)) return;
  WalkTo({gift.x - 1.2f, 0, gift.z}, 0.3f, 25);
  TurnTo(gift + Vec3(0, 1.2f, 0));
  Frame(2);
  if (Crosshair() != "Pemberi Hadiah") return;
  Tap("Interact");
  Frame(Frames(0.4));
  if (!PanelOpen("PanelHadiah")) return;
  if (choices_() % 4 == 0) {
    Click("ButtonTutupIklan");
    Frame(Frames(0.4));
    return;
  }
  Click("ButtonTontonIklan");
  // The ad plays full screen; its close button comes once it has run.
  Scene& ads = game_.engine().persistentScene();
  for (int i = 0; i < Frames(3) && !ads.Find("IklanPenuh"); ++i) Frame(1);
  // Watched to its end (it pays), or now and then closed early (it does not).
  Frame(choices_() % 4 == 0 ? Frames(1) : Frames(5.5));
  for (int i = 0; i < Frames(15) && ads.Find("IklanPenuh"); i += 30) {
    Click("ButtonTutupIklanPenuh");
    Frame(30);
  }
  Frame(Frames(0.5));
  if (PanelOpen("PanelHadiah")) Click("ButtonTutupIklan");
  Frame(Frames(0.4));
}

// ---------------------------------------------------------------- events

void BotPlayer::HandleEvents(NightSeen& seen) {
  bool ritual = false, pig = false;
  for (const std::string& n : notices_) {
    ritual = ritual || n.find(kRitualNotice) != std::string::npos;
    pig = pig || n.find(kPigNotice) != std::string::npos;
  }
  seen.notices.insert(seen.notices.end(), notices_.begin(), notices_.end());
  notices_.clear();
  // Late in the night bed comes first: an errand to the graveyard takes half a game hour.
  if (Clock() >= 24 + options_.bedHour - 0.5) ritual = pig = false;
  if (pig) DouseCandle();
  if (ritual) BreakRitual();
}

// What is drawn of a night event: its scene object while it shows, or a part of it.
std::optional<Vec3> BotPlayer::Drawn(const char* event, const char* part) const {
  const SceneObject* root = game_.engine().scene().Find(event);
  const SceneObject* o = root && part ? root->FindChild(part) : root;
  if (!o || !o->activeInHierarchy()) return std::nullopt;
  return o->transform().position();
}

bool BotPlayer::PigTooClose() const {
  const auto pig = Drawn(kPigEvent, "Babi");
  Navigation* nav = Navigation::Find();
  return pig && nav && BotRoutes::PigReach(*nav, *pig, Feet(), 6) < 6;
}

bool BotPlayer::NoticeSince(std::size_t from, const char* text) const {
  for (std::size_t k = from; k < notices_.size(); ++k)
    if (notices_[k].find(text) != std::string::npos) return true;
  return false;
}

void BotPlayer::BreakRitual() {
  if (!Drawn(kRitualEvent) || !LyingItem(kStone)) return;
  if (!PickUp(kStone, 3)) return;
  StackAnother(kStone);  // in case the first one misses
  const std::size_t from = notices_.size();
  for (int throws = 0; throws < 5 && Holding(kStone) && !GameManager::Instance->nightEnded(); ++throws) {
    const auto at = Drawn(kRitualEvent);
    if (!at) break;
    // A throw from a few steps off, reached without squeezing past the ritual, which
    // can stand in a lane between two graves; another place after a miss.
    const std::vector<Vec3> places = PlacesRound(*at, 2.3f, [&](const Vec3&, const std::vector<Vec3>& way) {
      return Clearance(way, *at) > 1.1f;
    });
    const Vec3 stand = places.empty() ? Vec3(at->x + 2.3f, 0, at->z - 0.35f)
                                      : places[static_cast<std::size_t>(throws) % std::min<std::size_t>(places.size(), 3)];
    WalkTo(stand, 0.4f, 30);
    if (!Drawn(kRitualEvent)) break;
    TurnTo(*at + Vec3(0, 0.3f, 0));
    Tap("Throw");
    Frame(Frames(1.5));
    if (NoticeSince(from, "Ritual Berhasil Digagalkan")) break;
  }
  PutAtHand();  // what is left, for the next one
}

// Another of the held kind lying within reach goes onto the stack in the hand.
void BotPlayer::StackAnother(const char* name) {
  const ItemPickUp* other = LyingItem(name);
  if (!Holding(name) || !other || glm::length(other->transform().position() - Feet()) > 2.5f) return;
  TurnTo(other->transform().position());
  Frame(2);
  if (Crosshair() == name) Tap("Interact");
}

// Lays what is held on the floor behind the counter, where the next errand picks it up at once.
void BotPlayer::PutAtHand() {
  if (!Player::player || !Player::player->holdItem) return;
  GoInside();
  WalkTo(kAtHand, 0.35f, 20);
  for (int i = 0; i < 6 && Player::player->holdItem; ++i) {
    TurnTo(kAtHand + Vec3(0, 0.1f, -0.9f));
    Tap("Throw");
    Frame(Frames(0.3));
  }
}

void BotPlayer::KeepAtHand(const char* name) {
  const ItemPickUp* item = LyingItem(name);
  if (!item || Flat(item->transform().position(), kAtHand) < 2.5f || !PickUp(name, 3)) return;
  StackAnother(name);
  PutAtHand();
}

// Pushes the stick so that the feet go along `direction` on the ground, whatever the view.
void BotPlayer::Push(const Vec3& direction, float amount) {
  Input* input = game_.engine().GetService<Input>();
  const Player* p = Player::player;
  if (!input || !p || !p->orientation) return;
  Vec3 f = p->orientation->transform().forward(), r = p->orientation->transform().right();
  f.y = r.y = 0;
  Vec2 stick(glm::dot(direction, glm::normalize(r)), glm::dot(direction, glm::normalize(f)));
  if (glm::length(stick) > 1e-4f) stick = glm::normalize(stick) * amount;
  input->GetAction("Move").SetDirectValue(stick);
}

// Places on the floor round `centre` at `radius` whose way from here `keep` takes
// (given the direction out from the centre and the way), the shortest way first.
std::vector<Vec3> BotPlayer::PlacesRound(const Vec3& centre, float radius,
                                         const std::function<bool(const Vec3&, const std::vector<Vec3>&)>& keep) const {
  Navigation* nav = Navigation::Find();
  if (!nav) return {};
  std::vector<std::pair<float, Vec3>> places;
  for (int k = 0; k < 12; ++k) {
    const float a = static_cast<float>(k) * 6.2831853f / 12;
    const Vec3 d(std::sin(a), 0, std::cos(a));
    const Vec3 want = centre + d * radius;
    const auto at = nav->SamplePosition({want.x, 0, want.z}, 0.4f);
    if (!at || Flat(*at, want) > 0.35f) continue;
    const std::vector<Vec3> way = BotRoutes::Way(*nav, Feet(), *at);
    if (keep(d, way)) places.emplace_back(BotRoutes::Length(Feet(), way), *at);
  }
  std::sort(places.begin(), places.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<Vec3> out;
  for (const auto& p : places) out.push_back(p.second);
  return out;
}

// How near the way from here comes to `p`, on the ground.
float BotPlayer::Clearance(const std::vector<Vec3>& way, const Vec3& p) const {
  float nearest = Flat(Feet(), p);
  Vec3 at = Feet();
  for (const Vec3& c : way) {
    const Vec2 ab(c.x - at.x, c.z - at.z), ap(p.x - at.x, p.z - at.z);
    const float len2 = glm::dot(ab, ab);
    const float t = len2 > 1e-6f ? std::clamp(glm::dot(ap, ab) / len2, 0.0f, 1.0f) : 0.0f;
    nearest = std::min(nearest, glm::length(ap - ab * t));
    at = c;
  }
  return nearest;
}

// A place to spray the candle from: near enough for the bottle's reach, on the floor,
// not over the grave and its headstone, the shortest way from here.
std::optional<Vec3> BotPlayer::SprayPlace(const Vec3& candle, int skip) const {
  // The mound lies east of its candle.
  const std::vector<Vec3> places =
      PlacesRound(candle, 1.6f, [](const Vec3& d, const std::vector<Vec3>&) { return d.x <= 0.3f; });
  if (places.empty()) return std::nullopt;
  return places[static_cast<std::size_t>(skip) % places.size()];
}

// Aims the bottle at the candle and squeezes once; true when the notice says the pig is gone.
bool BotPlayer::Spray(const Vec3& candle, std::size_t from) {
  const Vec3 aim = candle + Vec3(0, 0.18f, 0);
  Move(0);
  TurnTo(aim, 25);
  Tap("Interact");
  // The spray leaves as the trigger is fully squeezed: the aim is held till then.
  for (int i = 0; i < Frames(0.6); ++i) {
    TurnTo(aim, 1);
    Frame(1);
    if (NoticeSince(from, "berhasil mengusir babi")) return true;
  }
  return NoticeSince(from, "berhasil mengusir babi");
}

// The pig walks at the player from its grave, and takes money when it stands beside
// them; the candle by that grave, put out with holy water, sends it away. The bot
// fetches the bottle, keeps well clear of the pig (round it in the open, never past
// it in a lane), and sprays the candle from beside it.
void BotPlayer::DouseCandle() {
  Navigation* nav = Navigation::Find();
  if (!nav || !Drawn(kPigEvent) || (!LyingItem(kWater) && !InBag(kWater))) return;
  const std::size_t from = notices_.size();
  Log::Info("Bot: after the pig's candle");
  Vec3 last(0), pigWas = Drawn(kPigEvent, "Babi").value_or(Vec3(0));
  int sprays = 0;
  bool pigStands = false;
  std::optional<Vec3> via;  // the way round a pig that stands in it
  for (int i = 0; i < Frames(120) && !GameManager::Instance->nightEnded(); i += 3) {
    const auto pig = Drawn(kPigEvent, "Babi"), candle = Drawn(kPigEvent, "Lilin");
    if (!pig || !candle) break;  // gone: sent away, or it took the money
    // A pig that stands (held up on its way) is only something to keep clear of.
    if (i % Frames(1) < 3) {
      pigStands = Flat(*pig, pigWas) < 0.5f;
      pigWas = *pig;
    }
    const float gain = pigStands ? 0 : BotRoutes::kGain;
    const Vec3 feet = Feet();
    const float near = BotRoutes::PigReach(*nav, *pig, feet, 8);
    if (!Holding(kWater) && near > 6.5f) {
      wary_ = true;
      PickUp(kWater, 3);
      wary_ = false;
      if (!Holding(kWater) && !PigTooClose()) break;  // no bottle to be had
      continue;
    }
    const std::optional<Vec3> place = SprayPlace(*candle, sprays / 2);
    if (!place) break;
    const ItemPickUp* water = Holding(kWater) ? nullptr : LyingItem(kWater);
    const Vec3 goal = water ? water->transform().position() : *place;
    if (!water && Flat(feet, *place) < 0.4f && near > 4.5f) {
      ++sprays;
      if (Spray(*candle, from)) break;
      continue;
    }
    std::vector<Vec3> way = BotRoutes::Way(*nav, feet, goal);
    std::optional<Vec3> direction;
    const float shortfall = BotRoutes::Shortfall(*nav, feet, way, *pig, gain);
    if (gain == 0 && shortfall > 0) {
      // Standing in the way: round it by a place clear of it, or away from it.
      if (!via || Flat(feet, *via) < 0.5f || i % Frames(0.5) < 3) via = BotRoutes::Detour(*nav, feet, *pig, goal);
      if (via) way = BotRoutes::Way(*nav, feet, *via);
      else direction = BotRoutes::Dodge(*nav, feet, *pig, goal, last, gain);
    } else if (near < 4.5f) {
      direction = BotRoutes::Dodge(*nav, feet, *pig, goal, last, gain);
    } else if (shortfall > 0) {
      // Not safe past it yet: out to the open yard, where it can be run round.
      way = BotRoutes::Way(*nav, feet, BotRoutes::kLure);
      if (Flat(feet, BotRoutes::kLure) < 1.0f) way.clear();
    }
    if (!direction) {
      for (const Vec3& c : way)
        if (Flat(c, feet) > 0.3f) {
          direction = Vec3(c.x - feet.x, 0, c.z - feet.z);
          break;
        }
    }
    if (direction && glm::length(*direction) > 1e-4f) {
      last = glm::normalize(*direction);
      Push(last, !water && Flat(feet, goal) < 1.2f ? 0.5f : 1.0f);
    } else {
      Move(0);
    }
    Frame(3);
  }
  Move(0);
  Frame(1);
  Log::Info("Bot: the pig errand ends{}", NoticeSince(from, "berhasil mengusir babi") ? ", the pig sent away" : "");
  if (!Drawn(kPigEvent)) RefillBottle();
  PutAtHand();
}

// A bottle that is not full goes into the well, as a player fills it: thrown into
// the well's mouth from beside the rim, and taken off the rim again once its display
// shows it full. A well that holds less than the bottle lacks fills nothing: the
// shop refills the well next evening.
void BotPlayer::RefillBottle() {
  const auto bottle = BottleWater(), well = WellWater();
  if (!bottle || bottle->first >= bottle->second) return;
  if (well && well->first < bottle->second - bottle->first) return;
  const Vec3 mouth = HouseBuilder::kWell + Vec3(0, 0.9f, 0);
  const Vec3 stand{HouseBuilder::kWell.x, 0, HouseBuilder::kWell.z + 1.9f};
  for (int attempt = 0; attempt < 3; ++attempt) {
    if (!Holding(kWater) && !PickUp(kWater, 3)) return;
    if (!WalkTo(stand, 0.3f, 40)) return;
    TurnTo(mouth);
    Tap("Throw");
    Frame(Frames(1.5));
    const auto now = BottleWater();
    Log::Info("Bot: the bottle into the well: {}", now ? fmt::format("{}/{}", now->first, now->second) : "unseen");
    if (now && now->first >= now->second) break;
  }
  PickUp(kWater, 3);
}

// Empties the hand: whatever is held is thrown on the floor ahead (it is back on the table next night).
void BotPlayer::ThrowAwayHeld() {
  for (int i = 0; i < 6 && Player::player && Player::player->holdItem; ++i) {
    TurnTo(Eye() + Vec3(0, -0.5f, 0) + Player::player->orientation->transform().forward());
    Tap("Throw");
    Frame(Frames(0.3));
  }
}

// ---------------------------------------------------------------- the night's end

bool BotPlayer::Sleep(NightSeen& seen) {
  const GameManager* gm = GameManager::Instance;
  if (!gm->nightEnded()) {
    toBed_ = true;
    SelectSlot(3);
    GoInside();
    const Vec3 bed = Place("Kasur");
    // Beside the bed, on the side the night starts from.
    WalkTo({bed.x - 1.15f, 0, bed.z - 0.3f}, 0.3f, 40);
    TurnTo(bed + Vec3(0, 0.25f, 0));
    for (int i = 0; i < 3 && !PanelOpen("PanelSleep") && !gm->nightEnded(); ++i) {
      Tap("Interact");
      Frame(Frames(0.4));
      if (!PanelOpen("PanelSleep")) TurnTo(bed + Vec3(0.2f * static_cast<float>(i), 0.3f, 0.3f));
    }
    if (PanelOpen("PanelSleep")) {
      Click("ButtonTidur");
      seen.slept = true;
    }
    toBed_ = false;
  }
  // To bed late, or not at all: the faint at 05:00 ends the night instead.
  for (int i = 0; i < Frames(120) && !PanelOpen("PanelResult"); ++i) Frame(1);
  if (!seen.slept) seen.fainted = true;
  HandleEvents(seen);
  // The night's events and how each ended, as the notices told them.
  const auto told = [&](const char* text) {
    return static_cast<int>(std::count_if(seen.notices.begin(), seen.notices.end(),
                                          [&](const std::string& n) { return n.find(text) != std::string::npos; }));
  };
  seen.pigs = told(kPigNotice);
  seen.pigsSentAway = told("berhasil mengusir babi");
  seen.events = told(kRitualNotice) + seen.pigs;
  seen.eventsStopped = told("Ritual Berhasil Digagalkan") + seen.pigsSentAway;
  return PanelOpen("PanelResult") ? true : Stall("no night report");
}

bool BotPlayer::ReadReport(NightSeen& seen) {
  const GameManager* gm = GameManager::Instance;
  const PanelResult* report = gm->canvasManager->panelResult->GetComponent<PanelResult>();
  auto lines = [&] {
    std::vector<std::string> out;
    for (const Ref<Text>* t : {&report->textCostRent, &report->textCostExpense, &report->textCostFee,
                               &report->textIncomeVisitor, &report->textIncomeBonus, &report->textTotalMoney})
      out.push_back(*t ? (*t)->text : std::string());
    return out;
  };
  // The lines count up one after another; they are read once the last one has stopped.
  for (int i = 0; i < Frames(20) && !report->counted(); ++i) Frame(1);
  Frame(Frames(0.5));
  seen.reportLines = lines();
  seen.moneyAtReport = Money();
  const int day = seen.day;
  Click("ButtonLanjut");
  for (int i = 0; i < Frames(10); ++i) {
    Frame(1);
    const CanvasManager* canvas = GameManager::Instance->canvasManager.get();
    if (canvas->textDay && DigitsOf(canvas->textDay->text) == day + 1 && !GameManager::Instance->nightEnded())
      return true;
  }
  return Stall("the next day did not start");
}

}  // namespace jm::bot
