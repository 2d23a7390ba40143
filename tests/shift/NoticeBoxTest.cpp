// The notice boxes of the built "Gameplay" scene, laid out at a desktop and a
// phone size: every letter of a notice is drawn, inside its box, on screen,
// over any open panel, and the box covers none of the money, day and time labels.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/SceneObject.h"
#include "platform/ui/LayoutRect.h"
#include "platform/ui/Text.h"
#include "shift/CoreManager.h"
#include "shift/ShowNotif.h"
#include "shift/TimeManager.h"
#include "ui/CanvasManager.h"
#include "support/GameplayFixture.h"

using namespace jm;
using namespace jm::platform;

namespace {

bool Inside(const UiRect& inner, const UiRect& outer) {
  const float e = 0.01f;
  return inner.x >= outer.x - e && inner.y >= outer.y - e && inner.x + inner.width <= outer.x + outer.width + e &&
         inner.y + inner.height <= outer.y + outer.height + e;
}

bool Overlap(const UiRect& a, const UiRect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// Letters the text shows once its markup is read: every one should be placed.
int VisibleLetters(const Text& text) {
  int n = 0;
  for (const TextRun& run : text.runs())
    for (unsigned char ch : run.text) n += ch != ' ' && ch != '\n' && (ch & 0xC0) != 0x80;
  return n;
}

}  // namespace

class NoticeBoxTest : public test::GameplayFixture {
 protected:
  NoticeBoxTest() : GameplayFixture("notice-box") {}

  void Start(Vec2 screen) {
    NewEngine(5);
    ASSERT_TRUE(LoadGameplay());
    ui->SetScreenSize(screen);
    Frames(2);
  }
  const UiNode* Node(const SceneObject& o) {
    const int i = ui->layout().NodeOf(&o);
    return i < 0 ? nullptr : &ui->layout().nodes()[i];
  }
  // Glyph corners the draw list puts inside the rectangle (canvas units).
  int GlyphCornersIn(const UiRect& r, float scale) {
    const UiDrawList& list = ui->BuildDrawList();
    int n = 0;
    for (const UiVertex& v : list.vertices)
      n += v.mode == static_cast<float>(UiVertexMode::Glyph) &&
           UiRect{r.x * scale, r.y * scale, r.width * scale, r.height * scale}.Contains(v.position);
    return n;
  }

  // The box has grown in: its text is laid out inside it, wholly drawn, and the
  // box is on screen clear of the labels along the top.
  void ExpectShownInside(SceneObject& box, const std::string& what) {
    SCOPED_TRACE(what);
    Seconds(0.6);
    ui->Layout();
    const Text& text = *box.GetComponentInChildren<Text>();
    const UiNode* b = Node(box);
    const UiNode* t = Node(text.object());
    ASSERT_TRUE(b && t);
    const UiCanvasInfo& canvas = ui->layout().canvases()[b->canvas];
    EXPECT_TRUE(Inside(b->visual, canvas.rect)) << "the box is on screen";
    ASSERT_GT(t->visual.width, 0) << "a text of no width is not drawn";
    EXPECT_TRUE(Inside(t->visual, b->visual));
    const TextLayout& layout = text.LayoutIn({t->layout.width, t->layout.height});
    EXPECT_EQ(static_cast<int>(layout.glyphs().size()), VisibleLetters(text));
    ASSERT_EQ(layout.lines().size(), 1u);
    for (const PlacedGlyph& g : layout.glyphs()) {
      EXPECT_GE(g.pen.x, 0);
      EXPECT_LE(g.pen.x + g.advance, t->layout.width + 0.01f);
    }
    const TextLine& line = layout.lines()[0];
    EXPECT_GE(line.top, 0);
    EXPECT_LE(line.top + line.height, t->layout.height + 0.01f);
    EXPECT_GE(GlyphCornersIn(b->visual, canvas.scale), 4 * VisibleLetters(text)) << "the letters are drawn";
    const CanvasManager& hud = *gm().canvasManager;
    for (const Text* label : {hud.textMoneyPlayer.get(), hud.textDay.get(), hud.textTimer.get()}) {
      ASSERT_NE(label, nullptr);
      const UiNode* n = Node(label->object());
      ASSERT_NE(n, nullptr) << label->object().name() << " is shown";
      EXPECT_FALSE(Overlap(n->visual, b->visual)) << "the box covers " << label->object().name();
    }
  }
};

TEST_F(NoticeBoxTest, BothNoticeBoxesShowTheirWholeTextInsideTheBoxAtDesktopAndPhoneSizes) {
  // The game's notices: the clock's own (the 03:00 one first), the longest
  // verdict and the longest event notice.
  const std::vector<std::string> notices{
      TimeManager::kWarning1,
      TimeManager::kWarning3,
      TimeManager::kFaint,
      "Kamu Salah!, Dia Wanita Mencurigakan -Rp12.500",
      "<color=red>Ada Ritual Pesugihan Di Kuburan, Ayo Lempari Batu!!!</color>",
      "You Need A Key!",
  };
  for (const Vec2 screen : {Vec2(1280, 720), Vec2(2340, 1080)}) {
    SCOPED_TRACE(testing::Message() << screen.x << "x" << screen.y);
    Start(screen);
    ASSERT_TRUE(CoreManager::Instance && ShowNotif::instance);
    // The 03:00 warning as the night clock gives it.
    gm().timeManager->HandleInternalTimeEvents(3.0f);
    ASSERT_TRUE(log.Contains(std::string("Notice: ") + TimeManager::kWarning1));
    ExpectShownInside(CoreManager::Instance->rectTransform->object(), "clock at 03:00");
    for (const std::string& notice : notices) {
      CoreManager::Instance->ShowPopUp(notice, 5);
      ExpectShownInside(CoreManager::Instance->rectTransform->object(), "main notice: " + notice);
      ShowNotif::instance->ShowNotikasi(notice, 1);
      ExpectShownInside(ShowNotif::instance->object(), "house notice: " + notice);
    }
    // Over an open panel, both boxes are drawn on top of it.
    gm().canvasManager->SetPanelSleep(true);
    Seconds(0.5);
    ui->Layout();
    const UiNode* panel = Node(*gm().canvasManager->panelSleep);
    ASSERT_NE(panel, nullptr) << "the sleep panel is open";
    for (SceneObject* box : {&CoreManager::Instance->rectTransform->object(), &ShowNotif::instance->object()}) {
      const UiNode* b = Node(*box);
      ASSERT_NE(b, nullptr);
      EXPECT_GT(b->canvas, panel->canvas) << box->name() << " is drawn over the panel";
    }
    engine.reset();
  }
}
