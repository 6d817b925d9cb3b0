// A change of the highlight alone, drawn from the board kept without it: both pictures are what a
// whole drawing gives, pixel for pixel, whatever is highlighted next and whatever was before, in
// every way of drawing the components; a component's highlight moved to another component draws
// only the components; what was found of the tree and the holes is found again when they change;
// a kept board drawn in another colour scheme is not used.

#include <gtest/gtest.h>

#include <QTreeWidget>
#include <memory>

#include "ecad/altium/ad_test_support.h"
#include "platform/qt/image_surface.h"
#include "shell/settings.h"
#include "ui/view/board_drawing.h"
#include "ui/view/filled_tree.h"

namespace {

// A picture that counts what is drawn into it.
class CountingSurface : public ImageSurface {
 public:
  using ImageSurface::ImageSurface;
  void Line(double x1, double y1, double x2, double y2, int color, LineKind kind) override {
    ++lines;
    ImageSurface::Line(x1, y1, x2, y2, color, kind);
  }
  void Lines(const double* ends, int count, int color) override {
    lines += count;
    ImageSurface::Lines(ends, count, color);
  }
  void Circle(double x, double y, double r, int color) override {
    ++circles;
    ImageSurface::Circle(x, y, r, color);
  }
  void Circle(double x, double y, double r, int color, double start, double end) override {
    ++circles;
    ImageSurface::Circle(x, y, r, color, start, end);
  }
  void Print(const QString& text) override {
    ++prints;
    ImageSurface::Print(text);
  }
  int Drawn() const { return lines + circles + prints; }
  void Reset() { lines = circles = prints = 0; }
  int lines = 0, circles = 0, prints = 0;
};

struct Look {
  const char* name;
  const char* layout;
  const char* pattern;  // ViewPatternAs
  bool refDes;
  int selColor;
  int hiddenLayer;  // 0: none
};

class KeptBoardTest : public ::testing::Test {
 protected:
  void Load(const QString& path) {
    FreshLoadState();
    ReadFixture(path);
    filled = std::make_unique<FilledTree>();
  }
  void Use(const Look& look) {
    SettingsMirror& s = Settings();
    s.ElemVisible.fill(true);
    if (look.hiddenLayer) s.ElemVisible[look.hiddenLayer] = false;
    s.GraphicWindowLayout = QString::fromLatin1(look.layout);
    s.ViewPatternAs = QString::fromLatin1(look.pattern);
    s.PattAssy = s.ViewPatternAs == QStringLiteral("0");
    s.PattSilk = s.ViewPatternAs == QStringLiteral("1");
    s.PattOut = s.ViewPatternAs == QStringLiteral("2");
    s.ShowRefDes = look.refDes;
    s.GraphicalWindowSelColor = look.selColor;
    for (DrawingView* v : {&keptView, &wholeView}) {
      v->mZoom = 0.9f;
      v->options = BoardViewOptions::FromSettings();
      v->tree = &filled->lookup;
      v->selectedNodeKey.clear();
    }
    keptView.picPCB = {&keptTop, &keptBottom};
    keptView.kept = &kept;
    wholeView.picPCB = {&wholeTop, &wholeBottom};
    DrawPCB(keptView, Board());
  }
  // The root, every group, the middle sub-group of each and its last node, and the first and the
  // last component of each side.
  QStringList Keys() const {
    QStringList keys = filled->SampleKeys();
    for (const ComponentArray* side : {&Board().CompsTop, &Board().CompsBot})
      if (!side->empty()) keys << side->front()->TreeNodeKey << side->back()->TreeNodeKey;
    return keys;
  }
  // Highlights the node of the key the kept way and the whole way: the same pictures, and the
  // same left in the model (the identifiers the highlighted outlines take). `fromKept`: the
  // kept board must serve; else the view may draw it whole.
  void ExpectSame(const QString& key, bool fromKept = true) {
    keptView.selectedNodeKey = wholeView.selectedNodeKey = key;
    // The tree as a redraw looks into it, made for each as the main window makes it.
    ElementTreeLookup lookup(filled->Tree());
    keptView.tree = wholeView.tree = &lookup;
    int& counter = ObjectIds().ObjectIdCounter;
    const int before = counter;
    // From what the drawing before kept: the board is not drawn whole again.
    if (fromKept)
      EXPECT_TRUE(BoardPainter(keptView).DrawHighlight(Board())) << key.toStdString();
    else
      DrawHighlight(keptView, Board());
    const int keptIds = counter - before;
    DrawPCB(wholeView, Board());
    keptView.tree = wholeView.tree = &filled->lookup;
    EXPECT_EQ(keptIds, counter - before - keptIds) << key.toStdString();
    const QImage* kept[] = {&keptTop.Image(), &keptBottom.Image()};
    const QImage* whole[] = {&wholeTop.Image(), &wholeBottom.Image()};
    for (int p = 0; p < 2; ++p) {
      int differ = 0;
      for (int y = 0; y < kept[p]->height(); ++y) {
        const auto* a = reinterpret_cast<const QRgb*>(kept[p]->constScanLine(y));
        const auto* b = reinterpret_cast<const QRgb*>(whole[p]->constScanLine(y));
        for (int x = 0; x < kept[p]->width(); ++x) differ += a[x] != b[x];
      }
      EXPECT_EQ(differ, 0) << "pixels of picture " << p << ", highlighted: " << key.toStdString();
    }
  }

  std::unique_ptr<FilledTree> filled;
  CountingSurface keptTop{0, 450, 300}, keptBottom{1, 450, 300};
  ImageSurface wholeTop{0, 450, 300}, wholeBottom{1, 450, 300};
  KeptBoard kept;
  DrawingView keptView, wholeView;
};

TEST_F(KeptBoardTest, HighlightSetMovedAndClearedDrawsWhatAWholeDrawingDraws) {
  const Look looks[] = {
      {"outlines, designators", "1", "", true, 65535, 0},
      {"silkscreen, flipped, top conductors hidden", "4", "1", true, 65535, 5},
      {"outline patterns, items' own colours", "3", "2", false, -1, 0},
      {"assembly patterns, bottom components hidden", "2", "0", true, 65535, 16},
  };
  QStringList boards{AltiumFixture(QStringLiteral("generated_board.PcbDoc")),
                     QStringLiteral(VELMORA_EXAMPLES) + QStringLiteral("/demo_board.PcbDoc")};
  if (!RealDataDir().isEmpty()) boards << RealDataDir() + QStringLiteral("/PCB1.pcbdoc");
  for (const QString& board : boards)
    for (const Look& look : looks) {
      SCOPED_TRACE(look.name);
      Load(board);
      Use(look);
      const QStringList keys = Keys();
      ASSERT_GT(keys.size(), 20);
      for (const QString& key : keys) ExpectSame(key);
      ExpectSame(QString());
      // A whole drawing with a highlight in place keeps only what no highlight reached.
      keptView.selectedNodeKey = keys[keys.size() / 2];
      DrawPCB(keptView, Board());
      for (qsizetype i = keys.size() - 1; i >= 0; --i) ExpectSame(keys[i]);
      ExpectSame(QString());
    }
}

// The find box goes from component to component, turning the side in a view of one side.
TEST_F(KeptBoardTest, AHighlightMovedBetweenComponentsDrawsOnlyTheComponents) {
  Load(AltiumFixture(QStringLiteral("generated_board.PcbDoc")));
  Use({"outlines, designators", "1", "", true, 65535, 0});
  const ComponentArray& top = Board().CompsTop;
  const ComponentArray& bottom = Board().CompsBot;
  ASSERT_GE(top.size(), 2u);
  ASSERT_GE(bottom.size(), 1u);
  struct Case {
    const char* name;
    ComponentPtr to;
    const char* layout;
    CountingSurface* redrawn;  // the picture that gets its components again
    CountingSurface* kept;     // the picture put back as it was
  };
  const Case cases[] = {
      {"to another top component", top.back(), "1", &keptTop, &keptBottom},
      {"to a bottom one, the side turned", bottom.front(), "2", &keptBottom, &keptTop},
      {"back to the top", top.front(), "1", &keptTop, &keptBottom},
  };
  // Every via shows on both sides, as its hole and its pad.
  const int vias = static_cast<int>(Board().ViaHolesChecked.size());
  ASSERT_GT(vias, 10);
  keptView.selectedNodeKey = top.front()->TreeNodeKey;
  DrawHighlight(keptView, Board());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    keptTop.Reset();
    keptBottom.Reset();
    keptView.options.GraphicWindowLayout = wholeView.options.GraphicWindowLayout =
        QString::fromLatin1(c.layout);
    keptView.selectedNodeKey = c.to->TreeNodeKey;
    DrawHighlight(keptView, Board());
    // Their outlines, designators and the highlight's fill; none of the vias below them.
    EXPECT_EQ(c.kept->Drawn(), 0);
    const ComponentArray& side = c.redrawn == &keptTop ? top : bottom;
    EXPECT_EQ(c.redrawn->prints, static_cast<int>(side.size()));
    EXPECT_LT(c.redrawn->circles, vias);
    ExpectSame(c.to->TreeNodeKey);
  }
}

// A table of checked holes made again in place with other holes, and a node's text changed (a
// component type's height edited): the kept board is drawn whole after such a change (here with
// nothing highlighted), and what was found of the nodes for the holes and the components then
// is found anew.
TEST_F(KeptBoardTest, NodesAreFoundAgainAfterTheHolesOrTheTreeChange) {
  Load(QStringLiteral(VELMORA_EXAMPLES) + QStringLiteral("/demo_board.PcbDoc"));
  // The top via pads hidden: they would cover the holes' fills.
  Use({"outlines, designators, top via pads hidden", "1", "", true, 65535, 3});
  const auto redrawn = [this] {
    keptView.selectedNodeKey.clear();
    DrawPCB(keptView, Board());
  };
  // The holes of the last hole's net give way to copies of the first hole, in place.
  HoleTable& holes = Board().ViaHolesChecked;
  ASSERT_GT(holes.size(), 2u);
  const HoleTable original = holes;
  const auto netOf = [this](const HoleRow& row) {
    return filled->Tree().Node(row[HoleField::NodeKey])->parent();
  };
  const QTreeWidgetItem* net = netOf(holes.back());
  ASSERT_NE(net, netOf(holes.front()));
  for (HoleRow& row : holes)
    if (netOf(row) == net) row = original.front();
  redrawn();
  const ComponentPtr component = Board().CompsTop.front();
  ExpectSame(component->TreeNodeKey);
  std::copy(original.begin(), original.end(), holes.begin());
  redrawn();
  ExpectSame(original.back()[HoleField::NodeKey]);

  QTreeWidgetItem* type = filled->Tree().Node(component->TreeNodeKey)->parent();
  ASSERT_NE(type, nullptr);
  type->setText(0, type->text(0) + QStringLiteral(" edited"));
  redrawn();
  ExpectSame(ElementTree::NodeKey(type));
}

// The height colour scheme changed since the last drawing: the components of both sides show
// its colours once another is highlighted.
TEST_F(KeptBoardTest, AnotherColourSchemeIsNotTakenFromTheKeptBoard) {
  Load(AltiumFixture(QStringLiteral("generated_board.PcbDoc")));
  Use({"outlines, designators", "1", "", true, 65535, 0});
  int& scheme = Settings().ColorSchema;
  scheme = scheme == 3 ? 4 : 3;
  ExpectSame(Board().CompsTop.front()->TreeNodeKey, false);
}

}  // namespace
