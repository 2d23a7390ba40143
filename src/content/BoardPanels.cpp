/*
 * Builds the anomaly and warning boards and connects them to the canvas manager. BuildBoardPanels
 * registers the icons first, then for each board makes a shell, adds the board component, lays out
 * its content and stores the root in the manager. The anomaly board takes its signs, legend and
 * hint from one loaded data file, while the warning board spawns its rows from the event records.
 * Both get a hidden row template and a list object that holds the rows.
 */
#include "content/BoardPanels.h"

#include <functional>
#include <string>

#include "content/BoardArt.h"
#include "content/DataAsset.h"
#include "content/PanelShell.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/BoxLayout.h"
#include "platform/ui/GridLayout.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutRect.h"
#include "platform/ui/Text.h"
#include "ui/CanvasManager.h"
#include "ui/ItemViewAnomaly.h"
#include "ui/ItemViewWarning.h"
#include "ui/PanelAnomaly.h"
#include "ui/PanelWarning.h"

namespace jm {

using namespace jm::platform;

namespace {

const Color kRow{0.2f, 0.2f, 0.24f, 1};
const Color kMuted{0.78f, 0.8f, 0.84f, 1};

// Board sizes in canvas units: the panel canvas is at least 978 units tall.
constexpr Vec2 kAnomalyBox{1820, 960};
constexpr Vec2 kAnomalyCell{584, 86};
constexpr Vec2 kWarningBox{1560, 860};

// Makes a child object with a text on it and returns the text, so callers can set the wording,
// colour and pivot afterwards.
Text& Label(Scene& scene, SceneObject& parent, const char* name, Vec2 anchor, Vec2 offset, Vec2 size, float fontSize,
            TextAlign align = TextAlign::Center) {
  SceneObject& o = scene.CreateObject(name, &parent);
  LayoutRect::Place(o, anchor, offset, size);
  auto& t = o.AddComponent<Text>();
  t.fontSize = fontSize;
  t.align = align;
  return t;
}

// The image takes no pointer rays and gets no sprite here; the caller or the row's view sets one
// later.
Image& Icon(Scene& scene, SceneObject& parent, const char* name, Vec2 anchor, Vec2 offset, float size) {
  SceneObject& o = scene.CreateObject(name, &parent);
  LayoutRect::Place(o, anchor, offset, {size, size});
  auto& i = o.AddComponent<Image>();
  i.raycastTarget = false;
  return i;
}

// A closed panel on the standard shell with its close button at the box's top right.
SceneObject& Shell(Scene& scene, const char* name, const char* closeName, Vec2 size, std::function<void()> close) {
  // The returned reference is the shell's root. The content goes into its "Fit/Content" child,
  // which BuildBoardPanels looks up by path.
  PanelShell shell = BuildPanelShell(scene, {name, size});
  AddCloseButton(scene, shell, closeName, "Tutup", std::move(close));
  return *shell.root;
}

// Compares the name with ToString of each type, so the data must spell it exactly the same way. On
// failure the returned Normal is only a filler: callers must check `ok` before using it.
NpcType TypeNamed(const std::string& name, bool& ok) {
  for (int i = 0; i < kNpcTypeCount; ++i)
    if (ToString(static_cast<NpcType>(i)) == name) {
      ok = true;
      return static_cast<NpcType>(i);
    }
  ok = false;
  return NpcType::Normal;
}

// The row template: sign icon, name over its reading, and the type's icon over its word.
ItemViewAnomaly& AnomalyRow(Scene& scene, SceneObject& parent) {
  SceneObject& row = scene.CreateObject("RowAnomaly", &parent);
  LayoutRect::Place(row, {0, 0}, {0, 0}, kAnomalyCell);
  auto& bg = row.AddComponent<Image>();
  bg.color = kRow;
  bg.cornerRadius = 10;
  bg.raycastTarget = false;
  auto& view = row.AddComponent<ItemViewAnomaly>();
  view.imageAnomaly = Icon(scene, row, "ImageAnomaly", {0, 0.5f}, {10, 0}, 72);
  auto& name = Label(scene, row, "TextNameAnomaly", {0, 0.5f}, {94, 0}, {364, 86}, 26, TextAlign::Left);
  // With the pivot at the left middle, the offset 94 is the text's left edge, and its width of 364
  // takes it to 458 of the cell's 584.
  name.object().GetComponent<LayoutRect>()->pivot = {0, 0.5f};
  view.textNameAnomaly = name;
  view.imageType = Icon(scene, row, "ImageType", {1, 0.5f}, {-34, -12}, 54);
  auto& word = Label(scene, row, "TextType", {1, 0.5f}, {-4, 29}, {114, 24}, 18);
  word.color = kMuted;
  word.wrap = false;
  view.textType = word;
  // Only a template, so it stays hidden. It hangs under the box beside the list, not inside it,
  // and so takes no place in the grid.
  row.SetActive(false);
  return view;
}

// The legend: each type's icon, word and the verdict that is right for it.
void Legend(Scene& scene, SceneObject& box, const DataAsset& data) {
  SceneObject& strip = scene.CreateObject("Legend", &box);
  // The offsets below the title form a stack measured from the box's top: the legend covers 156 to
  // 246, the hint 250 to 290, and the list starts at 298. A taller legend has to push the other
  // two down.
  auto& r = LayoutRect::Place(strip, {0.5f, 0}, {0, 156}, {kAnomalyBox.x - 60, 90});
  r.pivot = {0.5f, 0};
  strip.AddComponent<Image>().color = Color(0.07f, 0.07f, 0.09f, 1);
  auto& layout = strip.AddComponent<BoxLayout>();
  layout.axis = LayoutAxis::Horizontal;
  layout.stretchAcross = true;
  for (const DataAsset& t : data.Sections("types")) {
    // A key that is missing or of the wrong type is logged by Read and leaves its string empty;
    // the cell is still built.
    std::string word, verdict, icon;
    t.Read("word", word);
    t.Read("verdict", verdict);
    t.Read("icon", icon);
    SceneObject& cell = scene.CreateObject("LegendType", &strip);
    // The strip is 1760 wide, so four cells of 440 fill it exactly. The divisor is fixed and does
    // not follow the number of types in the data.
    LayoutRect::Place(cell, {0, 0}, {0, 0}, {(kAnomalyBox.x - 60) / 4, 90});
    Icon(scene, cell, "Icon", {0, 0.5f}, {16, 0}, 70).sprite = BoardArt::SpriteName(icon);
    auto& text = Label(scene, cell, "Text", {0, 0.5f}, {100, 0}, {330, 86}, 28, TextAlign::Left);
    text.object().GetComponent<LayoutRect>()->pivot = {0, 0.5f};
    // The word stands in bold on the first line, and the verdict follows on the second after an
    // arrow, in amber.
    text.text = "<b>" + word + "</b>\n<color=#FFD27A>\u2192 " + verdict + "</color>";
  }
}

void BuildAnomalyBoard(Scene& scene, SceneObject& box, PanelAnomaly& board, const DataAsset& data) {
  Label(scene, box, "Title", {0, 0}, {40, 40}, {1300, 90}, 56, TextAlign::Left).bold = true;
  // The lookup result is used without a check, so this name must stay the same as the one given to
  // Label just above.
  box.FindChild("Title")->GetComponent<Text>()->text = "Papan Anomali";
  Legend(scene, box, data);
  std::string hint;
  data.Read("hint", hint);
  auto& hintText = Label(scene, box, "Hint", {0.5f, 0}, {0, 250}, {kAnomalyBox.x - 80, 40}, 25);
  hintText.object().GetComponent<LayoutRect>()->pivot = {0.5f, 0};
  hintText.text = hint;
  hintText.color = kMuted;
  SceneObject& list = scene.CreateObject("ListAnomaly", &box);
  // The height is 960 - 306 = 654. Seven rows of 86 with six gaps of 6 need 638, so 21 signs fit
  // in three columns; an eighth row would need 730.
  auto& lr = LayoutRect::Place(list, {0.5f, 0}, {0, 298}, {kAnomalyBox.x - 40, kAnomalyBox.y - 306});
  lr.pivot = {0.5f, 0};
  auto& grid = list.AddComponent<GridLayout>();
  grid.cellSize = kAnomalyCell;
  grid.spacing = {14, 6};
  grid.columns = 3;
  board.transformParent = list;
  // The board keeps both the list and the template, from which its rows are made.
  board.prefabAnomaly = AnomalyRow(scene, box);
}

ItemViewWarning& WarningRow(Scene& scene, SceneObject& parent) {
  SceneObject& row = scene.CreateObject("RowWarning", &parent);
  // The row is as wide as the list, 1480. The list is 860 - 234 = 626 tall, and two rows of 300
  // with the gap of 24 take 624 of it.
  LayoutRect::Place(row, {0, 0}, {0, 0}, {kWarningBox.x - 80, 300});
  auto& bg = row.AddComponent<Image>();
  bg.color = kRow;
  bg.cornerRadius = 12;
  bg.raycastTarget = false;
  auto& view = row.AddComponent<ItemViewWarning>();
  // Sets the pivot to the top left so that offsets measure to the text's own corner: the title
  // covers 24 to 84 and the description 92 to 282 within the row's 300.
  auto place = [](Text& t, Vec2 pivot) { t.object().GetComponent<LayoutRect>()->pivot = pivot; };
  auto& title = Label(scene, row, "TextTitle", {0, 0}, {36, 24}, {900, 60}, 44, TextAlign::Left);
  title.bold = true;
  title.color = Color(1, 0.82f, 0.48f, 1);
  place(title, {0, 0});
  view.textTitle = title;
  auto& desc = Label(scene, row, "TextDescription", {0, 0}, {36, 92}, {930, 190}, 31, TextAlign::TopLeft);
  place(desc, {0, 0});
  view.textDescription = desc;
  SceneObject& money = scene.CreateObject("Reward", &row);
  // Pinned by its right edge, the card runs from 1480 - 24 - 470 = 986 to 1456. The description
  // ends at 36 + 930 = 966, which leaves 20 between them.
  auto& mr = LayoutRect::Place(money, {1, 0.5f}, {-24, 0}, {470, 252});
  mr.pivot = {1, 0.5f};
  auto& plate = money.AddComponent<Image>();
  plate.color = Color(0.86f, 0.84f, 0.78f, 1);  // a pale card: the dark green and red read on it
  plate.cornerRadius = 10;
  plate.raycastTarget = false;
  auto& reward = Label(scene, money, "TextReward", {0.5f, 0.5f}, {0, 0}, {430, 220}, 32, TextAlign::Left);
  reward.color = Color(0.1f, 0.1f, 0.1f, 1);
  view.textReward = reward;
  row.SetActive(false);
  return view;
}

void BuildWarningBoard(Scene& scene, SceneObject& box, PanelWarning& board) {
  Label(scene, box, "Title", {0, 0}, {40, 40}, {1200, 90}, 56, TextAlign::Left).bold = true;
  box.FindChild("Title")->GetComponent<Text>()->text = "Papan Peringatan";
  auto& sub = Label(scene, box, "Hint", {0.5f, 0}, {0, 170}, {kWarningBox.x - 80, 50}, 28);
  sub.text = "Mulai malam ketiga, salah satu kejadian ini bisa datang. Hentikan sebelum terlambat.";
  sub.color = kMuted;
  SceneObject& list = scene.CreateObject("ListWarning", &box);
  // The list runs from 214 to 840, leaving 20 free at the bottom of the box.
  auto& lr = LayoutRect::Place(list, {0.5f, 0}, {0, 214}, {kWarningBox.x - 80, kWarningBox.y - 234});
  lr.pivot = {0.5f, 0};
  auto& stack = list.AddComponent<BoxLayout>();
  stack.spacing = 24;
  board.container = list;
  board.prefabItemWarning = WarningRow(scene, box);
}

}  // namespace

// Turns the data into what the board shows. Sprites and words are stored by type number, while the
// signs keep the order of the file. Signs are only appended, so the board's list should be empty
// on entry.
void ReadAnomalyBoard(PanelAnomaly& board, const DataAsset& data) {
  // One slot per visitor type, so the index i below is in range. A type that the data leaves out
  // keeps empty strings, and if one is listed twice the later entry wins.
  board.typeAnomalySprite.assign(kNpcTypeCount, "");
  board.typeAnomalyWord.assign(kNpcTypeCount, "");
  for (const DataAsset& t : data.Sections("types")) {
    std::string name, word, icon;
    t.Read("type", name);
    t.Read("word", word);
    t.Read("icon", icon);
    bool ok = false;
    const auto i = static_cast<std::size_t>(TypeNamed(name, ok));
    if (!ok) {
      Log::Error("Data file '{}': type '{}' is no visitor type; its legend entry is left out", data.fileName(), name);
      continue;
    }
    board.typeAnomalySprite[i] = BoardArt::SpriteName(icon);
    board.typeAnomalyWord[i] = word;
  }
  for (const DataAsset& a : data.Sections("anomalies")) {
    std::string name, detail, type, icon;
    a.Read("name", name);
    a.Read("detail", detail);
    a.Read("type", type);
    a.Read("icon", icon);
    bool ok = false;
    const NpcType t = TypeNamed(type, ok);
    if (!ok) {
      Log::Error("Data file '{}': sign '{}' points to '{}', no visitor type; the row is left out", data.fileName(),
                 name, type);
      continue;
    }
    // The sign's name is bold, with its detail on a second line, smaller and grey. The icon's kind
    // becomes a sprite name here, so the data holds bare kinds such as "fever".
    board.listDataAnomaly.push_back({"<b>" + name + "</b>\n<size=82%><color=#C8CCD6>" + detail + "</color></size>",
                                     t, BoardArt::SpriteName(icon)});
  }
}

BoardPanels BuildBoardPanels(Scene& scene, CanvasManager& canvas, const std::vector<EventData>& events) {
  BoardArt::RegisterSprites();
  BoardPanels out;
  // The close handlers keep this Ref and test it when clicked, so a button that outlives the
  // canvas manager does nothing.
  Ref<CanvasManager> c(canvas);
  out.anomalyRoot = &Shell(scene, "PanelAnomaly", "ButtonTutupAnomali", kAnomalyBox, [c] {
    if (c) c->SetPanelAnomaly(false);
  });
  out.anomaly = &out.anomalyRoot->AddComponent<PanelAnomaly>();
  // Loaded once and used for both the signs and the legend. If the file cannot be read, the
  // sections come back empty and the panel is still built, without signs or legend entries.
  const DataAsset data = DataAsset::Load("anomalies.json");
  ReadAnomalyBoard(*out.anomaly, data);
  BuildAnomalyBoard(scene, *out.anomalyRoot->FindChild("Fit/Content"), *out.anomaly, data);
  canvas.panelAnomaly = *out.anomalyRoot;

  out.warningRoot = &Shell(scene, "PanelWarning", "ButtonTutupPeringatan", kWarningBox, [c] {
    if (c) c->SetPanelWarning(false);
  });
  out.warning = &out.warningRoot->AddComponent<PanelWarning>();
  BuildWarningBoard(scene, *out.warningRoot->FindChild("Fit/Content"), *out.warning);
  // Runs after BuildWarningBoard because that call sets the container and the row template.
  out.warning->SpawnItemWarning(events);
  canvas.panelWarning = *out.warningRoot;
  return out;
}

}  // namespace jm
