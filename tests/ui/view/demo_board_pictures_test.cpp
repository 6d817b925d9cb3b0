// The demo board drawn on the program's own pictures, top and bottom, plain and with the top
// conductors highlighted. The pictures are written to screenshots/ in the build folder.

#include <gtest/gtest.h>

#include <QDir>
#include <memory>

#include "ecad/altium/ad_test_support.h"
#include "library/model_library.h"
#include "platform/qt/image_surface.h"
#include "platform/recording_surface.h"
#include "ui/view/board_drawing.h"
#include "ui/view/board_view.h"
#include "ui/view/filled_tree.h"
#include "ui/view/picture_box.h"

namespace {

class DemoBoardPicturesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FreshLoadState();
    ReadFixture(QStringLiteral(VELMORA_EXAMPLES) + QStringLiteral("/demo_board.PcbDoc"));
    tree = std::make_unique<FilledTree>();
    // The pictures' look as the main window gives it them from the settings.
    const SettingsMirror& s = Settings();
    for (ImageSurface* pic : {&top, &bottom}) {
      pic->SetBackColor(s.GraphicalWindowBackColor);
      pic->SetForeColor(s.GraphicalWindowFontColor);
      pic->SetFont(FontChoice{s.GraphicalWindowFontName, s.GraphicalWindowFontSize,
                              s.GraphicalWindowFontBold, s.GraphicalWindowFontItalic});
    }
    view.picPCB = {&top, &bottom};
    view.mZoom = 0.9f;
    view.options = BoardViewOptions::FromSettings();
    view.tree = &tree->lookup;
    view.lvComps = &tree->lookup;
    QDir().mkpath(QStringLiteral(VELMORA_SCREENSHOTS));
  }
  void Save(ImageSurface& pic, const char* name) {
    const QString path = QStringLiteral(VELMORA_SCREENSHOTS "/") + QLatin1String(name);
    EXPECT_TRUE(pic.Image().save(path)) << path.toStdString();
  }
  // Pixels of one colour and the box around them.
  static int Pixels(const QImage& img, QColor c, QRect* box = nullptr) {
    int n = 0;
    QRect b;
    for (int y = 0; y < img.height(); ++y)
      for (int x = 0; x < img.width(); ++x)
        if (img.pixelColor(x, y) == c) ++n, b |= QRect(x, y, 1, 1);
    if (box) *box = b;
    return n;
  }

  std::unique_ptr<FilledTree> tree;
  ImageSurface top{0, 1200, 800}, bottom{1, 1200, 800};
  DrawingView view;
};

TEST_F(DemoBoardPicturesTest, BothSidesWithEveryLayerAndTheTopConductorsHighlighted) {
  const QColor red(255, 0, 0);  // top conductors and top polygons
  view.options.ElemVisible[5] = false;
  DrawPCB(view, Board());
  const int redWithoutConductors = Pixels(top.Image(), red);

  view.options.ElemVisible[5] = true;
  DrawPCB(view, Board());
  Save(top, "demo_board_top.png");
  Save(bottom, "demo_board_bottom.png");
  EXPECT_TRUE(Doubles().messages->shown.isEmpty());
  // The outline (green) fills 90 % of the limiting side and is mirrored left to right below.
  const QColor outline(0, 192, 0);
  QRect t, b;
  ASSERT_GT(Pixels(top.Image(), outline, &t), 100);
  ASSERT_GT(Pixels(bottom.Image(), outline, &b), 100);
  EXPECT_NEAR(std::max(t.width() / 1200.0, t.height() / 800.0), 0.9, 0.01);
  EXPECT_NEAR(b.left(), 1199 - t.right(), 1);
  EXPECT_NEAR(b.top(), t.top(), 1);
  const int conductors = Pixels(top.Image(), red) - redWithoutConductors;
  EXPECT_GT(conductors, 500);

  view.selectedNodeKey = QStringLiteral("WIRE_TOP");  // the top conductors' group
  DrawPCB(view, Board());
  Save(top, "demo_board_top_tracks_highlighted.png");
  Save(bottom, "demo_board_bottom_tracks_highlighted.png");
  // Every top conductor is now a filled strip in the highlight colour: none keeps its plain
  // colour, and the strips cover more than the centre lines did.
  EXPECT_LE(Pixels(top.Image(), red), redWithoutConductors);
  EXPECT_GT(Pixels(top.Image(), QColor(255, 255, 0)), conductors * 3);
}

// The main window's drawing service on its own picture controls: both sides drawn, the branch of
// the clicked node highlighted.
TEST(BoardViewServiceTest, DrawsThePicturesAndHighlightsTheClickedNodesBranch) {
  FreshLoadState();
  ReadFixture(QStringLiteral(VELMORA_EXAMPLES) + QStringLiteral("/demo_board.PcbDoc"));
  FilledTree filled;
  PictureBox top(0), bottom(1);
  top.resize(600, 400);
  bottom.resize(600, 400);
  MainView view;
  view.picPCB = {&top, &bottom};
  view.tree = &filled.Tree();
  view.mZoom = 0.9;
  const auto pixels = [](PictureBox& pic, QColor c) {
    const QImage& img = pic.Surface().Image();
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
      for (int x = 0; x < img.width(); ++x) n += img.pixelColor(x, y) == c;
    return n;
  };
  const QColor outline(0, 192, 0), highlight(255, 255, 0);
  BoardView().DrawPCB(view, 0, 0);
  EXPECT_GT(pixels(top, outline), 100);
  EXPECT_GT(pixels(bottom, outline), 100);
  const int plain = pixels(top, highlight);  // the designators' yellow

  view.mClickedNode = filled.Tree().Node(QStringLiteral("WIRE_TOP"));
  ASSERT_NE(view.mClickedNode, nullptr);
  BoardView().DrawPCB(view, 0, 0);
  EXPECT_GT(pixels(top, highlight), plain + 500);
}

// A library window with two recording previews.
class PreviewLibrary : public ModelLibrary {
 public:
  IDrawingSurface* picComp(int index) override { return index == 0 ? &top : &bottom; }
  QObject* Window() override { return &window; }
  RecordingSurface top{0, 3000, 3000}, bottom{1, 3000, 3000};
  QObject window;
};

TEST(BoardViewServiceTest, DrawsOneComponentIntoTheLibraryWindowsPreview) {
  FreshLoadState();
  ReadFixture(QStringLiteral(VELMORA_EXAMPLES) + QStringLiteral("/demo_board.PcbDoc"));
  MainView view;
  BoardView().DrawComp(view, Board().CompsBot, 0, false);  // no previews yet: nothing happens
  auto library = std::make_unique<PreviewLibrary>();
  PreviewLibrary* previews = library.get();
  InstallModelLibrary(std::move(library));
  BoardView().DrawComp(view, Board().CompsBot, 0, false);
  EXPECT_FALSE(previews->top.visible);
  EXPECT_TRUE(previews->bottom.visible);
  ASSERT_EQ(previews->bottom.OfKind(DrawOp::Print).size(), 1);
  EXPECT_EQ(previews->bottom.OfKind(DrawOp::Print)[0].text, Board().CompsBot[0]->RefDes);
  EXPECT_EQ(Doubles().events->releases, 1);  // the window's redraw was frozen and released
}

}  // namespace
