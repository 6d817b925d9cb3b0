// The SolidWorks link's board and assembly drawings, checked on the stand-in's drawing: the
// document drawn, the sheet fitted to the row of views, the views' scale and final places.

#include <gtest/gtest.h>

#include "common/test_support.h"
#include "mcad/solidworks/sw_link.h"
#include "shell/app_state.h"
#include "shell/sinks.h"
#include "sw_fixture.h"

namespace {

class DrawingsSW : public cls_SW {
 public:
  using cls_SW::AsmDoc;
  using cls_SW::MainDoc;
};

class SwDrawingsTest : public SwStandInFixture {
 protected:
  void SetUp() override {
    SwStandInFixture::SetUp();
    app = cls->Start();
    EXPECT_TRUE(link.IsSWOpen());
    // The board 100 x 60 x 1.6 mm; the assembly a wider box.
    link.MainDoc = app->Open(BoxPart(app, "board.sldprt", 100, 60, 1.6));
    link.AsmDoc = app->Open(BoxPart(app, "asm.sldprt", 150, 80, 10));
  }
  // The drawings the run made (documents of type drawing), oldest first.
  QVector<SwDocument*> Drawings() const {
    QVector<SwDocument*> out;
    for (SwDocument* d : app->Documents())
      if (d->GetType() == SwDocType::Drawing) out << d;
    return out;
  }
  void Run(double scale, bool plate, bool cpcb, bool asse, const QString& pp = QString(),
           const QString& sb = QString()) {
    link.CreateDrawingViews(scale, plate, cpcb, asse, pp, sb, &label1, &label2);
  }
  static double Width(const SwDrawingView& v) { return v.modelWidth * v.scale; }

  SwApplication* app = nullptr;
  DrawingsSW link;
  RecordingStatusLabel label1, label2;
};

}  // namespace

TEST_F(SwDrawingsTest, TheFlagsChooseTheDocumentAndTheStatus) {
  struct Case {
    bool plate, cpcb, asse;
    const char* status;
    const char* model;  // empty: no drawing
  };
  const Case cases[] = {
      {true, false, false, "Создание видов чертежа печатной платы...", "board.sldprt"},
      {false, true, false, "", "board.sldprt"},
      {true, false, true, "Создание видов чертежа печатной платы...", "board.sldprt"},
      {false, false, true, "Создание видов сборочного чертежа...", "asm.sldprt"},
      {false, false, false, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(QString("%1%2%3").arg(c.plate).arg(c.cpcb).arg(c.asse).toStdString());
    const auto before = Drawings().size();
    label1.history.clear();
    Run(1, c.plate, c.cpcb, c.asse);
    EXPECT_EQ(label1.history.value(0), QString::fromUtf8(c.status));
    if (QString(c.model).isEmpty()) {
      EXPECT_EQ(Drawings().size(), before);
      continue;
    }
    ASSERT_EQ(Drawings().size(), before + 1);
    const SwSheet& s = Drawings().back()->sheets[0];
    ASSERT_EQ(s.views.size(), 3);
    EXPECT_EQ(s.views[0].model, Path(c.model));
    EXPECT_EQ(s.views[0].namedView, "*Спереди");
    EXPECT_EQ(s.views[1].baseView, s.views[0].name);
    EXPECT_EQ(s.views[2].baseView, s.views[1].name);
    EXPECT_EQ(label2.history, QStringList({"Создание чертежа...", "Создание главных видов..."}));
    label2.history.clear();
    EXPECT_EQ(Drawings().back()->toggles().value(196, true), false);
  }
  // No assembly: nothing drawn, said as a failed step, and the export stops there (before the
  // notes meant for the drawing).
  link.AsmDoc = nullptr;
  const auto before = Drawings().size();
  Run(1, false, false, true);
  EXPECT_EQ(Drawings().size(), before);
  EXPECT_EQ(ShownMessages(), QStringList{kNoAssemblyToDraw});
  EXPECT_TRUE(App().bStopProcess);
}

TEST_F(SwDrawingsTest, TheSheetIsTheSmallestThatHoldsTheRow) {
  struct Case {
    double Wr, Hm;
    bool chosen;
    double W, H;
  };
  const Case cases[] = {
      {0.2, 0.1, false, 0, 0},         {0.296, 0.296, false, 0, 0},
      {0.297, 0.1, true, 0.42, 0.297}, {0.42, 0.1, true, 0.594, 0.42},
      {0.5, 0.5, true, 0.594, 0.42},   {0.6, 0.2, true, 0.841, 0.594},
      {0.85, 0.2, true, 1.189, 0.841}, {1.5, 0.2, true, 1.189, 0.841},
      {0.1, 0.3, true, 0.297, 0.42},   {0.3, 0.42, true, 0.42, 0.594},
      {0.2, 0.7, true, 0.594, 0.841},  {0.3, 2, true, 0.841, 1.189},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(QString("%1 x %2").arg(c.Wr).arg(c.Hm).toStdString());
    double W = 0, H = 0;
    EXPECT_EQ(cls_SW::DrawingSheetSize(c.Wr, c.Hm, W, H), c.chosen);
    EXPECT_DOUBLE_EQ(W, c.W);
    EXPECT_DOUBLE_EQ(H, c.H);
  }
}

TEST_F(SwDrawingsTest, ViewsEndCentredWithTheirGapsOnTheSetUpSheet) {
  // 1 : 1: a row of 0.2416 m keeps the new sheet, still set up; 2 : 1 needs A2.
  struct Case {
    double scale, W, H;
  };
  for (const Case& c : {Case{1, 0.42, 0.297}, Case{2, 0.594, 0.42}}) {
    SCOPED_TRACE(c.scale);
    Run(c.scale, true, false, false);
    const SwSheet& s = Drawings().back()->sheets[0];
    EXPECT_DOUBLE_EQ(s.width, c.W);
    EXPECT_DOUBLE_EQ(s.height, c.H);
    EXPECT_TRUE(s.firstAngle);
    EXPECT_EQ(s.templateIn, 13);
    EXPECT_DOUBLE_EQ(s.scale, 1);
    ASSERT_EQ(s.views.size(), 3);
    EXPECT_DOUBLE_EQ(s.views[0].scale, c.scale);
    EXPECT_NEAR(Width(s.views[0]), 0.1 * c.scale, 1e-12);
    EXPECT_NEAR(s.views[1].at.x(), c.W / 2, 1e-12);
    for (const SwDrawingView& v : s.views) EXPECT_NEAR(v.at.y(), c.H / 2, 1e-12);
    for (int i = 0; i < 2; ++i) {
      const double gap = (s.views[i + 1].at.x() - Width(s.views[i + 1]) / 2) -
                         (s.views[i].at.x() + Width(s.views[i]) / 2);
      EXPECT_NEAR(gap, 0.01, 1e-12);
    }
    EXPECT_TRUE(Drawings().back()->view().zoomedToFit);
  }
}

TEST_F(SwDrawingsTest, ATemplateKeepsItsSheetAndScaleTwoOnAHalfScaleViewGivesOneToOne) {
  auto* t = static_cast<SwDocument*>(app->NewDrawing2(13, QString(), 12, 0.42, 0.297));
  t->sheets[0].scale = 0.5;
  ASSERT_EQ(t->SaveAs3(Path("half.drwdot"), 0, 0), 0);
  app->Close(t);
  link.MainDoc = app->Open(BoxPart(app, "wide.sldprt", 300, 60, 1.6));
  Run(2, true, false, false, Path("half.drwdot"));
  const SwSheet& s = Drawings().back()->sheets[0];
  EXPECT_DOUBLE_EQ(s.views[0].scale, 1);
  // The row (0.63 m) would ask for A1; the template's sheet stays as it is.
  EXPECT_DOUBLE_EQ(s.width, 0.42);
  EXPECT_DOUBLE_EQ(s.height, 0.297);
  EXPECT_FALSE(s.firstAngle);
  EXPECT_NEAR(s.views[1].at.x(), 0.21, 1e-12);
  EXPECT_TRUE(ShownMessages().isEmpty());
}

TEST_F(SwDrawingsTest, NoFrontPlaneNameFailsWithTheMessageAndAStopEndsBetweenViews) {
  auto* board = static_cast<SwDocument*>(link.MainDoc);
  board->StandardPlane(SwPlane::Standard::Front)->SetName("Основная");
  Run(1, true, false, false);
  ASSERT_EQ(ShownMessages().size(), 1);
  EXPECT_TRUE(ShownMessages()[0].startsWith("CreateDrawingViews:"))
      << ShownMessages()[0].toStdString();
  EXPECT_TRUE(Drawings().back()->sheets[0].views.isEmpty()) << "the drawing made stays";

  link.MainDoc = link.AsmDoc;
  App().bStopProcess = true;
  Run(1, true, false, false);
  EXPECT_EQ(Drawings().back()->sheets[0].views.size(), 1);
  EXPECT_EQ(ShownMessages().size(), 1);
}
