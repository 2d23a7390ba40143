/*
 * Builds the shop from the item records: the shell with a PanelShop on its root, a header, and a
 * grid of cards that each carry an ItemShop. Whether a card buys or refills is fixed here, by
 * looking for a template that uses its record. Texts and icons are created empty and handed to
 * PanelShop and ItemShop as references. Clicks go to those two classes, while closing goes through
 * the CanvasManager.
 */
#include "content/ShopPanel.h"

#include <algorithm>
#include <string>

#include "content/PanelShell.h"
#include "items/ItemPickUp.h"
#include "items/ItemPickUpSO.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/GridLayout.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutRect.h"
#include "platform/ui/Text.h"
#include "shop/ItemShop.h"
#include "shop/PanelShop.h"
#include "ui/CanvasManager.h"

namespace jm {

using namespace jm::platform;

namespace {

constexpr Vec2 kBox{1800, 800};
// Three cards and two gaps of 21 make 3 * 566 + 42 = 1740, within the grid's 1800 - 40 = 1760. Two
// rows and their gap take 584 of the box's 800, so six cards fit at once.
constexpr Vec2 kCard{566, 280};
const Color kCardColour{0.2f, 0.19f, 0.22f, 1};
const Color kMoney{0.45f, 0.9f, 0.5f, 1};
// The position is the category number handed to PanelShop::ChangeCategory, so the order matters.
const char* const kCategories[] = {"Alat", "Habis Pakai", "Lainnya"};

// Makes an item's name fit for object names: "A B" gives "KartuAB" and "ButtonBeliAB". Names that
// differ in spaces alone would come out the same.
std::string WithoutSpaces(std::string s) {
  std::erase(s, ' ');
  return s;
}

// Compares record addresses, not names, so a template counts when it refers to the very same
// record object. The list must hold no null pointer, as every entry tried is dereferenced.
bool HasTemplate(const ItemPickUpSO* so, const std::vector<ItemPickUp*>& templates) {
  return std::any_of(templates.begin(), templates.end(), [so](const ItemPickUp* t) { return t->itemPUSO.get() == so; });
}

Text& CardText(Scene& scene, SceneObject& card, const char* name, Vec2 offset, Vec2 size, float font) {
  Text& t = PanelText(scene, card, name, "", font, offset, size, {0, 0});
  t.align = TextAlign::Left;
  return t;
}

// Icon, name and price beside the buy button; the description below them.
ItemShop& Card(Scene& scene, SceneObject& cards, const std::shared_ptr<const ItemPickUpSO>& so, bool refill) {
  const std::string name = WithoutSpaces(so->nameItem);
  SceneObject& o = scene.CreateObject("Kartu" + name, &cards);
  // The size alone is set; the grid gives the card its place.
  o.AddComponent<LayoutRect>().size = kCard;
  auto& bg = o.AddComponent<Image>();
  bg.color = kCardColour;
  bg.cornerRadius = 20;
  auto& card = o.AddComponent<ItemShop>();
  card.itemSo = so;
  SceneObject& icon = scene.CreateObject("Icon", &o);
  LayoutRect::Place(icon, {0, 0}, {16, 16}, {100, 100});
  card.itemIconImage = icon.AddComponent<Image>();
  card.itemIconImage->raycastTarget = false;
  // Across the card: margin 16, icon 100, gap 12, text 286, gap 10, button 126, margin 16,
  // together 566. A wider text would run under the buy button.
  card.itemNameText = CardText(scene, o, "TextNama", {128, 16}, {286, 52}, 34);
  card.itemNameText->bold = true;
  card.itemNameText->wrap = false;
  card.itemPriceText = CardText(scene, o, "TextHarga", {128, 70}, {286, 46}, 36);
  card.itemPriceText->color = kMoney;
  card.itemTypeText = CardText(scene, o, "TextDeskripsi", {18, 134}, {530, 136}, 28);
  Button& buy = PanelButton(scene, o, "ButtonBeli" + name, "Beli", {-16, 16}, {kMinTouch, kMinTouch}, {1, 0});
  // The handler holds a Ref to the card and tests it, so a click after the card is gone does
  // nothing.
  Ref<ItemShop> c(card);
  if (refill) buy.onClick.Add([c] { if (c) c->ButtonRefill(); });
  else buy.onClick.Add([c] { if (c) c->ButtonBuy(); });
  return card;
}

// Adds the title, category tabs, money text and close button, and registers in the panel those it
// has to update.
void Header(Scene& scene, PanelShell& shell, PanelShop& panel, CanvasManager& canvas) {
  Text& title = PanelText(scene, *shell.content, "Title", "Toko", 60, {40, 24}, {220, kMinTouch}, {0, 0});
  title.bold = true;
  title.align = TextAlign::Left;
  Ref<PanelShop> p(panel);
  for (int i = 0; i < 3; ++i) {
    Button& tab = PanelButton(scene, *shell.content, "ButtonKategori" + std::to_string(i), kCategories[i],
                              {280 + 320.0f * static_cast<float>(i), 24}, {300, kMinTouch}, {0, 0});
    tab.onClick.Add([p, i] { if (p) p->ChangeCategory(i); });
    // Added in category order, so panel.tabs[i] is the tab that calls ChangeCategory(i).
    panel.tabs.emplace_back(tab.object().GetComponent<Image>());
  }
  panel.moneyText = PanelText(scene, *shell.content, "TextUang", "", 42, {-290, 24}, {300, kMinTouch}, {1, 0});
  panel.moneyText->color = kMoney;
  panel.moneyText->align = TextAlign::Right;
  Ref<CanvasManager> cm(canvas);
  AddCloseButton(scene, shell, "ButtonTutupToko", "Tutup", [cm] { if (cm) cm->SetPanelShop(false); });
}

}  // namespace

void BuildShopPanel(Scene& scene, CanvasManager& canvas, const std::vector<std::shared_ptr<const ItemPickUpSO>>& records,
                    const std::vector<ItemPickUp*>& templates) {
  PanelShell shell = BuildPanelShell(scene, {"PanelShop", kBox, true});
  auto& panel = shell.root->AddComponent<PanelShop>();
  Header(scene, shell, panel, canvas);
  SceneObject& cards = scene.CreateObject("Kartu", shell.content);
  LayoutRect::Place(cards, {0.5f, 0}, {0, 180}, {kBox.x - 40, 2 * kCard.y + 24});
  auto& grid = cards.AddComponent<GridLayout>();
  grid.cellSize = kCard;
  grid.spacing = {21, 24};
  grid.columns = 3;
  for (const auto& so : records) {
    // Null records are passed over, and a price of zero or less means the item is not for sale.
    if (!so || so->priceItem <= 0) continue;
    // A priced record with nothing to hold is the well's refill.
    Card(scene, cards, so, !HasTemplate(so.get(), templates));
  }
  // The list is rebuilt from the grid's children, so it holds the cards in the order they were
  // made, which is the order of the records.
  panel.listItemShop.clear();
  for (const auto& child : cards.children())
    if (ItemShop* card = child->GetComponent<ItemShop>()) panel.listItemShop.emplace_back(card);
  Text& empty = PanelText(scene, *shell.content, "TextKosong", "Belum ada barang di sini.", 44, {0, 400}, {900, 100},
                          {0.5f, 0});
  empty.color = {0.7f, 0.7f, 0.72f, 1};
  // Handed over as an object, not a text, so the panel can show or hide the whole note.
  panel.emptyNote = &empty.object();
  canvas.panelShop = shell.root;
}

}  // namespace jm
