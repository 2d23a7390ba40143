/*
 * Draws and clears the record of one visit: name, voice pitch, pulse and temperature, chosen from
 * the type and gender the controller passes in. SetUpNpc fills the record when a visitor is
 * prepared, and ResetData empties it when the visitor is hidden. In between, the controller moves
 * npcState along and asks for the type's wording once the verdict is judged. All draws come from
 * the shared generator, so adding or reordering one shifts the values drawn after it.
 */
#include "npc/NpcData.h"

#include "platform/core/Random.h"

namespace jm {

namespace {
// The upper bound is exclusive, so RandomInt(60, 100) gives 60 to 99.
int RandomInt(int min, int max) { return platform::Random::Shared().Range(min, max); }
float RandomFloat(float min, float max) { return platform::Random::Shared().Range(min, max); }

const std::string& PickName(const std::vector<std::string>& names) {
  // Static because the function returns a reference, which must stay valid after the call.
  static const std::string kNone;
  if (names.empty()) return kNone;  // a template that cleared its list gets no name
  return names[static_cast<std::size_t>(RandomInt(0, static_cast<int>(names.size())))];
}
}  // namespace

NpcData::NpcData() : manName(DefaultManNames()), womanName(DefaultWomanNames()) {}

void NpcData::SetUpNpc(NpcType type, NpcGender gender) {
  npcGender = gender;
  npcType = type;
  npcName = PickName(IsMan(gender) ? manName : womanName);
  npcPitch = RandomFloat(minPicth, maxPicth);
  // Comes after npcType is set, since the ranges are chosen from it.
  DrawTraits();
}

// Suspicious visitors share the normal ranges: only questioning tells them apart.
// Possessed and ghost visitors toss a coin between a hot and a cold profile.
void NpcData::DrawTraits() {
  // The pulse ranges do not overlap: 60 to 99 for normal and suspicious, 40 to 59 or 100 to 119
  // for possessed, 0 or 120 to 199 for ghosts. Temperature alone can be ambiguous: 41 fits both a
  // hot possessed visitor and a hot ghost. Changing a bound changes what the player can conclude
  // from a reading.
  switch (npcType) {
    case NpcType::Normal:
    case NpcType::Suspicius:
      npcPulse = RandomInt(60, 100);
      npcTemperature = RandomFloat(35, 38);
      break;
    case NpcType::Possesed:
      // Gives 0 or 1, an even coin. One toss picks both ranges, so a fast pulse comes with a high
      // temperature.
      if (RandomInt(0, 2) == 1) {
        npcPulse = RandomInt(100, 120);
        npcTemperature = RandomFloat(38, 43);
      } else {
        npcPulse = RandomInt(40, 60);
        npcTemperature = RandomFloat(30, 35);
      }
      break;
    case NpcType::Ghost:
      if (RandomInt(0, 2) == 1) {
        npcPulse = RandomInt(120, 200);
        npcTemperature = RandomFloat(40, 60);
      } else {
        npcPulse = 0;
        npcTemperature = RandomFloat(0, 30);
      }
      break;
  }
}

// Name and type are lost here, so callers must use them first, as the controller does when it logs
// the name before hiding. Going back to Start also makes PlayerGuess refuse a verdict until the
// next arrival. Gender and pitch stay until the next SetUpNpc overwrites them.
void NpcData::ResetData() {
  npcName.clear();
  npcTemperature = 0;
  npcPulse = 0;
  npcType = NpcType::Normal;
  npcState = NpcState::Start;
}

std::string NpcData::GetNpcTypeString() const {
  std::string s;
  AppendNpcTypeString(s);
  return s;
}

// Appends without clearing, so NpcEnd can build its notice in one reused string: "Kamu Benar!, Dia
// " becomes "Kamu Benar!, Dia Wanita Hantu" for a female ghost.
void NpcData::AppendNpcTypeString(std::string& out) const {
  out += IsMan(npcGender) ? "Pria " : "Wanita ";
  switch (npcType) {
    case NpcType::Normal: out += "Normal"; break;
    case NpcType::Possesed: out += "Kesurupan"; break;
    case NpcType::Suspicius: out += "Mencurigakan"; break;
    case NpcType::Ghost: out += "Hantu"; break;
  }
}

const std::vector<std::string>& NpcData::DefaultManNames() {
  // Built on the first call and kept for the whole run, so the returned reference stays valid.
  static const std::vector<std::string> names{
      "Asep Londok",   "Budi Lawak",     "Ridwan Bakwan", "Didi Kerupuk", "Ujang Sambel",  "Tono Pecel",
      "Joko Blepotan", "Dadan Ngopi",    "Wahyu Jengkol", "Yogi Kolor",   "Edi Kemplang",  "Roni Betadin",
      "Indra Sembako", "Niko Wakwaw",    "Soni Terasi",   "Bambang Kentang", "Fajar Kucel", "Reno Jebret",
      "Aldi Gebetan",  "Tegar Kutil",    "Anton Cireng",  "Ilham Tersesat", "Vino Ngambek", "Jefri Kagok",
      "Reza Emper",    "Dika Bebek",     "Raka Oncom",    "Aldi Katrok",  "Kevin Lemper",  "Yoga Batako",
      "Rangga Ngebul", "Rizky Bengong",  "Bayu Tahu",     "Gilang Kere",  "Ardi Pentol",   "Fikri Ceplok",
      "Zaki Ngide",    "Dimas Semangka", "Tito Gaspol",   "Yuda Becek",   "Wahid Melar",   "Ikhsan Codet",
      "Nando Lembek",  "Danu Cendol",    "Aldi Lengket",  "Bagas Galon",  "Galih Tebokan", "Wawan Klotok",
      "Heri Gosong",   "Rizal Kutilang"};
  return names;
}

const std::vector<std::string>& NpcData::DefaultWomanNames() {
  static const std::vector<std::string> names{
      "Siti Cireng",   "Nia Kemplang",  "Rani Lemes",    "Tika Sambal",     "Dinda Oncom",    "Wulan Geprek",
      "Rara Centong",  "Putri Kecap",   "Lala Gincu",    "Intan Becek",     "Vina Seblak",    "Nisa Goyang",
      "Dela Galon",    "Yuni Ngenes",   "Ayu Nasi",      "Tari Kucel",      "Mega Lepek",     "Sari Kacang",
      "Bella Tersedak", "Lina Tengkleng", "Riska Kering", "Anisa Gosong",    "Fira Dodol",     "Nindy Kentang",
      "Desi Mercon",   "Mita Lumer",    "Eka Kolor",     "Citra Betadin",   "Lia Tahu",       "Melly Tersesat",
      "Indah Petir",   "Devi Kutil",    "Poppy Seret",   "Elly Bubur",      "Icha Rambutan",  "Novi Codet",
      "Dian Melepuh",  "Yani Sayur",    "Tami Keringetan", "Lesty Kompor",  "Fitri Gatal",    "Salsa Ngebul",
      "Cici Sambel",   "Aulia Lemas",   "Weni Tumis",    "Gina Pelor",      "Rika Kecot",     "Ajeng Batako",
      "Dara Klotok",   "Umi Tepung"};
  return names;
}

}  // namespace jm
