// The SolidWorks link's attribute notes on drawing views, checked on the notes, views and blocks
// of the stand-in SolidWorks' drawing.

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <cmath>
#include <iostream>
#include <string>

#include "common/nothing_sweep.h"
#include "common/test_support.h"
#include "library/model_library.h"
#include "mcad/solidworks/sw_link.h"
#include "model/board_model.h"
#include "shell/angles.h"
#include "shell/app_state.h"
#include "shell/messages.h"
#include "shell/sinks.h"
#include "sw_fixture.h"

namespace {

class NotesSW : public cls_SW {
 public:
  using cls_SW::AttrsAdd;
  using cls_SW::ExtendBoundsByPoints;
};

constexpr double kH = 0.0025;  // note height, metres (font size "2,5" mm)

class SwDrawingNotesTest : public SwStandInFixture {
 protected:
  void SetUp() override {
    SwStandInFixture::SetUp();
    app = cls->Start();
    EXPECT_TRUE(link.IsSWOpen());
    Library().McadSelected = {false, false, true};
    Board().BoardCenterX = 50;
    Board().BoardCenterY = 30;
    model = BoxPart(app, "board.sldprt", 100, 60, 1.6);
  }
  // An active drawing with a view of the board at (0.2, 0.15), scale 1: 0.15..0.25, 0.12..0.18.
  SwDocument* Drawing(int views = 1) {
    auto* d = static_cast<SwDocument*>(app->NewDrawing2(13, QString(), 12, 0.42, 0.297));
    for (int i = 0; i < views; ++i)
      d->AddModelView(model, "*Спереди", QPointF(0.2 + 0.1 * i, 0.15), 1);
    return d;
  }
  static ComponentPtr At(const QString& refDes, double x, double y, double angle = 0,
                         const QString& value = QStringLiteral("10k")) {
    ComponentPtr c = Comp(refDes, "R0805");
    c->Xc = x;
    c->Yc = y;
    c->RotationAng = angle;
    c->Value = value;
    return c;
  }
  void Run(int iAttrAdd, const QString& pos = "0", bool onlyInside = false, long numb = -1,
           double side = 1) {
    link.AttrToDrawView(side, comps, iAttrAdd, pos, "2,5", onlyInside, &label1, &label2, numb);
  }
  static const SwSheet& Sheet(SwDocument* d) { return d->sheets.front(); }

  SwApplication* app = nullptr;
  QString model;
  NotesSW link;
  ComponentArray comps;
  RecordingStatusLabel label1, label2;
};

}  // namespace

TEST_F(SwDrawingNotesTest, NotesStandAtTheComponentsInTheViewAboveTheirPoint) {
  comps = {At("R1", 60, 40), At("R2", 40, 20, OneAndHalfPi), At("R3", 10, 10)};
  comps[2]->Checked = false;
  SwDocument* d = Drawing();
  struct Case {
    const char* what;
    int attr;
    QString pos;
    QStringList texts;
    double dy;   // of R1 in note heights
    double dx2;  // of R2 in note heights
  };
  const QString both = QStringLiteral("<FONT effect=U>R1<FONT effect=RU>\r\n10k");
  const Case cases[] = {
      {"designators", 0, "0", {"R1", "R2"}, 0.6, 0},
      {"values", 1, "0", {"10k", "10k"}, 0.6, 0},
      {"both in one note", 3, "0", {both, "<FONT effect=U>R2<FONT effect=RU>\r\n10k"}, 1.2, 0},
      {"turned a quarter", 0, "1", {"R1", "R2"}, 0.6, -0.6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    d->sheets.front().notes.clear();
    Run(c.attr, c.pos);
    const SwSheet& s = Sheet(d);
    ASSERT_EQ(s.notes.size(), 2);
    EXPECT_EQ(s.notes[0].text, c.texts[0]);
    EXPECT_EQ(s.notes[1].text, c.texts[1]);
    // R1: 10 mm right of and 10 mm above the board centre; the view's centre is (0.2, 0.15).
    EXPECT_NEAR(s.notes[0].at.x(), 0.21, 1e-12);
    EXPECT_NEAR(s.notes[0].at.y(), 0.16 + c.dy * kH, 1e-12);
    EXPECT_NEAR(s.notes[1].at.x(), 0.19 + c.dx2 * kH, 1e-12);
    EXPECT_NEAR(s.notes[1].at.y(), 0.14 + (c.dx2 == 0 ? c.dy * kH : 0), 1e-12);
    EXPECT_DOUBLE_EQ(s.notes[0].height, kH);
    EXPECT_FALSE(s.notes[0].leader);
    EXPECT_EQ(s.notes[0].justification, 2);
    EXPECT_EQ(s.notes[1].angle, c.pos == "1" ? HalfPi : 0);
  }
  EXPECT_TRUE(ShownMessages().isEmpty());
}

TEST_F(SwDrawingNotesTest, PassesPerKindWithTheirSideTextsAndBlocks) {
  comps = {At("R1", 60, 40), At("R2", 40, 20)};
  struct Case {
    int attr;
    double side;
    QStringList status;
    int notes;
    QStringList blocks;
  };
  const QString top = "\"Атрибуты со слоя Top\"-1";
  const Case cases[] = {
      {0, 1, {"Нанесение БПО со слоя Top..."}, 2, {"Блок1 " + top}},
      {1, -1, {"Нанесение Value со слоя Bottom..."}, 2, {"Блок1 \"Атрибуты со слоя Bottom\"-1"}},
      {2,
       1,
       {"Нанесение БПО со слоя Top...", "Нанесение Value со слоя Top..."},
       4,
       {"Блок1 " + top, "Блок2 " + top}},
      {3, 1, {"Нанесение БПО/Value"}, 2, {"Блок1 " + top}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.attr);
    SwDocument* d = Drawing();
    label1.history.clear();
    Run(c.attr, "0", false, -1, c.side);
    EXPECT_EQ(label1.history, c.status);
    EXPECT_EQ(Sheet(d).notes.size(), c.notes);
    QStringList blocks;
    for (const auto& f : d->features())
      if (f->kind() == SwFeatureKind::Block) {
        blocks << f->name();
        // Each block holds the notes of its pass.
        EXPECT_EQ(static_cast<SwGroupFeature*>(f.get())->members.size(), 2);
      }
    EXPECT_EQ(blocks, c.blocks);
    app->Close(d);
  }
  // A taken block name: the next number.
  SwDocument* d = Drawing();
  d->AddGroup(SwFeatureKind::Folder, "Блок1 " + top, {});
  Run(0);
  EXPECT_TRUE(d->Find("Блок1 \"Атрибуты со слоя Top\"-2"));
  // Ten taken names: SolidWorks' own name stays.
  SwDocument* e = Drawing();
  for (int j = 1; j <= 10; ++j)
    e->AddGroup(SwFeatureKind::Folder, "Блок1 " + QString(top).replace("-1", "-%1").arg(j), {});
  Run(0);
  EXPECT_TRUE(e->Find("Блок1"));
  EXPECT_TRUE(ShownMessages().isEmpty());
}

TEST_F(SwDrawingNotesTest, TargetViewChoiceAndItsMessages) {
  comps = {At("R1", 60, 40)};
  // One view of the sheet: the notes go on it whatever is active.
  SwDocument* one = Drawing();
  Run(0);
  ASSERT_EQ(Sheet(one).notes.size(), 1);
  EXPECT_EQ(Sheet(one).notes[0].view, Sheet(one).views[0].name);
  // One view named without "*" among others: the sheet's first view, not the active one.
  SwDocument* named = Drawing(2);
  named->sheets.front().views[0].name = "*Изометрия";
  named->activeDrawingView = named->sheets.front().views[1].name;
  Run(0);
  ASSERT_EQ(Sheet(named).notes.size(), 1);
  EXPECT_EQ(Sheet(named).notes[0].view, "*Изометрия");
  EXPECT_NEAR(Sheet(named).notes[0].at.x(), 0.21, 1e-12);
  // Two views, the second active: its centre is 0.1 further right.
  SwDocument* two = Drawing(2);
  two->activeDrawingView = two->sheets.front().views[1].name;
  Run(0);
  ASSERT_EQ(Sheet(two).notes.size(), 1);
  EXPECT_NEAR(Sheet(two).notes[0].at.x(), 0.31, 1e-12);
  // Views 1 and 3 of the sheet.
  SwDocument* three = Drawing(3);
  Run(0, "0", false, 3);
  ASSERT_EQ(Sheet(three).notes.size(), 1);
  EXPECT_NEAR(Sheet(three).notes[0].at.x(), 0.41, 1e-12);
  EXPECT_TRUE(ShownMessages().isEmpty());

  struct Case {
    const char* what;
    std::function<void()> make;
    long numb;
    QString message;
  };
  const Case cases[] = {
      {"two views, none active", [&] { Drawing(2); }, -1, "Выделите один вид чертежа"},
      {"view 3 of two", [&] { Drawing(2); }, 3, "Вид 3 недоступен"},
      {"no views", [&] { Drawing(0); }, -1, "Виды чертежа на листе не обнаружены"},
      {"a part is active", [&] { app->NewPart(); }, -1, "Чертеж недоступен."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Doubles().messages->shown.clear();
    c.make();
    auto* active = static_cast<SwDocument*>(app->ActiveDoc());
    Run(0, "0", false, c.numb);
    EXPECT_EQ(ShownMessages(), QStringList{c.message});
    for (const SwSheet& s : active->sheets) EXPECT_TRUE(s.notes.isEmpty());
  }
}

// SolidWorks hands back nothing where an object was asked for: the step's message, no crash,
// no note past the failing one (a block not made keeps its notes), and the window drawing is free
// again.
TEST_F(SwDrawingNotesTest, AnObjectGivenAsNothingEndsInAMessage) {
  comps = {At("R1", 60, 40)};
  const QString report = MessageText("AttrsAdd:Объектная переменная не задана");
  const struct {
    const char* operation;
    long numb;
    QString message;
    qsizetype notes;
  } cases[] = {
      {"GetCurrentSheet", -1, "Виды чертежа на листе не обнаружены", 0},
      {"GetFirstView", -1, "Виды чертежа на листе не обнаружены", 0},
      {"GetFirstView", 1, "Вид 1 недоступен", 0},
      {"Frame", -1, report, 0},
      {"GetUserPreferenceTextFormat", -1, report, 0},
      {"InsertNote", -1, report, 0},
      {"MakeSketchBlockFromSelected", -1, report, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.operation);
    Doubles().messages->shown.clear();
    SwDocument* d = Drawing();
    app->failures.FailAt(c.operation, app->failures.Calls(c.operation) + 1,
                         PlannedFailure::Nothing);
    Run(0, "0", false, c.numb);
    ASSERT_FALSE(ShownMessages().isEmpty());
    EXPECT_EQ(ShownMessages().front(), c.message);
    EXPECT_EQ(Sheet(d).notes.size(), c.notes);
    EXPECT_EQ(Doubles().events->locked, nullptr);
  }
}

// The notes of a pass SolidWorks does not select are joined into no block: they stay on the sheet,
// and the side's block is named as not made (it went missing unseen). The value pass of two
// passes selects its notes anew, the view no longer among the selection.
TEST_F(SwDrawingNotesTest, ABlockOfNotesSolidWorksDoesNotSelectIsNamed) {
  comps = {At("R1", 60, 40)};
  for (const double side : {1.0, -1.0}) {
    SCOPED_TRACE(side);
    Doubles().messages->shown.clear();
    SwDocument* d = Drawing();
    app->failures.FailAlways("MultiSelect2", PlannedFailure::Nothing);
    Run(2, "0", false, -1, side);
    app->failures.Clear();
    EXPECT_EQ(ShownMessages(),
              QStringList{QStringLiteral("Не могу объединить атрибуты в блок \"Атрибуты со слоя ") +
                          (side > 0 ? "Top" : "Bottom") + "\""});
    EXPECT_EQ(Sheet(d).notes.size(), 2);
    int blocks = 0;
    for (const auto& f : d->features()) blocks += f->kind() == SwFeatureKind::Block;
    EXPECT_EQ(blocks, 1);
  }
}

// Every call of the notes' run given as nothing in turn, once and for good, in each notes choice:
// no crash, the window drawing is free again after each, and notes not made were told.
TEST_F(SwDrawingNotesTest, NoCallGivingNothingEndsTheProgram) {
  comps = {At("R1", 60, 40), At("R2", 40, 20, OneAndHalfPi)};
  for (const int choice : {0, 1, 2, 3})
    for (const long numb : {-1L, 1L}) {
      SCOPED_TRACE(std::to_string(choice) + " " + std::to_string(numb));
      NothingSweep sweep;
      sweep.failing = true;
      sweep.prepare = [&] {
        for (SwDocument* d : app->Documents())
          if (d->type() == SwDocType::Drawing) app->Close(d);
        Drawing();
      };
      sweep.act = [&] { Run(choice, "0", false, numb); };
      sweep.after = [](const QString&) { EXPECT_EQ(Doubles().events->locked, nullptr); };
      sweep.work = [&] { return MadeInSolidWorks(app, dir.path()); };
      const QStringList calls = SweepCallsGivingNothing(*app, sweep);
      std::cout << "choice " << choice << ", view " << numb << ": " << sweep.runs << " runs over "
                << calls.size() << " calls\n";
      EXPECT_TRUE(calls.contains("GetCurrentSheet") || numb != -1) << calls.join(' ').toStdString();
      EXPECT_TRUE(calls.contains("GetFirstView")) << calls.join(' ').toStdString();
    }
}

TEST_F(SwDrawingNotesTest, OnlyInsideTheViewBoundary) {
  // R1 inside, R2 on the box's right edge (x = 0.25 after the shift), R3 outside.
  comps = {At("R1", 60, 40), At("R2", 100, 30), At("R3", 120, 30)};
  SwDocument* d = Drawing();
  Run(0, "0", true);
  ASSERT_EQ(Sheet(d).notes.size(), 1);
  EXPECT_EQ(Sheet(d).notes[0].text, "R1");

  // A section view: nothing, no message.
  SwDocument* section = Drawing();
  section->sheets.front().views[0].type = 2;
  Run(0, "0", true);
  EXPECT_TRUE(Sheet(section).notes.isEmpty());

  // A detail view at scale 2 whose boundary is given from the board centre (50, 30): notes of
  // components near (60, 40) are measured against it. R1 stands at its centre, R4 on its
  // circle (5 mm to the left), R5 beyond it.
  struct Case {
    const char* what;
    QVector<ProfileCurve> boundary;
    QStringList notes;
  };
  const double m = 0.001;
  const double up = 0.6 * kH / (2 * m);  // the note's shift in the board's millimetres
  const Case cases[] = {
      {"full circle", {ProfileCurve::Circle({10 * m, 10 * m}, 5 * m)}, {"R1", "R4"}},
      {"arc, not full",
       {ProfileCurve::Arc({10 * m, 10 * m}, {15 * m, 10 * m}, {5 * m, 10 * m}, false)},
       {}},
      {"lines: a box 10 x 6 mm",
       {ProfileCurve::Line({5 * m, 7 * m}, {15 * m, 7 * m}),
        ProfileCurve::Line({15 * m, 7 * m}, {15 * m, 13 * m}),
        ProfileCurve::Line({15 * m, 13 * m}, {5 * m, 13 * m}),
        ProfileCurve::Line({5 * m, 13 * m}, {5 * m, 7 * m})},
       {"R1", "R4"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    comps = {At("R1", 60, 40 - up), At("R4", 55, 40 - up), At("R5", 64.9, 44.9)};
    SwDocument* det = Drawing();
    SwDrawingView& v = det->sheets.front().views[0];
    v.type = 3;
    v.scale = 2;
    v.detail = c.boundary;
    Run(0, "0", true);
    QStringList texts;
    for (const SwNote& n : Sheet(det).notes) texts << n.text;
    EXPECT_EQ(texts, c.notes);
  }
  // A boundary of one line is not a circle.
  SwDocument* bad = Drawing();
  bad->sheets.front().views[0].type = 3;
  bad->sheets.front().views[0].detail = {ProfileCurve::Line({0, 0}, {0.01, 0})};
  Run(0, "0", true);
  EXPECT_EQ(ShownMessages(), QStringList{"Контур границы выносного вида должен быть окружностью"});
}

TEST_F(SwDrawingNotesTest, BoxGrowsByThePointsOnly) {
  SwDocument* d = Drawing();
  d->sheets.front().views[0].type = 3;
  d->sheets.front().views[0].detail = {ProfileCurve::Line({-0.002, 0.003}, {0.004, -0.001})};
  ISwView* v = d->GetFirstView()->GetNextView();
  ISwSketchSegment* seg = v->GetDetailCircle()->GetSegments().front();
  double x1 = 0, y1 = 0, x2 = 0.001, y2 = 0.001;
  NotesSW::ExtendBoundsByPoints(seg->GetStartPoint2(), seg->GetEndPoint2(), x1, y1, x2, y2);
  EXPECT_EQ(std::vector<double>({x1, y1, x2, y2}),
            std::vector<double>({-0.002, -0.001, 0.004, 0.003}));
}

TEST_F(SwDrawingNotesTest, ErrorReportsTheComponentAndKeepsWhatWasMade) {
  comps = {At("R1", 60, 40), At("R2", 40, 20)};
  SwDocument* d = Drawing();
  app->failures.FailAt("Annotation.Select2", 2, PlannedFailure::AutomationError);
  Run(0);
  EXPECT_EQ(Sheet(d).notes.size(), 2);
  EXPECT_EQ(ShownMessages(),
            QStringList({MessageText("AttrsAdd:Automation error"), MessageText("i = 1"),
                         MessageText("Attr:R2"), MessageText("FormatedText:")}));
  EXPECT_EQ(Doubles().events->locked, nullptr);
}
