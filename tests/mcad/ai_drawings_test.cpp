// The Inventor link's drawings on the stand-in Inventor: the three main views on a sheet grown to
// hold them or kept as the template made it; the designator and value notes of a side in a view
// sketch (names, markup, fences, the view by number or selection); the deletion of notes.

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <string>

#include "ai_fixture.h"
#include "common/test_support.h"
#include "mcad/inventor/ai_link.h"
#include "platform/inventor/ai_standin.h"
#include "shell/app_state.h"
#include "shell/messages.h"

namespace {

class DrawingsAI : public cls_AI {
 public:
  using cls_AI::NoteMarkup;
  using cls_AI::oAssemblyDoc;
  using cls_AI::oPlateDoc;
};

ComponentPtr Placed(const QString& refDes, double x, double y, const QString& value = "10k") {
  ComponentPtr c = Comp(refDes, "R0603");
  c->Checked = true;
  c->Xc = x;
  c->Yc = y;
  c->Value = value;
  return c;
}

class AiDrawingsTest : public AiStandInFixture {
 protected:
  void SetUp() override {
    AiStandInFixture::SetUp();
    app = classes->Start();
    ASSERT_TRUE(link.IsAIOpen());
    Library().McadSelected = {true, false, false};
    Messages().shown.clear();
  }
  static RecordingMessageSink& Messages() { return *Doubles().messages; }

  // A saved part to draw.
  AiDocument* Part() {
    auto* doc = static_cast<AiDocument*>(app->Add(AiValue::kPartDocument, QString(), true));
    doc->SetFullFileName(dir.filePath("board.ipt"));
    doc->Save();
    return doc;
  }
  AiDocument* DrawViews(const QString& tmpl = QString()) {
    if (!link.oPlateDoc) link.oPlateDoc = Part();
    DrawingViewsArgs a;
    a.dScale = 1;
    a.bPlateDoc = true;
    a.sTemplateDrawPP = tmpl;
    a.lblStatus1 = &lbl1;
    a.lblStatus2 = &lbl2;
    link.CreateDrawingViews(a);
    return app->active();
  }
  // A drawing with one view of 20 x 10 cm at scale 2, centred at (20, 15), the active document.
  AiDocument* Drawing() {
    auto* doc = static_cast<AiDocument*>(app->Add(AiValue::kDrawingDocument, QString(), true));
    AiDrawingView v = MakeAiView("base", dir.filePath("board.ipt"), 2, {20, 15});
    v.width = 20;
    v.height = 10;
    doc->sheets[0].views << v;
    doc->NumberViews();
    return doc;
  }
  void Notes(int iAttrAdd, int numbView = 1, bool onlyInView = false, double side = 1,
             const QString& size = "2.5", const QString& pos = "0") {
    AttrToDrawViewArgs a;
    a.dSignSide = side;
    a.arrComp = &comps;
    a.iAttrAdd = iAttrAdd;
    a.sAttrPos = pos;
    a.sFontSize = size;
    a.bOnlyInSideView = onlyInView;
    a.lblStatus1 = &lbl1;
    a.lblStatus2 = &lbl2;
    a.lNumbView = numbView;
    link.AttrToDrawView(a);
  }
  static QStringList Names(const AiDrawingView& v) {
    QStringList names;
    for (const AiViewSketch& s : v.sketches) names << s.name;
    return names;
  }
  static QStringList Texts(const AiViewSketch& s) {
    QStringList texts;
    for (const AiViewTextBox& b : s.textBoxes) texts << b.text;
    return texts;
  }

  AiApplication* app = nullptr;
  DrawingsAI link;
  RecordingStatusLabel lbl1, lbl2;
  ComponentArray comps;
};

TEST_F(AiDrawingsTest, DefaultTemplateSheetGrowsToHoldTheViewsWhichAreCentred) {
  // 20, 12 and 12 cm wide: 2 + 22 + 14 + 14 = 52 cm needed; A3 (42) and A2 (59.4 >= 52 stops).
  app->viewSizes = {{20, 8}, {12, 8}, {12, 8}};
  AiDocument* drawing = DrawViews();
  ASSERT_EQ(drawing->type(), AiValue::kDrawingDocument);
  const AiSheet& sheet = drawing->sheets[0];
  EXPECT_EQ(sheet.size, 9995);
  EXPECT_EQ(sheet.orientation, 10242);
  ASSERT_EQ(sheet.views.size(), 3);
  EXPECT_EQ(sheet.views[0].kind, "base");
  EXPECT_EQ(sheet.views[0].orientation, AiValue::kFrontView);
  EXPECT_EQ(sheet.views[0].style, 32258);
  EXPECT_EQ(sheet.views[1].style, 32260);
  EXPECT_EQ(sheet.views[2].parentId, sheet.views[1].id);
  const double W = 59.4, H = 42;
  EXPECT_EQ(sheet.views[1].at, QPointF(W / 2, H / 2));
  EXPECT_EQ(sheet.views[0].at, QPointF(W / 2 - 16 - 2, H / 2));
  EXPECT_EQ(sheet.views[2].at, QPointF(W / 2 + 12 + 2, H / 2));
  EXPECT_EQ(lbl1.history.front(), "Создание видов чертежа печатной платы...");
  EXPECT_TRUE(Messages().shown.isEmpty());

  // Taller than wide: portrait, grown while the height needed is above the sheet's; the
  // largest size ends the growth whatever is needed.
  app->viewSizes = {{4, 200}, {4, 8}, {4, 8}};
  const AiSheet& tall = DrawViews()->sheets[0];
  EXPECT_EQ(tall.orientation, 10243);
  EXPECT_EQ(tall.size, 9993);
}

TEST_F(AiDrawingsTest, ExplicitTemplateKeepsItsSheetAndErrorsAreReported) {
  const QString tmpl = dir.filePath("a4.idw");
  {
    auto* t = static_cast<AiDocument*>(app->Add(AiValue::kDrawingDocument, QString(), true));
    t->sheets[0].size = 9997;
    t->SetFullFileName(tmpl);
    t->Save();
    t->Close(true);
  }
  app->viewSizes = {{20, 8}, {12, 8}, {12, 8}};
  const AiSheet& sheet = DrawViews(tmpl)->sheets[0];
  EXPECT_EQ(sheet.size, 9997);  // 29.7 x 21, the views left wider than it
  EXPECT_EQ(sheet.views[1].at, QPointF(29.7 / 2, 21.0 / 2));

  // No board part to draw: said as such, and the export goes no further.
  link.oPlateDoc = nullptr;
  DrawingViewsArgs a;
  a.bPlateDoc = true;
  link.CreateDrawingViews(a);
  EXPECT_EQ(ShownMessages(), QStringList{kNoBoardPartToDraw});
  EXPECT_TRUE(App().bStopProcess);
}

TEST_F(AiDrawingsTest, NotesAreWrittenAroundTheBoardCentreWithTheirMarkup) {
  Board().BoardCenterX = 50;
  Board().BoardCenterY = 30;
  comps = {Placed("R1", 60, 40), Placed("R2", 50, 30, "4<7 & 1")};
  comps.push_back(Placed("R3", 0, 0));
  comps.back()->Checked = false;  // not written
  AiDocument* drawing = Drawing();
  Notes(3);
  const AiViewSketch& s = drawing->sheets[0].views[0].sketches.value(0);
  EXPECT_EQ(s.name, "БПО / Value");
  ASSERT_EQ(s.textBoxes.size(), 2);
  // Designator underlined over the value; size 2.5 mm as 0.25 cm; text marks escaped.
  EXPECT_EQ(s.textBoxes[0].formatted,
            "<StyleOverride FontSize='0.25' Underline='True'>R1</StyleOverride><Br/>"
            "<StyleOverride FontSize='0.25'>10k</StyleOverride>");
  EXPECT_EQ(s.textBoxes[1].text, "R2\n4<7 & 1");
  EXPECT_EQ(s.textBoxes[0].origin, QPointF(1, 1));
  EXPECT_EQ(s.textBoxes[1].origin, QPointF(0, 0));
  EXPECT_EQ(s.textBoxes[0].horizontal, 19969);
  EXPECT_EQ(s.textBoxes[0].vertical, 25601);
  EXPECT_FALSE(s.editing);
  EXPECT_EQ(lbl1.history.back(), "Нанесение БПО/Value со слоя Top...");

  // Bottom: x mirrored; the view's scale makes no difference to the place.
  Notes(0, 1, false, -1);
  const AiViewSketch& b = drawing->sheets[0].views[0].sketches.value(1);
  EXPECT_EQ(b.name, "БПО");
  EXPECT_EQ(b.textBoxes.value(0).origin, QPointF(-1, 1));
  EXPECT_EQ(b.textBoxes.value(0).formatted, "<StyleOverride FontSize='0.25'>R1</StyleOverride>");
  EXPECT_EQ(lbl1.history.back(), "Нанесение БПО со слоя Bottom...");

  // Values only: the value on the first line; no size given, no size part.
  EXPECT_EQ(DrawingsAI::NoteMarkup("10k", "10k", "Arial", "", false, true),
            "<StyleOverride Font='Arial'>10k</StyleOverride>");
  // A value of two lines keeps them as lines of the markup, whatever separated them.
  EXPECT_EQ(DrawingsAI::NoteMarkup("R1",
                                   "10k\n\r\x01"
                                   "1%",
                                   "", "", true, true),
            "<StyleOverride Underline='True'>R1</StyleOverride><Br/><StyleOverride>10k<Br/>1%"
            "</StyleOverride>");
}

TEST_F(AiDrawingsTest, MarkupWithADecimalCommaIsRetriedWithAPoint) {
  App().DecimalSign = ",";
  comps = {Placed("R1", 0, 0)};
  AiDocument* drawing = Drawing();
  Notes(0, 1, false, 1, "2,5");
  const AiViewSketch& s = drawing->sheets[0].views[0].sketches.value(0);
  ASSERT_EQ(s.textBoxes.size(), 1);
  EXPECT_EQ(s.textBoxes[0].formatted, "<StyleOverride FontSize='0.25'>R1</StyleOverride>");
  EXPECT_EQ(app->failures.Calls("ViewSketch.TextBoxes.AddFitted"), 2);
  EXPECT_TRUE(Messages().shown.isEmpty());
}

// A note Inventor refuses with either decimal sign is not lost in silence: the member's four
// messages name the component and the markup, and the notes after it are not written.
TEST_F(AiDrawingsTest, ANoteRefusedWithEitherDecimalSignIsReported) {
  App().DecimalSign = ",";
  comps = {Placed("R1", 0, 0), Placed("R2", 10, 0)};
  AiDocument* drawing = Drawing();
  app->failures.FailAlways("ViewSketch.TextBoxes.AddFitted", PlannedFailure::Nothing);
  Notes(2, 1, false, 1, "2,5");
  const QStringList report = {MessageText("AttrsAdd:Объектная переменная не задана"),
                              MessageText("i = 0"), MessageText("AttrVal:R1"),
                              MessageText("FormatedText:<StyleOverride FontSize='0.25'>R1"
                                          "</StyleOverride>")};
  // Both passes of mode 2 report their first note.
  QStringList both = report;
  both << report.mid(0, 3)
       << MessageText(
              "FormatedText:<StyleOverride FontSize='0.25'>10k"
              "</StyleOverride>");
  both[6] = MessageText("AttrVal:10k");
  EXPECT_EQ(ShownMessages(), both);
  for (const AiViewSketch& s : drawing->sheets[0].views[0].sketches)
    EXPECT_TRUE(s.textBoxes.isEmpty());
  EXPECT_EQ(app->failures.Calls("ViewSketch.TextBoxes.AddFitted"), 4);
}

// No sketch from the view, or a view whose kind cannot be read: the pass's notes are reported
// as not written, not passed over unseen. With designators and values in two sketches, the
// designators' sketch not given ends their pass alone (it used to end the program).
TEST_F(AiDrawingsTest, ASketchOrViewInventorDoesNotGiveIsReported) {
  comps = {Placed("R1", 0, 0)};
  const struct {
    const char* call;
    int iAttrAdd;
    QStringList written;
  } cases[] = {
      {"View.Sketches.Add", 0, {}},
      {"ViewSketch.Parent", 0, {}},
      {"View.ViewType", 0, {}},
      {"View.Sketches.Add", 2, {"10k"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.call) + " " + std::to_string(c.iAttrAdd));
    Messages().shown.clear();
    AiDocument* drawing = Drawing();
    app->failures.FailAt(c.call, app->failures.Calls(c.call) + 1, PlannedFailure::Nothing);
    Notes(c.iAttrAdd);
    const QStringList shown = ShownMessages();
    ASSERT_EQ(shown.size(), 4) << shown.join('|').toStdString();
    EXPECT_TRUE(shown[0].startsWith(MessageText("AttrsAdd:")));
    EXPECT_EQ(shown.mid(1), QStringList({MessageText("i = 0"), MessageText("AttrVal:"),
                                         MessageText("FormatedText:")}));
    QStringList written;
    for (const AiViewSketch& s : drawing->sheets[0].views[0].sketches) written << Texts(s);
    EXPECT_EQ(written, c.written);
  }
}

TEST_F(AiDrawingsTest, SketchNamesGetSuffixesAndTwoPassesMakeTwoSketches) {
  comps = {Placed("R1", 0, 0)};
  AiDocument* drawing = Drawing();
  Notes(2);
  Notes(0);
  Notes(0);
  Notes(1);
  EXPECT_EQ(Names(drawing->sheets[0].views[0]),
            QStringList({"БПО", "Value", "БПО 1", "БПО 2", "Value 1"}));
  EXPECT_EQ(Texts(drawing->sheets[0].views[0].sketches[1]), QStringList{"10k"});
}

TEST_F(AiDrawingsTest, SketchNamingStopsAtARefusalOtherThanATakenName) {
  comps = {Placed("R1", 0, 0)};
  AiDocument* drawing = Drawing();
  app->failures.FailAlways("ViewSketch.SetName", PlannedFailure::AutomationError);
  Notes(0);  // used to search for a free name for ever
  const AiDrawingView& v = drawing->sheets[0].views[0];
  ASSERT_EQ(v.sketches.size(), 1);
  EXPECT_EQ(v.sketches[0].name, "Эскиз1");  // Inventor's own name kept
  EXPECT_EQ(app->failures.Calls("ViewSketch.SetName"), 1);
  EXPECT_EQ(Texts(v.sketches[0]), QStringList{"R1"});  // the notes are still written
  // A taken name while Inventor gives none of the view's sketches to compare: the name cannot be
  // told taken, so the sketch keeps Inventor's own (the program used to end here).
  app->failures.Clear();
  Notes(0);
  app->failures.FailAlways("View.Sketches.Item", PlannedFailure::Nothing);
  Notes(0);
  ASSERT_EQ(v.sketches.size(), 3);
  EXPECT_EQ(Names(v), QStringList({"Эскиз1", "БПО", "Эскиз3"}));
  EXPECT_EQ(Texts(v.sketches[2]), QStringList{"R1"});
}

TEST_F(AiDrawingsTest, ViewByNumberOrSelectionAndMissingDrawing) {
  comps = {Placed("R1", 0, 0)};
  Notes(0);
  EXPECT_EQ(ShownMessages(), QStringList{"Чертеж недоступен."});
  AiDocument* drawing = Drawing();
  Notes(0, 3);
  EXPECT_EQ(ShownMessages().value(1), "Вид 3 недоступен");
  Notes(0, -1);
  EXPECT_EQ(ShownMessages().value(2), "Выделите один вид чертежа");
  drawing->selectedViews = {drawing->sheets[0].views[0].id};
  Notes(0, -1);
  EXPECT_EQ(ShownMessages().size(), 3);
  EXPECT_EQ(drawing->sheets[0].views[0].sketches.size(), 1);
}

TEST_F(AiDrawingsTest, OnlyComponentsInsideThePlainViewOrTheDetailFenceAreWritten) {
  // Plain view 20 x 10 on the sheet: x within ±10, y within ±5 (cm, board mm × 0.1).
  comps = {Placed("IN", 90, 40), Placed("OUTX", 101, 0), Placed("OUTY", 0, 60)};
  AiDocument* drawing = Drawing();
  Notes(0, 1, true);
  EXPECT_EQ(Texts(drawing->sheets[0].views[0].sketches[0]), QStringList{"IN"});
  Notes(0, 1, false);
  EXPECT_EQ(drawing->sheets[0].views[0].sketches[1].textBoxes.size(), 3);

  // A round fence of radius 4 on the sheet about (24, 15) on a parent at (20, 15), scale 2:
  // offset (2, 0), radius 2; a detail view limits whatever bOnlyInSideView says.
  AiDrawingView detail = MakeAiView("detail", dir.filePath("board.ipt"), 4, {30, 5});
  detail.parentId = drawing->sheets[0].views[0].id;
  detail.fenceCenter = {24, 15};
  detail.fenceRadius = 4;
  drawing->sheets[0].views << detail;
  drawing->NumberViews();
  comps = {Placed("C1", 30, 10), Placed("C2", 50, 0), Placed("C3", -10, 0)};
  Notes(0, 2, false);
  const AiViewSketch& round = drawing->sheets[0].views[1].sketches[0];
  EXPECT_EQ(Texts(round), QStringList{"C1"});
  EXPECT_EQ(round.textBoxes[0].origin, QPointF(3 - 2, 1));  // relative to the fence's centre

  // A rectangular fence from (22, 13) to (30, 17): x within 2 ± 2, y within ±1.
  drawing->sheets[0].views[1].fenceRadius = 0;
  drawing->sheets[0].views[1].fenceCornerOne = {22, 13};
  drawing->sheets[0].views[1].fenceCornerTwo = {30, 17};
  comps = {Placed("C4", 35, 5), Placed("C5", 35, 15)};
  Notes(0, 2, false);
  EXPECT_EQ(Texts(drawing->sheets[0].views[1].sketches[1]), QStringList{"C4"});
}

TEST_F(AiDrawingsTest, RefDesDeleteRemovesTheListedNotesOfTheSelectedSketch) {
  QStringList refDes = {"R1", "R3"};
  EXPECT_EQ(link.RefDesDelelte(refDes, &lbl1, &lbl2), 0);
  EXPECT_EQ(ShownMessages(), QStringList{"Документ недоступен"});
  comps = {Placed("R1", 0, 0), Placed("R2", 10, 0), Placed("R3", 20, 0), Placed("R33", 30, 0)};
  AiDocument* drawing = Drawing();
  Notes(0);
  EXPECT_EQ(link.RefDesDelelte(refDes, &lbl1, &lbl2), 0);
  EXPECT_EQ(ShownMessages().value(1), "Не наден выделенный один объект");
  drawing->selectedViews = {drawing->sheets[0].views[0].id};
  EXPECT_EQ(link.RefDesDelelte(refDes, &lbl1, &lbl2), 0);
  EXPECT_EQ(ShownMessages().value(2), "Выделен не эскиз");

  drawing->selectedViews.clear();
  drawing->selectedSketches = {{drawing->sheets[0].views[0].id, 0}};
  EXPECT_EQ(link.RefDesDelelte(refDes, &lbl1, &lbl2), 2);
  const AiViewSketch& s = drawing->sheets[0].views[0].sketches[0];
  EXPECT_EQ(Texts(s), QStringList({"R2", "R33"}));
  EXPECT_FALSE(s.editing);
  EXPECT_TRUE(lbl1.history.contains("Найдено в эскизе R33..."));
  EXPECT_TRUE(lbl2.history.contains("Удаление R1..."));
  EXPECT_EQ(ShownMessages().size(), 3);

  // A stop ends the walk with the sketch still in editing.
  App().bStopProcess = false;
  Doubles().events->onPump = [&] {
    if (lbl2.history.contains("Удаление R33...")) App().bStopProcess = true;
  };
  EXPECT_EQ(link.RefDesDelelte({"R2", "R33"}, &lbl1, &lbl2), 1);
  EXPECT_TRUE(s.editing);
}

}  // namespace
