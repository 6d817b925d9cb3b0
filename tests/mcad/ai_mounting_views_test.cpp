// The Inventor link's mounting views on the stand-in Inventor: which kinds get views, the identity
// check of a library drawing, the rows on the sheet, the marks and notes, the copy of the
// models, the list of kinds without a drawing, and the refresh of views already inserted.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <iostream>

#include "ai_fixture.h"
#include "common/nothing_sweep.h"
#include "common/sketch_entities.h"
#include "common/test_support.h"
#include "library/library_scan.h"
#include "mcad/export_driver.h"
#include "mcad/export_road_host.h"
#include "mcad/inventor/ai_link.h"
#include "platform/inventor/ai_standin.h"
#include "shell/messages.h"

namespace {

class ViewsAI : public cls_AI {
 public:
  using cls_AI::CollectMountingViews;
};

void ExpectAt(const AiDrawingView& v, double x, double y) {
  EXPECT_NEAR(v.at.x(), x, 1e-9);
  EXPECT_NEAR(v.at.y(), y, 1e-9);
}

class AiMountingViewsTest : public AiStandInFixture {
 protected:
  void SetUp() override {
    AiStandInFixture::SetUp();
    app = classes->Start();
    QDir().mkpath(Path("lib"));
    QDir().mkpath(Path("out/ComponentsPCB"));
    Library().SetMcadMasks(QStringLiteral("0"));
    Library().McadSelected = {true, false, false};
    Library().ComponentsPcbFolder = Path("out/ComponentsPCB");
    // Drawings stand beside their models in the library.
    Settings().LibriaryPath2 = Path("lib");
    Model("DIP14.ipt");
    Model("SO14.ipt");
    Drawing("DIP14", "DIP14.ipt");
  }
  QString Path(const QString& name) const { return QDir::cleanPath(dir.filePath(name)); }
  void Model(const QString& fileName) {
    auto* doc = static_cast<AiDocument*>(app->Add(AiValue::kPartDocument, QString(), true));
    doc->SetFullFileName(Path("lib/" + fileName));
    doc->Save();
    doc->Close(true);
    AddModelFileMatch(Library().Models, Path("lib"), fileName);
  }
  // A library drawing lib/<name>.idw whose first sheet shows the model in each view.
  void Drawing(const QString& name, const QString& model, int views = 1, double width = 6) {
    auto* doc = static_cast<AiDocument*>(app->Add(AiValue::kDrawingDocument, QString(), true));
    for (int i = 0; i < views; ++i) {
      AiDrawingView v = MakeAiView("base", Path("lib/" + model), 2, {10.0 + i, 10});
      v.width = width;
      v.height = 4;
      doc->sheets[0].views << v;
    }
    doc->SetFullFileName(Path("lib/" + name + ".idw"));
    doc->Save();
    doc->Close(true);
  }
  static ComponentPtr Kind(const QString& refDes, const QString& type) {
    return Comp(refDes, type);
  }
  AiDocument* Target() {
    auto* doc = static_cast<AiDocument*>(app->Add(AiValue::kDrawingDocument, QString(), true));
    return doc;
  }
  void Create(bool activeSheet = true, bool onlyMissing = false, bool copy = false) {
    link.CreateMountingViews(activeSheet, onlyMissing, copy, &lbl1, &lbl2);
  }
  static RecordingMessageSink& Messages() { return *Doubles().messages; }
  static QString Mark(const AiDrawingView& v) {
    return v.attributes ? v.attributes->ValueOf("TOLMEN", "MountingViewRelativePath") : QString();
  }

  AiApplication* app = nullptr;
  ViewsAI link;
  RecordingStatusLabel lbl1, lbl2;
};

TEST_F(AiMountingViewsTest, NothingWithoutLibraryOrDrawings) {
  Board().CompsTop = {Kind("U1", "DIP14")};
  Library().Models.clear();
  Create();
  EXPECT_EQ(ShownMessages(), QStringList{"Модели в библиотеке отсутствуют"});
  EXPECT_TRUE(Export().TimerEnabled);
  Model("DIP14.ipt");
  Board().CompsTop = {Kind("X1", "QFP44"), Kind("X2", "SOT23")};
  Create();
  EXPECT_EQ(ShownMessages().value(1), "Все виды установки компонентов недоступны");
  EXPECT_FALSE(Export().TimerEnabled);  // the time shown is that of the work
  EXPECT_EQ(app->Count(), 0);           // no drawing was made
}

TEST_F(AiMountingViewsTest, ViewsAreCopiedMarkedAndNotedAndMissingKindsListed) {
  Board().CompsTop = {Kind("R3", "DIP14"), Kind("R1", "DIP14"), Kind("X1", "QFP44")};
  Board().CompsBot = {Kind("R2", "DIP14"), Kind("R5", "DIP14")};
  AiDocument* target = Target();
  Create();
  ASSERT_EQ(target->sheets.size(), 1);
  ASSERT_EQ(target->sheets[0].views.size(), 1);
  const AiDrawingView& v = target->sheets[0].views[0];
  EXPECT_EQ(v.model, Path("lib/DIP14.ipt"));
  EXPECT_EQ(Mark(v), Path("lib/DIP14.idw"));
  // First in the row: 10 + w/2 from the left, 8 below the top (A3: 42 x 29.7).
  ExpectAt(v, 13, 29.7 - 8);
  ASSERT_EQ(v.sketches.size(), 1);
  EXPECT_EQ(v.sketches[0].name, "Установка R1...");
  ASSERT_EQ(v.sketches[0].textBoxes.size(), 1);
  const AiViewTextBox& note = v.sketches[0].textBoxes[0];
  EXPECT_EQ(note.text, "Установка R1...R3, R5");
  EXPECT_EQ(note.origin, QPointF(0, 1.5 * 4 / 2));
  EXPECT_DOUBLE_EQ(note.width, 4.5);  // 1.5 x 6 / 2, above the least 4
  EXPECT_EQ(note.horizontal, AiValue::kAlignTextLeft);
  EXPECT_EQ(note.vertical, AiValue::kAlignTextUpper);
  EXPECT_FALSE(v.sketches[0].editing);
  ASSERT_EQ(Messages().shown.size(), 1);
  EXPECT_FALSE(Export().TimerEnabled);
  EXPECT_EQ(
      Messages().shown[0].text,
      MessageText("Не найдены чертежи с видами следующих компонентов: \r\n\r\n\tType (Graphic "
                  "Name)\r\n\r\n\tQFP44 ()\r\n\r\nНе найдено чертежей - 1"));
  // The library drawing is closed again, the target active.
  EXPECT_EQ(app->Holder(Path("lib/DIP14.idw")), nullptr);
  EXPECT_EQ(app->active(), target);
  EXPECT_EQ(lbl1.history.back(), QString());
}

TEST_F(AiMountingViewsTest, DrawingOfAnotherComponentIsQuestionedAndCancelStops) {
  Drawing("SO14", "DIP14.ipt");  // SO14.idw shows DIP14.ipt
  Board().CompsTop = {Kind("U9", "SO14"), Kind("U1", "DIP14")};
  AiDocument* target = Target();
  Create();  // OK to the question: SO14 passed over
  ASSERT_EQ(Messages().shown.size(), 1);
  EXPECT_EQ(Messages().shown[0].text,
            MessageText("Вид установки в файле\r\n" + Path("lib/SO14.idw") +
                        "\r\n\r\nпоказывает установку не компонента\r\nType\t\t\tSO14\r\nGraphic "
                        "Name\t\r\nPart Number\t\r\n\r\nДля продолжения выберите ОК."));
  ASSERT_EQ(target->sheets[0].views.size(), 1);
  EXPECT_EQ(Mark(target->sheets[0].views[0]), Path("lib/DIP14.idw"));
  Messages().answers = {MsgAnswer::Cancel};
  Create();
  EXPECT_TRUE(App().bStopProcess);
  EXPECT_EQ(target->sheets[0].views.size(), 1);
}

TEST_F(AiMountingViewsTest, UnopenableDrawingOrFailedCopyIsAskedAbout) {
  Drawing("SO14", "SO14.ipt");
  Board().CompsTop = {Kind("U9", "SO14"), Kind("U1", "DIP14")};
  AiDocument* target = Target();
  // SO14's drawing cannot be opened: OK passes the kind over, DIP14 still gets its view.
  app->failures.FailAt("Documents.Open", 1, PlannedFailure::AutomationError);
  Create();
  ASSERT_EQ(Messages().shown.size(), 1);
  EXPECT_EQ(Messages().shown[0].text,
            MessageText("Не доступен чертеж с видом установки компонента:\r\n\r\nType\t\t\tSO14"
                        "\r\nGraphic Name\t\r\nPart Number\t"));
  ASSERT_EQ(target->sheets[0].views.size(), 1);
  EXPECT_EQ(Mark(target->sheets[0].views[0]), Path("lib/DIP14.idw"));
  // Cancel stops before anything is inserted.
  app->failures.FailAt("Documents.Open", app->failures.Calls("Documents.Open") + 1,
                       PlannedFailure::AutomationError);
  Messages().answers = {MsgAnswer::Cancel};
  Create();
  EXPECT_TRUE(App().bStopProcess);
  EXPECT_EQ(target->sheets[0].views.size(), 1);
  App().bStopProcess = false;

  // A view that cannot be copied: Yes goes on with the next kind, No ends at once.
  app->failures.FailAt("View.CopyTo", app->failures.Calls("View.CopyTo") + 1,
                       PlannedFailure::AutomationError);
  Messages().shown.clear();
  Create();
  ASSERT_GE(Messages().shown.size(), 1);
  EXPECT_EQ(Messages().shown[0].text,
            MessageText("Не могу вставить вид из файла \r\n\r\n" + Path("lib/SO14.idw") +
                        "\r\n\r\nПродолжить вставку видов установки?"));
  EXPECT_EQ(target->sheets[0].views.size(), 2);  // DIP14's once more
  app->failures.FailAt("View.CopyTo", app->failures.Calls("View.CopyTo") + 1,
                       PlannedFailure::AutomationError);
  Messages().shown.clear();
  Messages().answers = {MsgAnswer::No};
  Create();
  EXPECT_EQ(Messages().shown.size(), 1);  // no list at the end
  EXPECT_EQ(target->sheets[0].views.size(), 2);
}

// A kind whose views are not inserted ends the job with errors, whatever the answer to going on:
// a drawing that cannot be opened, a view that cannot be copied, a drawing of another component.
TEST_F(AiMountingViewsTest, AViewNotInsertedEndsTheJobWithErrorsWhateverTheAnswer) {
  Drawing("SO14", "SO14.ipt");
  Model("SO8.ipt");
  Drawing("SO8", "DIP14.ipt");
  Board().CompsTop = {Kind("U9", "SO14"), Kind("U1", "DIP14")};
  Target();
  for (const char* call : {"Documents.Open", "View.CopyTo", ""}) {
    SCOPED_TRACE(call);
    if (!*call) Board().CompsTop[0] = Kind("U9", "SO8");  // SO8.idw shows DIP14.ipt
    if (*call)
      app->failures.FailAt(call, app->failures.Calls(call) + 1, PlannedFailure::AutomationError);
    App().bStepFailed = false;
    Messages().shown.clear();
    Messages().answers = {MsgAnswer::Ok};
    if (QByteArray(call) == "View.CopyTo") Messages().answers = {MsgAnswer::Yes};
    {
      const StepFailureWatch job(&App());
      Create();
    }
    EXPECT_FALSE(App().bStopProcess);
    EXPECT_TRUE(App().bStepFailed) << Messages().shown.value(0).text.toStdString();
  }
}

TEST_F(AiMountingViewsTest, ViewsAreLaidOutInRowsOnANewSheet) {
  Drawing("DIP14", "DIP14.ipt", 3, 15);
  Board().CompsTop = {Kind("U1", "DIP14")};
  AiDocument* target = Target();
  target->sheets[0].size = 9997;
  target->sheets[0].orientation = kAiPortrait;
  Create(false);
  ASSERT_EQ(target->sheets.size(), 2);
  const AiSheet& sheet = target->sheets[1];
  EXPECT_EQ(sheet.size, 9997);
  EXPECT_EQ(sheet.orientation, kAiPortrait);  // 21 x 29.7
  EXPECT_EQ(target->activeSheet, 1);
  ASSERT_EQ(sheet.views.size(), 3);
  // Each view is wider than what is left of the row: a new row 8 lower every time.
  ExpectAt(sheet.views[0], 17.5, 21.7);
  ExpectAt(sheet.views[1], 17.5, 13.7);
  ExpectAt(sheet.views[2], 17.5, 5.7);
  // On a wide sheet they share the row.
  target->sheets[0].size = 9993;
  target->sheets[0].orientation = kAiLandscape;
  Create(false);
  const AiSheet& wide = target->sheets[2];
  ExpectAt(wide.views[0], 17.5, 84.1 - 8);
  ExpectAt(wide.views[1], 17.5 + 7.5 + 10 + 7.5, 84.1 - 8);
  ExpectAt(wide.views[2], 17.5 + 2 * (7.5 + 10 + 7.5), 84.1 - 8);
  // Only the first view of the kind carries the note.
  EXPECT_EQ(wide.views[0].sketches.size(), 1);
  EXPECT_TRUE(wide.views[1].sketches.isEmpty());
}

TEST_F(AiMountingViewsTest, OnlyMissingViewsAreInsertedOnceAndWithoutBeingAskedTwice) {
  Board().CompsTop = {Kind("U1", "DIP14")};
  AiDocument* target = Target();
  Create(true, true);
  Create(true, true);
  EXPECT_EQ(target->sheets[0].views.size(), 1);
  Create(true, false);
  EXPECT_EQ(target->sheets[0].views.size(), 2);
}

TEST_F(AiMountingViewsTest, ModelsShownAreCopiedIntoTheComponentsFolder) {
  Board().CompsTop = {Kind("U1", "DIP14")};
  AiDocument* target = Target();
  Create();
  target->SetFullFileName(Path("out/board.idw"));
  target->Save();
  Create(true, false, true);
  EXPECT_TRUE(QFile::exists(Path("out/ComponentsPCB/DIP14.ipt")));
  EXPECT_TRUE(app->commands.contains("AppRefreshCmd"));
  // The drawing open in Inventor shows the copy after the refresh, in the view saved before and
  // in the one inserted now.
  ASSERT_EQ(target->sheets[0].views.size(), 2);
  for (const AiDrawingView& v : target->sheets[0].views)
    EXPECT_EQ(v.model, Path("out/ComponentsPCB/DIP14.ipt"));
  EXPECT_TRUE(target->IsUnsaved());
}

TEST_F(AiMountingViewsTest, RefreshPutsAFreshCopyInPlaceKeepingTheNotes) {
  Board().CompsTop = {Kind("R1", "DIP14"), Kind("R2", "DIP14")};
  AiDocument* target = Target();
  Create();
  ASSERT_EQ(target->sheets[0].views.size(), 1);
  target->sheets[0].views[0].at = {20, 12};
  // Something that is not a mounting view stays as it is.
  target->sheets[0].views << MakeAiView("base", Path("lib/SO14.ipt"), 1, {5, 5});
  // The library drawing changed since.
  Drawing("DIP14", "DIP14.ipt", 1, 9);
  link.RefreshMountingViews(true, false, &lbl1);
  EXPECT_TRUE(ShownMessages().isEmpty()) << ShownMessages().join('|').toStdString();
  ASSERT_EQ(target->sheets[0].views.size(), 2);
  const AiDrawingView& fresh = target->sheets[0].views[1];
  EXPECT_EQ(target->sheets[0].views[0].model, Path("lib/SO14.ipt"));
  EXPECT_DOUBLE_EQ(fresh.width, 9);
  EXPECT_EQ(fresh.at, QPointF(20, 12));
  EXPECT_EQ(Mark(fresh), Path("lib/DIP14.idw"));
  ASSERT_EQ(fresh.sketches.size(), 1);
  EXPECT_EQ(fresh.sketches[0].name, "Установка R1...");
  EXPECT_EQ(fresh.sketches[0].textBoxes.value(0).text, "Установка R1, R2");

  // The selected views only.
  target->selectedViews.clear();
  link.RefreshMountingViews(false, true, &lbl1);
  EXPECT_EQ(ShownMessages().value(0), "Не выделено ни одного вида");
  target->selectedViews << fresh.id;
  link.RefreshMountingViews(false, true, &lbl1);
  EXPECT_EQ(target->sheets[0].views.size(), 2);
  EXPECT_EQ(target->sheets[0].views[1].at, QPointF(20, 12));
}

TEST_F(AiMountingViewsTest, KindsNotedDrawingsAndNotesHaveNoLimit) {
  // 240 kinds without a drawing, then the one with a drawing in the 241st row.
  for (int i = 1; i <= 240; ++i)
    Board().CompsTop.push_back(Kind(QStringLiteral("X%1").arg(i), QStringLiteral("T%1").arg(i)));
  Board().CompsTop.push_back(Kind("U1", "DIP14"));
  // A drawing already showing 250 views of another model.
  AiDocument* target = Target();
  for (int i = 0; i < 250; ++i)
    target->sheets[0].views << MakeAiView("base", Path("lib/SO14.ipt"), 1, {5, 5});
  Create(true, true);
  ASSERT_EQ(target->sheets[0].views.size(), 251);
  EXPECT_EQ(Mark(target->sheets[0].views.back()), Path("lib/DIP14.idw"));
  ASSERT_EQ(ShownMessages().size(), 1);
  EXPECT_TRUE(ShownMessages()[0].contains("\tT240 ()"));
  EXPECT_TRUE(ShownMessages()[0].endsWith("Не найдено чертежей - 240"));
  // Its drawing is noted past the 201st view: not inserted again.
  Create(true, true);
  EXPECT_EQ(target->sheets[0].views.size(), 251);

  // A note of 120 text boxes is kept whole by the refresh.
  AiViewSketch& note = target->sheets[0].views.back().sketches[0];
  for (int i = 0; i < 119; ++i) {
    AiViewTextBox box = note.textBoxes[0];
    box.text = QStringLiteral("N%1").arg(i);
    note.textBoxes << box;
  }
  target->selectedViews = {target->sheets[0].views.back().id};
  link.RefreshMountingViews(false, true, &lbl1);
  ASSERT_EQ(target->sheets[0].views.size(), 251);
  const AiDrawingView& fresh = target->sheets[0].views.back();
  EXPECT_EQ(Mark(fresh), Path("lib/DIP14.idw"));
  ASSERT_EQ(fresh.sketches.size(), 1);
  ASSERT_EQ(fresh.sketches[0].textBoxes.size(), 120);
  EXPECT_EQ(fresh.sketches[0].textBoxes.back().text, "N118");
}

TEST_F(AiMountingViewsTest, RefreshMessages) {
  link.RefreshMountingViews(true, false, &lbl1);
  EXPECT_EQ(ShownMessages().value(0), "Чертеж недоступен");
  AiDocument* target = Target();
  target->sheets[0].views << MakeAiView("base", Path("lib/SO14.ipt"), 1, {5, 5});
  link.RefreshMountingViews(true, false, &lbl1);
  EXPECT_EQ(ShownMessages().value(1), "Видов для обновления не найдено.");
  // A mounting view whose drawing is nowhere.
  Board().CompsTop = {Kind("U1", "DIP14")};
  Create();
  QFile::remove(Path("lib/DIP14.idw"));
  link.RefreshMountingViews(true, false, &lbl1);
  EXPECT_EQ(Messages().shown.value(2).text, MessageText("Чертеж с видом установки компонента\r\n" +
                                                        Path("lib/DIP14.ipt") + "не найден."));
}

TEST_F(AiMountingViewsTest, OnlyMarkedViewsAreCollected) {
  AiDocument* drawing = Target();
  for (int i = 0; i < 3; ++i)
    drawing->sheets[0].views << MakeAiView("base", Path("lib/DIP14.ipt"), 1, {5.0 * i, 5});
  IAiSheet* sheet = drawing->Sheets()->Item(1);
  sheet->View(2)->AttributeSets()->Add("TOLMEN")->Add("MountingViewRelativePath",
                                                      AiValue::kStringType, "x.idw");
  sheet->View(3)->AttributeSets()->Add("TOLMEN")->Add("Other", AiValue::kStringType, "y");
  QVector<IAiDrawingView*> views;
  long count = 0;
  for (int v = 1; v <= 3; ++v) ViewsAI::CollectMountingViews(views, sheet->View(v), true, count);
  ViewsAI::CollectMountingViews(views, nullptr, true, count);
  ASSERT_EQ(count, 1);
  EXPECT_EQ(views.value(0), sheet->View(2));
  // Without appending the view takes the last place counted.
  ViewsAI::CollectMountingViews(views, sheet->View(1), false, count);
  EXPECT_EQ(views.value(0), sheet->View(2));
  sheet->View(1)->AttributeSets()->Add("TOLMEN")->Add("MountingViewRelativePath",
                                                      AiValue::kStringType, "z.idw");
  ViewsAI::CollectMountingViews(views, sheet->View(1), false, count);
  EXPECT_EQ(count, 1);
  EXPECT_EQ(views.value(0), sheet->View(1));
}

// Every call of a refresh of all mounting views given as nothing and failing in turn, once and for
// good, through the job window ("Вставить виды установки", replace all): the mounting view is
// refreshed whole (a fresh copy of the library's changed view in its place, with its mark and its
// note) or stays as it was and is named, and that job ends with errors. Never the old view left
// without a word, nor the old view beside a fresh copy, nor a copy without its note.
TEST_F(AiMountingViewsTest, EveryViewIsRefreshedWholeOrKeptAndNamed) {
  Board().CompsTop = {Kind("R1", "DIP14"), Kind("R2", "DIP14")};
  Board().BoardLAC = {Line(0, 0, 40, 0), Line(40, 0, 40, 30), Line(40, 30, 0, 30),
                      Line(0, 30, 0, 0)};
  InstallMcadLinks([this](int i) -> IMcadLink* { return i == kMcadInventor ? &link : nullptr; });
  ExportChoices x;
  x.mcad = kMcadInventor;
  x.action = 6;
  x.plateThick = QStringLiteral("1,5");
  x.replaceMVOn = x.replaceAll = true;
  AiDocument* target = nullptr;
  NothingSweep sweep;
  sweep.failing = true;
  sweep.jobs = true;
  sweep.prepare = [&] {
    for (AiDocument* d : app->OpenDocuments()) d->Close(true);
    Drawing("DIP14", "DIP14.ipt", 1, 6);
    target = Target();
    Create();
    ASSERT_EQ(target->sheets[0].views.size(), 1);
    target->sheets[0].views[0].at = {20, 12};
    // The library drawing changed since.
    Drawing("DIP14", "DIP14.ipt", 1, 9);
    Messages().shown.clear();
  };
  sweep.act = [&] { ExportThroughJobWindow(x, &lbl1, &lbl2); };
  // The mounting views of the drawing: where they stand, how wide, their mark and their notes.
  const auto views = [&] {
    QStringList out;
    for (const AiSheet& sheet : target->sheets)
      for (const AiDrawingView& v : sheet.views) {
        QStringList notes;
        for (const AiViewSketch& k : v.sketches)
          for (const AiViewTextBox& b : k.textBoxes) notes << b.text;
        out << QStringLiteral("%1 at %2,%3 width %4 mark %5 notes %6")
                   .arg(QFileInfo(v.model).fileName())
                   .arg(v.at.x())
                   .arg(v.at.y())
                   .arg(v.width)
                   .arg(QFileInfo(Mark(v)).fileName(), notes.join(u'+'));
      }
    return out;
  };
  sweep.work = views;
  sweep.after = [&](const QString&) {
    const QStringList now = views();
    ASSERT_EQ(now.size(), 1) << now.join('|').toStdString();
    EXPECT_TRUE(now[0].endsWith("at 20,12 width 6 mark DIP14.idw notes Установка R1, R2") ||
                now[0].endsWith("at 20,12 width 9 mark DIP14.idw notes Установка R1, R2"))
        << now[0].toStdString();
    // A view left as it was is named, or the run said why it ended before it.
    if (now[0].contains("width 6")) {
      EXPECT_TRUE(ShownMessages().filter("Готово!").isEmpty())
          << ShownMessages().join('|').toStdString();
    }
  };
  const QStringList calls = SweepCallsGivingNothing(*app, sweep);
  std::cout << sweep.runs << " runs over " << calls.size() << " calls\n";
  for (const char* call : {"View.CopyTo", "View.Delete"})
    EXPECT_TRUE(calls.contains(call)) << calls.join(' ').toStdString();
}

}  // namespace
