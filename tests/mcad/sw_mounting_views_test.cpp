// The SolidWorks link's mounting views on the stand-in SolidWorks: which groups get views, where
// they go, their names and labels, the questions on the way, and what is closed at the end.

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <iostream>

#include "common/nothing_sweep.h"
#include "common/test_support.h"
#include "library/library_scan.h"
#include "mcad/export_driver.h"
#include "mcad/solidworks/sw_link.h"
#include "model/board_model.h"
#include "shell/app_state.h"
#include "shell/messages.h"
#include "shell/settings.h"
#include "shell/sinks.h"
#include "sw_fixture.h"

namespace {

class ViewsSW : public cls_SW {
 public:
  using cls_SW::FindMountingViewByModel;
  using cls_SW::ReferenceIsRight;
};

class SwMountingViewsTest : public SwStandInFixture {
 protected:
  void SetUp() override {
    SwStandInFixture::SetUp();
    app = cls->Start();
    QDir().mkpath(Path("lib"));
    Library().SetMcadMasks(QStringLiteral("2"));
    Library().McadSelected = {false, false, true};
    Settings().LibriaryPath2 = Path("lib");
    Model("R0805", 2, 1.25);
    Model("C0603", 1.6, 0.8);
    Model("SOT23", 3, 1.4);
    MountingDrawing("R0805", "R0805");
    MountingDrawing("C0603", "C0603");
    Board().CompsTop = {Comp("R1", "R0805"), Comp("C1", "C0603"), Comp("R2", "R0805")};
    Board().CompsBot = {Comp("VT1", "SOT23")};
  }
  void Model(const QString& name, double w, double h) {
    BoxPart(app, "lib/" + name + ".sldprt", w, h, 1);
    AddModelFileMatch(Library().Models, Path("lib"), name + ".sldprt");
  }
  // lib/<name>.slddrw with one view from below of lib/<model>.sldprt at (0.02, 0.02).
  void MountingDrawing(const QString& name, const QString& model, bool loaded = true) {
    auto* d = static_cast<SwDocument*>(app->NewDrawing2(13, QString(), 12, 0.08, 0.08));
    ASSERT_TRUE(
        d->AddModelView(Path("lib/" + model + ".sldprt"), "*Снизу", QPointF(0.02, 0.02), 1));
    d->sheets[0].views[0].loaded = loaded;
    ASSERT_EQ(d->SaveAs3(Path("lib/" + name + ".slddrw"), 0, 0), 0);
    app->Close(d);
  }
  SwDocument* Target() {
    return static_cast<SwDocument*>(app->NewDrawing2(13, QString(), 12, 0.42, 0.297));
  }
  void Insert(bool activeSheet, bool missing = false, bool all = false, bool sel = false) {
    link.InsertMountingViews(activeSheet, missing, all, sel, false, &label1, &label2);
  }
  static RecordingMessageSink& Messages() { return *Doubles().messages; }
  bool IsOpen(const QString& path) const {
    return app->GetOpenDocumentByName(Path(path)) != nullptr;
  }

  SwApplication* app = nullptr;
  ViewsSW link;
  RecordingStatusLabel label1, label2;
};

}  // namespace

TEST_F(SwMountingViewsTest, NothingWithoutLibraryDrawingsOrATargetDrawing) {
  Library().Models.clear();
  Insert(true);
  EXPECT_EQ(ShownMessages(), QStringList{"Модели в библиотеке отсутствуют"});
  EXPECT_TRUE(Export().TimerEnabled);

  Model("R0805", 2, 1.25);
  Board().CompsTop = {Comp("VT1", "SOT23")};
  Board().CompsBot.clear();
  Insert(true);
  EXPECT_EQ(ShownMessages().value(1), "Виды установки компонентов не обнаружены");
  EXPECT_FALSE(Export().TimerEnabled);

  Board().CompsTop = {Comp("R1", "R0805")};
  Export().TimerEnabled = true;
  app->NewPart();
  Insert(true);
  EXPECT_EQ(ShownMessages().value(2), "Чертеж недоступен.");
  EXPECT_EQ(ShownMessages().size(), 3);
}

TEST_F(SwMountingViewsTest, GroupsGoToANewSheetNamedLabelledAndLaidOut) {
  SwDocument* t = Target();
  Insert(false);
  ASSERT_EQ(t->sheets.size(), 2);
  EXPECT_EQ(t->GetCurrentSheet()->GetName(), "Лист2");
  const SwSheet& s = t->sheets[1];
  EXPECT_DOUBLE_EQ(s.width, 0.42);
  ASSERT_EQ(s.views.size(), 2);
  EXPECT_EQ(s.views[0].name, "Чертежный вид1 \"Установка R0805\"");
  EXPECT_TRUE(s.views[1].name.endsWith(" \"Установка C0603\""));
  // R0805 from below: 2 x 1 mm; C0603 1.6 x 1 mm. Pasted at (0.02, 0.02), moved by the cursor.
  const double x1 = 0.001 + 0.04, y1 = 0.297 - 0.0005 - 0.025;
  EXPECT_NEAR(s.views[0].at.x(), 0.02 + x1, 1e-12);
  EXPECT_NEAR(s.views[0].at.y(), 0.02 + y1, 1e-12);
  EXPECT_NEAR(s.views[1].at.x(), 0.02 + x1 + 0.001 + 0.01 + 0.0008, 1e-12);
  ASSERT_EQ(s.notes.size(), 2);
  EXPECT_EQ(s.notes[0].text, "Установка R1, R2");
  EXPECT_EQ(s.notes[0].view, s.views[0].name);
  EXPECT_EQ(s.notes[1].text, "Установка C1");
  EXPECT_NEAR(s.notes[0].at.x(), x1, 1e-12);
  EXPECT_GT(s.notes[0].at.y(), y1 + 0.0005);
  EXPECT_EQ(s.notes[0].justification, 2);
  // The library drawings opened here are closed; the target is active again; one wait a group.
  EXPECT_FALSE(IsOpen("lib/R0805.slddrw"));
  EXPECT_EQ(app->active(), t);
  EXPECT_EQ(Doubles().sound->slept, 1000);
  EXPECT_EQ(Doubles().events->locked, nullptr);
  EXPECT_EQ(ShownMessages().join("|").toStdString(),
            QStringList{"Не найдены чертежи с видами следующих компонентов:\r\r \r\n\r\n"
                        "\tType (Graphic Name)\r\n\r\n\tSOT23 ()\r\n\r\n"
                        "Не найдено чертежей - 1"}
                .join("|")
                .toStdString());
  EXPECT_FALSE(Export().TimerEnabled);
  EXPECT_TRUE(label1.Text().isEmpty());
  EXPECT_TRUE(label2.Text().isEmpty());
}

TEST_F(SwMountingViewsTest, OnlyMissingViewsGoASheetWidthFurtherAndOpenDrawingsStayOpen) {
  SwDocument* t = Target();
  t->AddModelView(Path("lib/R0805.sldprt"), "*Снизу", QPointF(0.1, 0.1), 1);
  ASSERT_TRUE(app->Open(Path("lib/C0603.slddrw")));
  app->ActivateDoc2(t->title(), true, *std::make_unique<long>().get());
  Insert(true, true);
  ASSERT_EQ(t->sheets.size(), 1);
  const SwSheet& s = t->sheets[0];
  ASSERT_EQ(s.views.size(), 2);
  EXPECT_TRUE(s.views[1].name.endsWith("\"Установка C0603\""));
  EXPECT_NEAR(s.views[1].at.x(), 0.02 + 0.0008 + 0.04 + 0.42, 1e-12);
  EXPECT_NEAR(s.notes[0].at.x(), 0.0008 + 0.04 + 0.42, 1e-12);
  EXPECT_TRUE(IsOpen("lib/C0603.slddrw")) << "open before the run, open after";
}

TEST_F(SwMountingViewsTest, ReplacingDeletesTheOldViewFirstAndTakesItsPlace) {
  SwDocument* t = Target();
  t->AddModelView(Path("lib/R0805.sldprt"), "*Снизу", QPointF(0.3, 0.2), 1);
  t->AddModelView(Path("lib/C0603.sldprt"), "*Снизу", QPointF(0.1, 0.1), 1);
  // Nothing selected: the message, nothing changed.
  Insert(true, false, false, true);
  EXPECT_EQ(ShownMessages(), QStringList{"Выделенные виды чертежа не обнаружены"});
  t->SelectByID2("Чертежный вид1", "DRAWINGVIEW", 0, 0, 0, false, 0, nullptr, 0);
  Insert(true, false, false, true);
  const SwSheet& s = t->sheets[0];
  ASSERT_EQ(s.views.size(), 2);
  EXPECT_EQ(s.views[0].name, "Чертежный вид2");
  EXPECT_EQ(s.views[1].name, "Чертежный вид1 \"Установка R0805\"");
  EXPECT_EQ(s.views[1].at, QPointF(0.3, 0.2));
  EXPECT_TRUE(label1.history.contains("Замена  R0805"));

  // Replace all: both groups, each in its old view's place.
  Insert(true, false, true, false);
  ASSERT_EQ(s.views.size(), 2);
  EXPECT_EQ(s.views[0].at, QPointF(0.3, 0.2));
  EXPECT_EQ(s.views[1].at, QPointF(0.1, 0.1));
  EXPECT_TRUE(s.views[1].name.endsWith("\"Установка C0603\""));
}

// SolidWorks hands back no sheet: the target's active sheet (1), the sheet just added (2), a
// library drawing's sheet (3). The run's message, no crash; a group whose drawing gave no sheet
// is passed over and the next one inserted.
TEST_F(SwMountingViewsTest, ASheetGivenAsNothingEndsInTheRunsMessage) {
  const struct {
    int call;
    qsizetype sheets, views;
  } cases[] = {{1, 1, 0}, {2, 2, 0}, {3, 2, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.call);
    Messages().shown.clear();
    SwDocument* t = Target();
    app->failures.FailAt("GetCurrentSheet", app->failures.Calls("GetCurrentSheet") + c.call,
                         PlannedFailure::Nothing);
    Insert(false);
    ASSERT_FALSE(ShownMessages().isEmpty());
    EXPECT_EQ(ShownMessages().front(),
              MessageText("CreateMountingViews:Объектная переменная не задана"));
    EXPECT_EQ(t->sheets.size(), c.sheets);
    qsizetype views = 0;
    for (const SwSheet& s : t->sheets) views += s.views.size();
    EXPECT_EQ(views, c.views);
    EXPECT_EQ(Doubles().events->locked, nullptr);
  }
}

// SolidWorks does not select the source view, or does not copy it (its clipboard keeps the view
// of the group before), or does not make a label: the group's views are not another model's, and
// the user is told; the other group is inserted as ever.
TEST_F(SwMountingViewsTest, AViewOrLabelSolidWorksDoesNotMakeIsTold) {
  const QString question = "Не могу вставить вид установки из файла ";
  const struct {
    const char* operation;
    QStringList views, labels, messages;
  } cases[] = {
      {"SelectByID2", {"C0603.sldprt"}, {"Установка C1"}, {question}},
      {"EditCopy",
       {"C0603.sldprt"},
       {"Установка C1"},
       {"Вставка вида установки R0805 не произошла", question}},
      {"InsertNote",
       {"R0805.sldprt", "C0603.sldprt"},
       {"Установка C1"},
       {MessageText("CreateMountingViews:Объектная переменная не задана")}},
  };
  Target();
  Insert(true);  // the clipboard holds the last group's view
  for (const auto& c : cases) {
    SCOPED_TRACE(c.operation);
    Messages().shown.clear();
    SwDocument* t = Target();
    app->failures.FailAt(c.operation, app->failures.Calls(c.operation) + 1,
                         PlannedFailure::Nothing);
    Insert(true);
    QStringList views, labels;
    for (const SwDrawingView& v : t->sheets[0].views) views << QFileInfo(v.model).fileName();
    for (const SwNote& n : t->sheets[0].notes) labels << n.text;
    EXPECT_EQ(views, c.views);
    EXPECT_EQ(labels, c.labels);
    const QStringList shown = ShownMessages();
    ASSERT_GE(shown.size(), c.messages.size()) << shown.join('|').toStdString();
    for (qsizetype i = 0; i < c.messages.size(); ++i)
      EXPECT_TRUE(shown[i].startsWith(c.messages[i])) << shown.join('|').toStdString();
  }
}

// Every call of the mounting views' run given as nothing in turn, once and for good, into a new
// sheet and into the active one: no crash, the window drawing is free again after each, and
// views not inserted were told.
TEST_F(SwMountingViewsTest, NoCallGivingNothingEndsTheProgram) {
  for (const bool activeSheet : {false, true}) {
    SCOPED_TRACE(activeSheet);
    NothingSweep sweep;
    sweep.failing = true;
    sweep.prepare = [&] {
      for (SwDocument* d : app->Documents()) app->Close(d);
      Target();
    };
    sweep.act = [&] { Insert(activeSheet); };
    sweep.after = [](const QString&) { EXPECT_EQ(Doubles().events->locked, nullptr); };
    sweep.work = [&] { return MadeInSolidWorks(app, dir.path()); };
    const QStringList calls = SweepCallsGivingNothing(*app, sweep);
    std::cout << sweep.runs << " runs over " << calls.size() << " calls\n";
    EXPECT_TRUE(calls.contains("GetCurrentSheet")) << calls.join(' ').toStdString();
  }
}

// A group's drawing SolidWorks does not open, or whose views it does not insert, is asked about;
// whatever the answer, the views are lost, and the step of the job has failed.
TEST_F(SwMountingViewsTest, AViewLostAfterTheQuestionFailsTheJobsStep) {
  const struct {
    const char* operation;
    int answer;
    const char* question;
  } cases[] = {
      {"OpenDoc6", MsgAnswer::Ok, "Не могу открыть чертеж с видом (видами) установки "},
      {"OpenDoc6", MsgAnswer::Cancel, "Не могу открыть чертеж с видом (видами) установки "},
      {"SelectByID2", MsgAnswer::Yes, "Не могу вставить вид установки из файла "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.operation) + " " + std::to_string(c.answer));
    Messages().shown.clear();
    Messages().answers = {c.answer};
    App().bStopProcess = App().bStepFailed = false;
    Target();
    app->failures.FailAt(c.operation, app->failures.Calls(c.operation) + 1,
                         PlannedFailure::Nothing);
    {
      const StepFailureWatch job(&App());
      Insert(true);
    }
    ASSERT_FALSE(ShownMessages().isEmpty());
    EXPECT_TRUE(ShownMessages()[0].startsWith(c.question)) << ShownMessages()[0].toStdString();
    EXPECT_TRUE(App().bStepFailed);
  }
}

TEST_F(SwMountingViewsTest, AnUnreadableDrawingAsksAndCancelStops) {
  QFile f(Path("lib/R0805.slddrw"));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("not a drawing");
  f.close();
  SwDocument* t = Target();
  for (int answer : {MsgAnswer::Ok, MsgAnswer::Cancel}) {
    SCOPED_TRACE(answer);
    Messages().shown.clear();
    Messages().answers = {answer};
    App().bStopProcess = false;
    const auto before = t->sheets[0].views.size();
    Insert(true);
    ASSERT_FALSE(Messages().shown.isEmpty());
    EXPECT_TRUE(
        Messages().shown[0].text.startsWith("Не могу открыть чертеж с видом (видами) установки "
                                            "компонента:\r\r\r\n\r\nType\t\t\tR0805"));
    // OK: C0603 follows; Cancel: nothing more.
    EXPECT_EQ(t->sheets[0].views.size(), before + (answer == MsgAnswer::Ok ? 1 : 0));
  }
}

TEST_F(SwMountingViewsTest, ADrawingOfAnotherModelOrWithoutAdmittedViewsIsPassedOver) {
  MountingDrawing("R0805", "SOT23");
  MountingDrawing("C0603", "C0603", false);
  SwDocument* t = Target();
  Messages().answers = {MsgAnswer::Ok, MsgAnswer::Ok, MsgAnswer::Yes};
  Insert(true);
  EXPECT_TRUE(t->sheets[0].views.isEmpty());
  ASSERT_GE(ShownMessages().size(), 3);
  EXPECT_TRUE(ShownMessages()[0].startsWith("Вид установки в файле\r\n" + Path("lib/R0805.slddrw") +
                                            "\r\n\r\nпоказывает установку не компонента"));
  EXPECT_EQ(ShownMessages()[1],
            "В чертеже \r\n" + Path("lib/C0603.slddrw") + "\r\nвиды установки не обнаружены");
  EXPECT_TRUE(ShownMessages()[2].startsWith("Не могу вставить вид установки из файла "));
  EXPECT_FALSE(IsOpen("lib/R0805.slddrw"));

  // Cancel on the first stops the run.
  Messages().shown.clear();
  Messages().answers = {MsgAnswer::Cancel};
  Insert(true);
  EXPECT_EQ(Messages().shown.size(), 1);
  EXPECT_TRUE(App().bStopProcess);
}

TEST_F(SwMountingViewsTest, TheModelNameMatchesTheDrawingTitleWithoutRegardToCase) {
  SwDocument* d = Target();
  d->AddModelView(Path("lib/R0805.sldprt"), "*Снизу", QPointF(0.1, 0.1), 1);
  const QVector<ISwView*> views = d->GetCurrentSheet()->GetViews();
  EXPECT_TRUE(link.ReferenceIsRight(views, "r0805", "p", "R", "G", "N", &label2));
  EXPECT_EQ(label2.Text(), "Проверка соответствия вида и модели...");
  EXPECT_TRUE(ShownMessages().isEmpty());
  ISwView* found = ViewsSW::FindMountingViewByModel(d->GetCurrentSheet(), Path("lib/r0805.slddrw"));
  ASSERT_TRUE(found);
  EXPECT_EQ(found->GetName2(), views[0]->GetName2());
  d->sheets[0].views[0].loaded = false;
  EXPECT_EQ(ViewsSW::FindMountingViewByModel(d->GetCurrentSheet(), Path("lib/R0805.slddrw")),
            nullptr);
  EXPECT_FALSE(link.ReferenceIsRight(d->GetCurrentSheet()->GetViews(), "R0805", "p", "R", "G", "N",
                                     &label2));
  // No admitted view: no question, the views are said to be missing.
  EXPECT_EQ(ShownMessages(), QStringList{"В чертеже \r\np\r\nвиды установки не обнаружены"});
}

TEST_F(SwMountingViewsTest, LayoutOnA3InRowsAndSheetWidths) {
  SwMountingLayout l;
  l.SW = 0.42;
  l.SH = 0.297;
  l.Place(0.025, 0.02);
  EXPECT_NEAR(l.X, 0.0525, 1e-12);
  EXPECT_NEAR(l.Y, 0.262, 1e-12);
  l.Place(0.025, 0.02);
  EXPECT_NEAR(l.X, 0.0875, 1e-12);
  // Fill the row: the group whose right edge plus 0.02 passes 0.42 starts a new row.
  while (l.Y > 0.2) l.Place(0.025, 0.02);
  EXPECT_NEAR(l.X, 0.0525, 1e-12);
  EXPECT_NEAR(l.Y, 0.192, 1e-12);
  // Rows below the sheet: the next sheet width from its top.
  l.Y = 0.01;
  l.XRight = 0.4;
  l.Place(0.025, 0.02);
  EXPECT_EQ(l.n, 1);
  EXPECT_NEAR(l.X, 0.0125 + 0.04 + 0.42, 1e-12);
  EXPECT_NEAR(l.Y, 0.262, 1e-12);
  // Too tall or too wide for a whole sheet: once to the top of the next width, not for ever.
  SwMountingLayout tall;
  tall.SW = 0.42;
  tall.SH = 0.297;
  tall.Place(0.05, 0.6);
  EXPECT_EQ(tall.n, 1);
  EXPECT_NEAR(tall.X, 0.025 + 0.04 + 0.42, 1e-12);
  EXPECT_NEAR(tall.Y, 0.297 - 0.3 - 0.025, 1e-12);
  SwMountingLayout wide;
  wide.SW = 0.1;
  wide.SH = 0.08;
  wide.Place(0.2, 0.02);
  EXPECT_EQ(wide.n, 1);
  EXPECT_NEAR(wide.X, 0.1 + 0.04 + 0.1, 1e-12);
  EXPECT_NEAR(wide.Y, 0.08 - 0.01 - 0.025, 1e-12);
}

TEST_F(SwMountingViewsTest, LabelsSixOnALineSevenPerLineAndEachDelimiter) {
  struct Case {
    const char* list;
    const char* delim;
    const char* label;
  };
  const Case cases[] = {
      {"R2, R1", "0", "Установка R1, R2"},
      {"C1, C3, C5, C7, C9, C11", "0", "Установка C1, C3, C5, C7, C9, C11"},
      {"C1, C3, C5, C7, C9, C11, C13", "0", "Установка\r\nC1, C3, C5, C7, C9, C11, C13"},
      {"C15, C1, C3, C5, C7, C9, C11, C13", "0",
       "Установка\r\nC1, C3, C5, C7, C9, C11, C13\r\nC15"},
      {"R3, R1, R2, R5", "0", "Установка R1-R3, R5"},
      {"R3, R1, R2", "1", "Установка R1–R3"},
      {"R3, R1, R2", "2", "Установка R1...R3"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(cls_SW::MountingLabel(c.list, c.delim), QString::fromUtf8(c.label)) << c.list;
}

// Views asked for on a new sheet: a sheet SolidWorks does not add, whose first sheet's size it
// does not give, or that it does not make the active one, leaves the views to the active sheet,
// and the user is told so (the job's step fails: the views are not where they were asked).
TEST_F(SwMountingViewsTest, ViewsPutOnTheActiveSheetForWantOfANewOneAreSaid) {
  // The call given as nothing, and which of its calls in the run (the first sheet's size is read
  // after the active sheet's).
  const struct {
    const char* call;
    int nth;
  } cases[] = {
      {"GetSheetNames", 1}, {"Sheet.GetProperties", 2}, {"NewSheet3", 1}, {"ActivateSheet", 1}};
  for (const auto& [call, nth] : cases) {
    SCOPED_TRACE(call);
    for (SwDocument* d : app->Documents()) app->Close(d);
    SwDocument* t = Target();
    Doubles().messages->shown.clear();
    app->failures.Clear();
    app->failures.FailAt(QString::fromLatin1(call), app->failures.Calls(call) + nth,
                         PlannedFailure::Nothing);
    AppState job;
    {
      const StepFailureWatch watch(&job);
      Insert(false);
    }
    app->failures.Clear();
    EXPECT_EQ(t->GetCurrentSheet()->GetName(), "Лист1");
    ASSERT_FALSE(t->sheets.isEmpty());
    EXPECT_EQ(t->sheets[0].views.size(), 2);
    const QStringList shown = ShownMessages();
    ASSERT_FALSE(shown.isEmpty());
    EXPECT_EQ(shown[0].toStdString(),
              "Новый лист для видов установки не добавлен или не открыт. Виды установки "
              "вставляются на активный лист Лист1.");
    EXPECT_TRUE(job.bStepFailed);
  }
}
