// The CATIA link's drawings and notes on the stand-in CATIA: the three views in a row, the sheet
// fitted to them, and the notes of one side on a view.

#include "ca_assembly_fixture.h"
#include "shell/app_state.h"
#include "shell/settings.h"

namespace {

class CaDrawingsTest : public CaBoardTest {
 protected:
  void SetUp() override {
    CaBoardTest::SetUp();
    BoardSpan(0, 100, 0, 80);
  }
  // The board document spans the box (z from 0 to 1.5).
  void BoardSpan(double x0, double x1, double y0, double y1) {
    dynamic_cast<CaDocument*>(link.BoardDoc)->fixedExtent = CaBox{x0, y0, 0, x1, y1, 1.5};
  }
  CaDrawingDocument* Draw(bool plate = true, const QString& tmpl = QString(), double scale = 1) {
    const int before = int(app->documents.size());
    DrawingViewsArgs a{
        scale, plate, false, !plate, plate ? tmpl : QString(), plate ? QString() : tmpl,
        &lbl1, &lbl2};
    link.CreateDrawingViews(a);
    if (int(app->documents.size()) == before) return nullptr;
    return dynamic_cast<CaDrawingDocument*>(app->documents.back());
  }
  static QVector<CaDrawingView*> Views(CaDrawingDocument* d) { return d->sheets[0]->views->items; }
  RecordingStatusLabel lbl1, lbl2;
};

TEST_F(CaDrawingsTest, ThreeViewsInARowCentredOnTheSheet) {
  CaDrawingDocument* d = Draw(true, QString(), 0.5);
  ASSERT_NE(d, nullptr);
  EXPECT_TRUE(ShownMessages().isEmpty());
  const QVector<CaDrawingView*> v = Views(d);
  ASSERT_EQ(v.size(), 3);
  EXPECT_EQ(v[0]->type, 1);
  EXPECT_EQ(v[1]->type, 3);
  EXPECT_EQ(v[2]->type, 6);
  const std::array<double, 6> topView{1, 0, 0, 0, 1, 0};
  EXPECT_EQ(v[0]->directions, topView);
  EXPECT_EQ(v[1]->reference, v[0]);
  EXPECT_EQ(v[2]->reference, v[1]);
  EXPECT_TRUE(v[2]->aligned && v[2]->linked);
  for (CaDrawingView* view : v) {
    EXPECT_EQ(view->document, dynamic_cast<CaDocument*>(link.BoardDoc));
    EXPECT_DOUBLE_EQ(view->scale, 0.5);
    EXPECT_EQ(view->texts->items.size(), 0);
  }
  // Widths 50, 0.75 and 50 need 200.75 mm, more than the 40 + 50 of the front view's height
  // and less than the 210 mm the sheet was wide before it turned: a landscape A4.
  CaSheet* sheet = d->sheets[0];
  EXPECT_EQ(sheet->orientation, 1);
  EXPECT_EQ(sheet->paper, 6);
  const double C = 297.0 / 2;
  EXPECT_DOUBLE_EQ(v[0]->x, C - (50 + 0.75) / 2 - 25);
  EXPECT_DOUBLE_EQ(v[1]->x, C);
  EXPECT_DOUBLE_EQ(v[2]->x, C + (0.75 + 50) / 2 + 25);
  for (CaDrawingView* view : v) EXPECT_DOUBLE_EQ(view->y, 210.0 / 2);
  EXPECT_EQ(lbl1.history.front(), "Создание видов чертежа печатной платы...");
  EXPECT_TRUE(lbl2.history.contains("Создание проекционных видов..."));
}

TEST_F(CaDrawingsTest, PaperFollowsTheViews) {
  struct Case {
    const char* what;
    double width, height;  // of the board, mm
    int paper, orientation;
  };
  const Case cases[] = {
      {"narrow and low: portrait A4", 10, 100, 6, 0},
      {"narrow and high: portrait A2", 10, 400, 4, 0},
      {"narrow and very high: A0 at most", 10, 3000, 2, 0},
      {"wide: landscape A1", 300, 100, 3, 1},
      {"very wide: A0 at most", 2000, 100, 2, 1},
  };
  for (const Case& c : cases) {
    BoardSpan(0, c.width, 0, c.height);
    CaDrawingDocument* d = Draw();
    ASSERT_NE(d, nullptr) << c.what;
    EXPECT_EQ(d->sheets[0]->paper, c.paper) << c.what;
    EXPECT_EQ(d->sheets[0]->orientation, c.orientation) << c.what;
  }
}

TEST_F(CaDrawingsTest, ATemplateKeepsItsSheetAndTheViewsAreCentred) {
  auto* t = dynamic_cast<CaDrawingDocument*>(app->Add("Drawing"));
  t->sheets[0]->paper = 4;
  t->sheets[0]->orientation = 0;
  t->SaveAs(Path("board.CATDrawing"));
  t->Close();
  BoardSpan(0, 2000, 0, 100);
  CaDrawingDocument* d = Draw(true, Path("board.CATDrawing"));
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->sheets[0]->paper, 4);
  EXPECT_EQ(d->sheets[0]->orientation, 0);
  EXPECT_DOUBLE_EQ(Views(d)[1]->x, 420.0 / 2);
  EXPECT_DOUBLE_EQ(Views(d)[0]->y, 594.0 / 2);
}

TEST_F(CaDrawingsTest, WhichDocumentTheDrawingShows) {
  // The assembly drawing shows the assembly's root product.
  link.CreateUpdateAssembly(AssemblyArgs{});
  ASSERT_NE(link.AsmDoc, nullptr);
  CaDrawingDocument* d = Draw(false);
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(Views(d)[0]->document, dynamic_cast<CaDocument*>(link.AsmDoc));
  EXPECT_EQ(lbl1.history.front(), "Создание видов сборочного чертежа...");
  // A composite board is drawn as its product, with the board drawing's template.
  auto* composite = dynamic_cast<CaDocument*>(app->Add("Product"));
  composite->fixedExtent = CaBox{0, 0, 0, 10, 10, 1};
  link.BoardDoc = composite;
  link.CreateDrawingViews({1, false, true, false, QString(), QString(), &lbl1, &lbl2});
  auto* cpcb = dynamic_cast<CaDrawingDocument*>(app->documents.back());
  ASSERT_NE(cpcb, nullptr);
  EXPECT_EQ(Views(cpcb)[0]->document, composite);
  // The composite board's or the assembly's product CATIA does not give: no drawing, said by the
  // step (it was left out unseen, and the notes meant for it went on the drawing before).
  for (const bool plate : {true, false}) {
    app->failures.FailAt("Product", app->failures.Calls("Product") + 1, PlannedFailure::Nothing);
    EXPECT_EQ(Draw(plate), nullptr);
  }
  EXPECT_EQ(ShownMessages(), QStringList(2, "CreateDrawingViews:\r\rObject variable not set"));
  Doubles().messages->shown.clear();
  // Without a board part no board drawing is made, and the step says why and ends the export.
  link.BoardDoc = nullptr;
  EXPECT_EQ(Draw(), nullptr);
  EXPECT_EQ(ShownMessages(), QStringList{kNoBoardPartToDraw});
  EXPECT_TRUE(App().bStopProcess);
}

class CaNotesTest : public CaDrawingsTest {
 protected:
  void SetUp() override {
    CaDrawingsTest::SetUp();
    drawing = Draw();
    ASSERT_NE(drawing, nullptr);
    r1 = Note(Board().CompsTop, "R1", "10k", 20, 30);
    Note(Board().CompsTop, "R2", "1k", 60, 30);
    Note(Board().CompsBot, "C1", "1u", 70, 40);
  }
  ComponentPtr Note(ComponentArray& side, const QString& refDes, const QString& value, double x,
                    double y) {
    ComponentPtr c = Placed(side, refDes, "R0805", x, y, 0);
    c->Value = value;
    c->Xc = x;
    c->Yc = y;
    return c;
  }
  void Notes(double side, int mode, int view, bool onlyInSide = false) {
    AttrToDrawViewArgs a;
    a.dSignSide = side;
    a.arrComp = side > 0 ? &Board().CompsTop : &Board().CompsBot;
    a.iAttrAdd = mode;
    a.sAttrPos = "0";
    a.sFontSize = "2,5";
    a.bOnlyInSideView = onlyInSide;
    a.lblStatus1 = &lbl1;
    a.lblStatus2 = &lbl2;
    a.lNumbView = view;
    link.AttrToDrawView(a);
  }
  static QStringList Texts(CaDrawingView* v) {
    QStringList out;
    for (CaDrawingText* t : v->texts->items) out << t->text;
    return out;
  }
  CaDrawingDocument* drawing = nullptr;
  ComponentPtr r1;
};

TEST_F(CaNotesTest, ModesWriteDesignatorsValuesOrBoth) {
  CaDrawingView* top = Views(drawing)[0];
  struct Case {
    int mode;
    QStringList texts;
    QString status;
  };
  const Case cases[] = {
      {0, {"R1", "R2"}, "Нанесение БПО со слоя Top..."},
      {1, {"10k", "1k"}, "Нанесение Value со слоя Top..."},
      {2, {"R1", "R2", "10k", "1k"}, "Нанесение Value со слоя Top..."},
      {3, {"R1\r\n10k", "R2\r\n1k"}, "Нанесение БПО/Value со слоя Top..."},
      // A choice of neither text makes no note: CATIA would be handed empty ones.
      {7, {}, " со слоя Top..."},
  };
  for (const Case& c : cases) {
    top->texts->items.clear();
    Notes(1, c.mode, 1);
    EXPECT_EQ(Texts(top), c.texts) << c.mode;
    EXPECT_EQ(lbl1.Text(), c.status) << c.mode;
  }
  EXPECT_TRUE(ShownMessages().isEmpty());
  // A note of mode 3: centred, unframed, at the component, its designator set apart.
  top->texts->items.clear();
  Notes(1, 3, 1);
  const CaDrawingText* t = top->texts->items[0];
  EXPECT_DOUBLE_EQ(t->x, 20);
  EXPECT_DOUBLE_EQ(t->y, 30);
  EXPECT_EQ(t->frame, 0);
  EXPECT_EQ(t->anchor, 5);
  EXPECT_DOUBLE_EQ(t->fontSize, 2.5);
  EXPECT_EQ(t->parameters, (QVector<CaDrawingText::Parameter>{{13, 0, 0, 1}, {2, 1, 2, 1}}));
  EXPECT_GT(drawing->sheets[0]->updates, 0);
}

TEST_F(CaNotesTest, AValueOfSeveralLinesKeepsItsLinesAndNoControlCode) {
  // The lines of a value as Altium separates them (LF CR SOH) or by a bare LF: CATIA is given
  // them separated by CR LF, as the note's own break between designator and value, and no other
  // character below 32.
  r1->Value = QStringLiteral(
      "10k\n\r\x01"
      "1%\n0805");
  CaDrawingView* top = Views(drawing)[0];
  Notes(1, 1, 1);
  EXPECT_EQ(Texts(top), (QStringList{"10k\r\n1%\r\n0805", "1k"}));
  top->texts->items.clear();
  Notes(1, 3, 1);
  EXPECT_EQ(Texts(top), (QStringList{"R1\r\n10k\r\n1%\r\n0805", "R2\r\n1k"}));
  EXPECT_TRUE(ShownMessages().isEmpty());
}

TEST_F(CaNotesTest, ViewsOneAndThreeTakeTheSides) {
  Notes(1, 0, 1);
  Notes(-1, 0, 3);
  Notes(1, 0, 2);
  EXPECT_EQ(Texts(Views(drawing)[0]), (QStringList{"R1", "R2"}));
  EXPECT_EQ(Texts(Views(drawing)[1]), QStringList{});
  EXPECT_EQ(Texts(Views(drawing)[2]), QStringList{"C1"});
  // The bottom is seen from below: its notes mirror the board's X.
  EXPECT_DOUBLE_EQ(Views(drawing)[2]->texts->items[0]->x, -70);
  EXPECT_EQ(ShownMessages(), QStringList{"Вид 2 недоступен"});
  EXPECT_EQ(lbl1.Text(), "Нанесение БПО со слоя Bottom...");
}

TEST_F(CaNotesTest, SkippedComponentsGetNoNote) {
  r1->Checked = false;
  Board().CompsTop[1]->SetIsPrintedComponent(true);
  Note(Board().CompsTop, "R3", "2k", 10, 10);
  Notes(1, 0, 1);
  EXPECT_EQ(Texts(Views(drawing)[0]), QStringList{"R3"});
}

TEST_F(CaNotesTest, TheSelectedViewTakesTheNotes) {
  CaDrawingView* right = Views(drawing)[1];
  Notes(1, 0, -1);
  drawing->selection->items = {right, Views(drawing)[0]};
  Notes(1, 0, -1);
  drawing->selection->items = {right};
  Notes(1, 0, -1);
  EXPECT_EQ(ShownMessages(),
            (QStringList{"Выделите один вид чертежа", "Выделите один вид чертежа"}));
  EXPECT_EQ(Texts(right), (QStringList{"R1", "R2"}));
  EXPECT_TRUE(drawing->selection->items.isEmpty());
  // A detail view (type 11) takes only the notes within half its width of its centre.
  CaDrawingView* detail = Views(drawing)[0];
  detail->texts->items.clear();
  detail->type = 11;
  detail->scale = 1;
  detail->x = 0;
  detail->y = 0;
  detail->document->fixedExtent = CaBox{0, 0, 0, 40, 60, 1};
  drawing->selection->items = {detail};
  Notes(1, 0, -1);
  EXPECT_EQ(Texts(detail), QStringList{"R1"});
}

TEST_F(CaNotesTest, OnlyInTheSideViewKeepsNotesInsideTheView) {
  BoardSpan(0, 50, 0, 80);
  drawing = Draw();
  Notes(1, 0, 1, true);
  EXPECT_EQ(Texts(Views(drawing)[0]), QStringList{"R1"});
}

TEST_F(CaNotesTest, Failures) {
  app->Add("Part");
  Notes(1, 0, 1);
  drawing->Activate();
  app->failures.FailAlways("SetFontSize", PlannedFailure::AutomationError);
  Notes(1, 3, 1);
  EXPECT_EQ(ShownMessages(), (QStringList{"Чертеж недоступен.", "AttrsAdd:\r\rAutomation error",
                                          "i = 0", "Attr:\r\rR1\r\n10k"}));
  // A text CATIA does not make is told, not passed over.
  app->failures.Clear();
  Doubles().messages->shown.clear();
  app->failures.FailAt("Texts.Add", app->failures.Calls("Texts.Add") + 1, PlannedFailure::Nothing);
  Notes(1, 0, 1);
  EXPECT_EQ(ShownMessages(),
            (QStringList{"AttrsAdd:\r\rObject variable not set", "i = 0", "Attr:\r\rR1"}));
}

}  // namespace
