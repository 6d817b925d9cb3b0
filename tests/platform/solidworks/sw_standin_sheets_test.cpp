// The SolidWorks stand-in's sheets and the views worked on through the selection: projected
// views, sheets set up and added, selected objects' kinds, copy and paste, deletion.

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "common/sw_box_part.h"
#include "common/test_support.h"
#include "platform/solidworks/sw_standin.h"
#include "sw_standin_base.h"

namespace {

class SwStandInSheetsTest : public SwStandInBase {
 protected:
  void SetUp() override {
    SwStandInBase::SetUp();
    model = BoxPart("R.sldprt", 5, 3, 2);
  }
  QString BoxPart(const QString& name, double w, double h, double depth) {
    return SaveBoxPart(app, Path(name), w, h, depth);
  }

  QString model;
};

}  // namespace

TEST_F(SwStandInSheetsTest, ProjectedViewsTurnAboutTheVerticalFromTheSelectedView) {
  for (bool firstAngle : {false, true}) {
    SCOPED_TRACE(firstAngle);
    SwDocument* d = Drawing();
    d->sheets[0].firstAngle = firstAngle;
    EXPECT_EQ(d->CreateUnfoldedViewAt3(0.2, 0.1, 0, false), nullptr) << "nothing selected";
    ISwView* front = d->CreateDrawViewFromModelView3(model, "*Спереди", 0.1, 0.1, 0);
    front->SetScaleDecimal(2);
    ASSERT_TRUE(d->SelectByID2(front->GetName2(), "DRAWINGVIEW", 0, 0, 0, false, 0, nullptr, 0));
    ISwView* side = d->CreateUnfoldedViewAt3(0.2, 0.1, 0, false);
    ASSERT_TRUE(side);
    EXPECT_EQ(side->Type(), 4);
    EXPECT_EQ(side->GetBaseView()->GetName2(), front->GetName2());
    EXPECT_DOUBLE_EQ(side->ScaleDecimal(), 2);
    const auto o = side->GetOutline();
    EXPECT_NEAR(o[2] - o[0], 0.004, 1e-12);  // 2 mm deep at 2 : 1
    EXPECT_NEAR(o[3] - o[1], 0.006, 1e-12);
    EXPECT_EQ(d->sheets[0].views[1].namedView, firstAngle ? "*Слева" : "*Справа");
    d->SelectByID2(side->GetName2(), "DRAWINGVIEW", 0, 0, 0, false, 0, nullptr, 0);
    ISwView* back = d->CreateUnfoldedViewAt3(0.3, 0.1, 0, false);
    ASSERT_TRUE(back);
    EXPECT_EQ(d->sheets[0].views[2].namedView, "*Сзади");
    EXPECT_EQ(back->GetBaseView()->GetName2(), side->GetName2());
  }
}

TEST_F(SwStandInSheetsTest, SheetsAreSetUpAddedNamedAndKeptInTheFile) {
  SwDocument* d = Drawing();
  EXPECT_FALSE(d->SetupSheet4("Нет", 12, 13, 1, 1, true, QString(), 0.594, 0.42, QString()));
  EXPECT_FALSE(d->SetupSheet4("Лист1", 12, 13, 1, 1, true, QString(), 0, 0.42, QString()));
  EXPECT_TRUE(d->SetupSheet4("лист1", 12, 13, 1, 2, true, QString(), 0.594, 0.42, QString()));
  EXPECT_TRUE(d->NewSheet3(QString(), 12, 13, 1, 1, true, QString(), 0.594, 0.42, QString()));
  EXPECT_TRUE(d->NewSheet3("Виды", 12, 13, 1, 1, false, QString(), 0.3, 0.2, QString()));
  EXPECT_FALSE(d->NewSheet3("виды", 12, 13, 1, 1, false, QString(), 0.3, 0.2, QString()));
  EXPECT_EQ(d->GetSheetNames(), QStringList({"Лист1", "Лист2", "Виды"}));
  EXPECT_EQ(d->GetCurrentSheet()->GetName(), "Лист1") << "a new sheet is not activated";
  ASSERT_TRUE(d->ActivateSheet("Виды"));
  auto* props = dynamic_cast<ISwSheetProperties*>(d->GetCurrentSheet());
  ASSERT_TRUE(props);
  EXPECT_EQ(props->GetProperties(), QVector<double>({12, 13, 1, 1, 0, 0.3, 0.2}));
  // A new view takes its sheet's scale.
  ASSERT_TRUE(d->ActivateSheet("Лист1"));
  EXPECT_DOUBLE_EQ(d->CreateDrawViewFromModelView3(model, "*Спереди", 0.1, 0.1, 0)->ScaleDecimal(),
                   0.5);
  ASSERT_EQ(d->SaveAs3(Path("d.slddrw"), 0, 0), 0);
  app->Close(d);
  auto* again = app->Open(Path("d.slddrw"));
  ASSERT_TRUE(again);
  ASSERT_EQ(again->sheets.size(), 3);
  EXPECT_DOUBLE_EQ(again->sheets[0].scale, 0.5);
  EXPECT_TRUE(again->sheets[0].firstAngle);
  EXPECT_FALSE(again->sheets[2].firstAngle);
  EXPECT_DOUBLE_EQ(again->sheets[0].width, 0.594);
}

TEST_F(SwStandInSheetsTest, SelectedObjectsAnswerTheirKindsAndViews) {
  SwDocument* d = Drawing();
  ISwView* v = d->CreateDrawViewFromModelView3(model, "*Спереди", 0.1, 0.1, 0);
  ISwNote* note = d->InsertNote("N");
  ASSERT_TRUE(note);
  d->SelectByID2("Лист1", "SHEET", 0, 0, 0, false, 0, nullptr, 0);
  d->SelectByID2(v->GetName2(), "DRAWINGVIEW", 0, 0, 0, true, 3, nullptr, 0);
  note->GetAnnotation()->Select2(true, 0);
  EXPECT_EQ(d->GetSelectedObjectCount2(-1), 3);
  EXPECT_EQ(d->GetSelectedObjectCount2(3), 1);
  EXPECT_EQ(d->GetSelectedObjectType3(1, -1), SwSelType::Sheet);
  EXPECT_EQ(d->GetSelectedObjectType3(2, -1), SwSelType::DrawingView);
  EXPECT_EQ(d->GetSelectedObjectType3(3, -1), SwSelType::Note);
  EXPECT_EQ(d->GetSelectedObjectType3(1, 3), SwSelType::DrawingView);
  EXPECT_EQ(d->GetSelectedObjectType3(4, -1), 0);
  auto* sheet = dynamic_cast<ISwView*>(d->GetSelectedObject5(1));
  ASSERT_TRUE(sheet);
  EXPECT_EQ(sheet->Type(), 1);
  auto* view = dynamic_cast<ISwView*>(d->GetSelectedObject5(2));
  ASSERT_TRUE(view);
  EXPECT_EQ(view->GetReferencedModelName(), model);
}

TEST_F(SwStandInSheetsTest, CopiedViewsArePastedLastOntoTheSelectedSheetAndDeleted) {
  SwDocument* source = Drawing();
  ISwView* a = source->CreateDrawViewFromModelView3(model, "*Снизу", 0.05, 0.04, 0);
  source->CreateDrawViewFromModelView3(model, "*Спереди", 0.2, 0.1, 0);
  source->SelectByID2(a->GetName2(), "DRAWINGVIEW", 0, 0, 0, false, 0, nullptr, 0);
  source->EditCopy();
  ASSERT_EQ(app->viewClipboard.size(), 1);

  SwDocument* target = Drawing();
  target->CreateDrawViewFromModelView3(model, "*Спереди", 0.1, 0.1, 0);
  target->ClearSelection2(true);
  target->Paste();
  EXPECT_EQ(target->sheets[0].views.size(), 1) << "no sheet selected: nothing pasted";
  ASSERT_TRUE(target->NewSheet3("Виды", 12, 13, 1, 1, true, QString(), 0.42, 0.297, QString()));
  target->SelectByID2("Виды", "SHEET", 0, 0, 0, false, 0, nullptr, 0);
  target->Paste();
  target->Paste();
  const SwSheet& s = target->sheets[1];
  ASSERT_EQ(s.views.size(), 2);
  EXPECT_EQ(s.views[0].name, "Чертежный вид2");
  EXPECT_EQ(s.views[1].name, "Чертежный вид3");
  EXPECT_EQ(s.views[1].namedView, "*Снизу");
  EXPECT_EQ(s.views[1].model, model);
  EXPECT_EQ(s.views[1].at, QPointF(0.05, 0.04));

  ASSERT_TRUE(target->ActivateSheet("Виды"));
  ASSERT_TRUE(target->SelectByID2("Чертежный вид2", "DRAWINGVIEW", 0, 0, 0, false, 0, nullptr, 0));
  ASSERT_TRUE(target->InsertNote("Установка R1"));
  target->SelectByID2("Чертежный вид2", "DRAWINGVIEW", 0, 0, 0, false, 0, nullptr, 0);
  EXPECT_TRUE(target->DeleteSelection2(0));
  ASSERT_EQ(target->sheets[1].views.size(), 1);
  EXPECT_EQ(target->sheets[1].views[0].name, "Чертежный вид3");
  EXPECT_TRUE(target->sheets[1].notes.isEmpty()) << "the view's note goes with it";
  EXPECT_FALSE(target->DeleteSelection2(0)) << "nothing selected";
}
