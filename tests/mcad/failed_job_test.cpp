// An export whose step fails, through the job window as the user sees it, on each link's stand-in:
// the board file cannot be written, no active assembly takes the components, no drawing view is
// chosen for the notes, the board part, a mask, a sketch, an element part, a component or a note
// is not made. The step says what failed and the job ends with errors: never "Готово!", and never
// a stop the user did not ask for.

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>

#include "common/sketch_entities.h"
#include "common/written_files.h"
#include "mcad/catia/ca_link.h"
#include "mcad/export_fixture.h"
#include "mcad/export_road_host.h"
#include "mcad/inventor/ai_link.h"
#include "mcad/job_runner.h"
#include "mcad/solidworks/sw_link.h"
#include "mcad/stand_in_job_fixture.h"
#include "platform/catia/ca_standin.h"
#include "platform/inventor/ai_standin.h"
#include "platform/solidworks/sw_standin.h"
#include "shell/messages.h"

namespace {

class FailedJob : public StandInJobTest {
 protected:
  // The running system ended, before the next row starts another; the documents its jobs left
  // open are gone with it.
  void EndSystem() {
    ::Export().MadeFiles.clear();
    StandInLifetime::End();
    sw = nullptr;
    ai = nullptr;
    ca = nullptr;
  }
  // The running system's failure plan.
  FailurePlan& Failures() { return sw ? sw->failures : ai ? ai->failures : ca->failures; }
  // Another part document saved as the file and left open in the running system.
  void OpenAnotherDocumentAs(const QString& file) {
    if (sw) {
      ASSERT_EQ(static_cast<SwDocument*>(sw->NewPart())->SaveAs3(file, 0, 0), 0);
    } else if (ai) {
      static_cast<AiDocument*>(ai->Add(AiValue::kPartDocument, QString(), true))->WriteTo(file);
    } else {
      ca->Add(QStringLiteral("Part"))->SaveAs(file);
    }
  }
  // The export of the action from the execute command through the job window; unless it is a
  // run that succeeds, its last word is said in the job window.
  void Export(int action, bool fails = true) {
    ExportChoices x = c;
    x.action = action;
    ExportDriver driver(x);
    ASSERT_TRUE(driver.cmdExecute(nullptr)) << MessageTexts().join('|').toStdString();
    ExportRoadHost host(&driver);
    ProcessJob job(host, host, {&lbl1, &lbl2, nullptr, nullptr});
    job.Load();
    job.TypeOfWork = ProcessJob::CreateUpdateMCAD;
    job.ProcStart();
    if (fails) {
      EXPECT_EQ(Doubles().events->activated.value(Doubles().events->activated.size() - 1),
                host.title);
    }
  }
  // The substrate's and the masks' thicknesses in millimetres, centimetres and metres.
  static void Thicknesses() {
    for (int i : {0, 11, 12}) {
      const double mm = i == 0 ? 2 : 0.02;
      for (int unit : {1, 2, 3})
        Elements().ElemThickness[size_t(unit)][size_t(i)] =
            QString::number(mm / std::pow(10, unit - 1));
    }
  }
  static QString Closing(const QString& line) {
    return MessageText(QStringLiteral("\r\n") + line + QStringLiteral("\r\n\r\nВыполнялось: 0 с"));
  }
};

const char* const kSystems[] = {"Autodesk Inventor", "CATIA", "SolidWorks"};

// Each way a board file named in the save dialog cannot be written, on each link: the step names
// the file and says why (a document of another's that holds the file, before anything is saved),
// and the job ends with errors, not as a stop the user never asked for.
TEST_F(FailedJob, ABoardFileThatCannotBeWrittenIsNamedWithWhyAndNotTakenForTheUsersStop) {
  const QString names[] = {"board.ipt", "board.CATPart", "board.sldprt"};
  WriteBytes(dir.filePath("plain"), "a file, not a folder");
  QDir().mkpath(dir.filePath("ro"));
  std::optional<FileSizeLimit> limit;
  std::optional<UnwritableFolder> locked;
  struct Fault {
    const char* what;
    QString folder;  // where the board file is named
    // Makes the fault for the file; the reason the system or the MCAD program gives, or nothing
    // when it cannot be made here.
    std::function<std::optional<QString>(const QString& file)> make;
    bool held = false;  // CATIA says which document holds the file, not why it was not written
  };
  const std::vector<Fault> faults = {
      {"a write the MCAD program fails", dir.path(),
       [&](const QString&) -> std::optional<QString> {
         Failures().FailAlways(QStringLiteral("WriteFile"), PlannedFailure::Nothing);
         return SystemReason(EIO);
       }},
      {"the file open in the MCAD program after «Заменить»", dir.path(),
       [&](const QString& file) -> std::optional<QString> {
         OpenAnotherDocumentAs(file);
         return QStringLiteral("файл открыт в другом документе");
       },
       true},
      {"a folder that does not exist", dir.filePath("missing"),
       [](const QString&) -> std::optional<QString> { return SystemReason(ENOENT); }},
      {"a folder that is a file", dir.filePath("plain"),
       [](const QString&) -> std::optional<QString> { return SystemReason(ENOTDIR); }},
      {"a full disk (a file-size limit)", dir.path(),
       [&](const QString&) -> std::optional<QString> {
         limit.emplace(16);
         return SystemReason(EFBIG);
       }},
      {"a folder nothing can be written into", dir.filePath("ro"),
       [&](const QString&) -> std::optional<QString> {
         locked.emplace(dir.filePath("ro"));
         if (!locked->Locked()) return std::nullopt;
         return locked->Reason();
       }},
  };
  for (int mcad : {kMcadSolidWorks, kMcadInventor, kMcadCatia})
    for (const Fault& f : faults) {
      SCOPED_TRACE(std::string(kSystems[mcad]) + ": " + f.what);
      Start(mcad);
      GridOn({0});
      const QString file = f.folder + QLatin1Char('/') + names[mcad];
      const std::optional<QString> reason = f.make(file);
      if (reason) {
        Doubles().dialogs->files = {file};
        Export(2);
      }
      limit.reset();
      locked.reset();
      if (!reason) {
        std::printf("[  SKIPPED ] %s: cannot be made here\n", f.what);
      } else if (f.held) {
        // The document that holds the file is named before anything is saved, with what to do:
        // it is no earlier job's, so it is not the program's to close.
        const QStringList shown = MessageTexts();
        ASSERT_EQ(shown.size(), 2) << shown.join(u'|').toStdString();
        EXPECT_TRUE(shown[0].startsWith(QStringLiteral("Новая сборка не начата.")))
            << shown[0].toStdString();
        EXPECT_TRUE(shown[0].contains(file + QStringLiteral(" (открыт не выводом платы)")))
            << shown[0].toStdString();
        EXPECT_TRUE(shown[0].contains(QStringLiteral("или сохраните плату в другой папке")))
            << shown[0].toStdString();
        EXPECT_EQ(shown[1], Closing(kEndedWithErrors));
        EXPECT_FALSE(App().bStopProcess);
      } else {
        // SolidWorks and Inventor say which file they could not write, and why; the program
        // adds to CATIA's file what CATIA said.
        const QString failure =
            QStringLiteral("Не могу сохранить файл.\r\n") +
            (ca ? file + QStringLiteral("\r\nThe file cannot be written: ") + *reason
                : QStringLiteral("Не удалось записать файл %1 (%2)").arg(file, *reason));
        EXPECT_EQ(MessageTexts(), (QStringList{MessageText(failure), Closing(kEndedWithErrors)}))
            << MessageTexts().join(u'|').toStdString();
        EXPECT_FALSE(App().bStopProcess);
      }
      Messages().shown.clear();
      EndSystem();
    }
}

TEST_F(FailedJob, ASaveDialogLeftWithoutANameIsTheUsersStop) {
  for (int mcad : {kMcadSolidWorks, kMcadInventor, kMcadCatia}) {
    SCOPED_TRACE(kSystems[mcad]);
    Start(mcad);
    GridOn({0});
    Doubles().dialogs->files = {QString()};
    Export(2);
    EXPECT_EQ(MessageTexts(), QStringList{Closing(QStringLiteral("Остановлено пользователем."))});
    Messages().shown.clear();
    EndSystem();
  }
}

// The links' own messages of these failures, each followed by the end with errors where the job
// used to say "Готово!".
TEST_F(FailedJob, NoActiveAssemblyAndNoChosenDrawingViewEndWithErrors) {
  for (int mcad : {kMcadSolidWorks, kMcadInventor, kMcadCatia}) {
    SCOPED_TRACE(kSystems[mcad]);
    Start(mcad);
    // Components added to the active assembly, when nothing is open.
    GridOn({15, 16});
    Export(4);
    EXPECT_EQ(MessageTexts(),
              (QStringList{MessageText("Активная сборка не найдена."), Closing(kEndedWithErrors)}));
    Messages().shown.clear();

    // Designators noted on the selected view of the active drawing, when two views and none is
    // selected.
    if (sw) {
      const QString model = dir.filePath(QStringLiteral("model.sldprt"));
      ASSERT_EQ(static_cast<SwDocument*>(sw->NewPart())->SaveAs3(model, 0, 0), 0);
      auto* d = static_cast<SwDocument*>(sw->NewDrawing2(13, QString(), 12, 0.42, 0.297));
      for (double x : {0.1, 0.3}) d->AddModelView(model, "*Спереди", QPointF(x, 0.15), 1);
    } else if (ai) {
      ai->Add(AiValue::kDrawingDocument, QString(), true);
    } else {
      ca->Add(QStringLiteral("Drawing"));
    }
    c.gridOn = {};
    c.attrFromLayerChecked = true;
    Export(5);
    EXPECT_EQ(MessageTexts(),
              (QStringList{MessageText("Выделите один вид чертежа"), Closing(kEndedWithErrors)}));
    Messages().shown.clear();
    c.attrFromLayerChecked = false;
    EndSystem();
  }
}

// The board part made, but the new assembly refuses to take it: the step names the board's file
// and the job ends with errors, not as a stop the user never asked for.
TEST_F(FailedJob, ABoardPartTheNewAssemblyRefusesIsNamed) {
  struct Row {
    int mcad;
    const char* call;   // the call the system refuses
    const char* board;  // the board part's file, as saved
  };
  const Row rows[] = {
      {kMcadInventor, "Occurrences.AddWithMatrix", "board.ipt"},
      {kMcadCatia, "AddComponentsFromFiles", "board.CATPart"},
  };
  Board().BoardLAC = {Line(0, 0, 40, 0), Line(40, 0, 40, 30), Line(40, 30, 0, 30),
                      Line(0, 30, 0, 0)};
  // The substrate's thickness in millimetres, centimetres and metres.
  Elements().ElemThickness[1][0] = QStringLiteral("2");
  Elements().ElemThickness[2][0] = QStringLiteral("0.2");
  Elements().ElemThickness[3][0] = QStringLiteral("0.002");
  for (const Row& r : rows) {
    SCOPED_TRACE(kSystems[r.mcad]);
    Start(r.mcad);
    GridOn({0, 15});
    const QString board = dir.filePath(QString::fromLatin1(r.board));
    Doubles().dialogs->files = {board};
    Failures().FailAlways(QString::fromLatin1(r.call), PlannedFailure::Nothing);
    Export(2);
    EXPECT_EQ(MessageTexts(),
              (QStringList{MessageText(QStringLiteral("Плата не вставлена в сборку.\r\n") + board),
                           Closing(kEndedWithErrors)}))
        << MessageTexts().join(u'|').toStdString();
    Messages().shown.clear();
    c.gridOn = {};
    EndSystem();
  }
}

// What a link says of the board part, the assembly or the notes it could not make, through the
// error report or a message of its own, each ends the job with errors where it used to end
// "Готово!": an outline that does not close, a part or a mask that cannot be made, a sketch, an
// element part or a component refused, a note refused on the chosen view.
TEST_F(FailedJob, WhatALinkSaysItCouldNotMakeEndsTheJobWithErrors) {
  struct Row {
    int mcad;
    const char* call;  // the call the system refuses, at its nth call (0: every call)
    int nth;
    PlannedFailure how;
    const char* said;  // the beginning of what the link says, as the caller gives it
    std::initializer_list<int> rows = {0, 11, 12};
    bool openOutline = false;
    bool composite = false;
    bool flatOutline = false;  // out and back along itself: a base of no volume
  };
  using enum PlannedFailure;
  const Row rows[] = {
      {kMcadInventor, "", 0, Nothing, "Не могу выдавить основание печатной платы.", {0}, true},
      {kMcadCatia, "", 0, Nothing, "Не могу выдавить основание печатной платы.", {0}, true},
      {kMcadInventor,
       "",
       0,
       Nothing,
       "Не могу выдавить основание печатной платы.",
       {0},
       false,
       false,
       true},
      {kMcadCatia,
       "",
       0,
       Nothing,
       "Не могу выдавить основание печатной платы.",
       {0},
       false,
       false,
       true},
      {kMcadInventor, "Documents.Add", 1, Nothing, "Не могу создать основание печатной платы."},
      {kMcadCatia, "Documents.Add", 1, Nothing, "Не могу создать основание печатной платы."},
      // The board's base is the first extrusion, the Top mask the second.
      {kMcadInventor, "Profiles.AddForSolid", 2, Nothing, "Не могу выдавить Top маску."},
      {kMcadCatia, "AddNewPadFromRef", 2, Nothing, "Не могу выдавить Top маску."},
      {kMcadInventor, "Profiles.AddForSolid", 3, Nothing, "Не могу выдавить Bottom маску."},
      {kMcadCatia, "AddNewPadFromRef", 3, Nothing, "Не могу выдавить Bottom маску."},
      {kMcadInventor, "SketchLines.AddByTwoPoints", 2, AutomationError, "DrawOutlines:"},
      {kMcadCatia, "CreateLine", 2, AutomationError, "DrawOutlines:"},
      // The Top mask in a part of its own, which CATIA does not give.
      {kMcadCatia,
       "Documents.Add",
       3,
       Nothing,
       "CreatePlate:Object variable not set",
       {0, 11},
       false,
       true},
      // The board is the first occurrence, R1 the second.
      {kMcadInventor,
       "Occurrences.AddWithMatrix",
       2,
       AutomationError,
       "AssemblyComponentAdd:",
       {0, 15}},
      {kMcadCatia,
       "AddComponentsFromFiles",
       2,
       AutomationError,
       "Компонент R1 не установлен",
       {0, 15}},
      // The product cannot be activated for its components (nth found below).
      {kMcadCatia, "Activate", -1, AutomationError, "InsertComponents:", {0, 15}},
  };
  Board().CompsTop[0]->Pad1X = Board().CompsTop[0]->Pad1Y = 10;
  Thicknesses();
  for (const Row& r : rows) {
    SCOPED_TRACE(std::string(kSystems[r.mcad]) + " " + r.said);
    Board().BoardLAC = {Line(0, 0, 40, 0), Line(40, 0, 40, 30), Line(40, 30, 0, 30)};
    if (!r.openOutline) Board().BoardLAC.push_back(Line(0, 30, 0, 0));
    if (r.flatOutline)
      Board().BoardLAC = {Line(0, 0, 40, 0), Line(40, 0, 20, 0), Line(20, 0, 0, 0)};
    Settings().ElemExtrudePlace[11] = r.composite ? QStringLiteral("1") : QString();
    Start(r.mcad);
    c.gridOn = {};
    for (int i : r.rows) c.gridOn[size_t(i)] = true;
    Doubles().dialogs->files = {
        dir.filePath(r.mcad == kMcadInventor ? "board.ipt" : "board.CATPart")};
    int nth = r.nth;
    if (nth < 0) {
      // The last activation before the product takes the board file's name is the one that
      // opens the insertion of the components.
      Export(2, false);
      const CallJournal& journal = ca->journal;
      nth = 0;
      for (const JournalCall& call : journal.calls) {
        if (call.name == QLatin1String("CreateString")) break;
        if (call.name == QLatin1String(r.call)) ++nth;
      }
      EndSystem();
      Start(r.mcad);
      Messages().shown.clear();
      Doubles().dialogs->files = {dir.filePath("board.CATPart")};
    }
    if (nth > 0) Failures().FailAt(QString::fromLatin1(r.call), nth, r.how);
    Export(2);
    const QStringList texts = MessageTexts();
    const QString said = MessageText(QString::fromUtf8(r.said));
    EXPECT_TRUE(std::any_of(texts.cbegin(), texts.cend(), [&](const QString& t) {
      return t.startsWith(said);
    })) << texts.join(u'|').toStdString();
    EXPECT_EQ(texts.value(texts.size() - 1), Closing(kEndedWithErrors));
    Messages().shown.clear();
    EndSystem();
  }
}

// A component Inventor refuses to take into the new assembly is named, and its 3D designator
// text is not made: it would stand over the board where no component is. The component Inventor
// took keeps its text.
TEST_F(FailedJob, AComponentInventorRefusesGetsNoTextInTheAssembly) {
  Board().BoardLAC = {Line(0, 0, 40, 0), Line(40, 0, 40, 30), Line(40, 30, 0, 30),
                      Line(0, 30, 0, 0)};
  Board().CompsTop = {Comp(QStringLiteral("R1"), QStringLiteral("R0805")),
                      Comp(QStringLiteral("R2"), QStringLiteral("R0805"))};
  for (const ComponentPtr& comp : Board().CompsTop) {
    comp->Pad1X = comp == Board().CompsTop[0] ? 10 : 30;
    comp->Pad1Y = 10;
    comp->LibrMinX0 = comp->LibrMinY0 = -1;
    comp->LibrMaxX0 = comp->LibrMaxY0 = 1;
  }
  Thicknesses();
  Start(kMcadInventor);
  c.gridOn = {};
  GridOn({0, 15});
  c.attr3DExecOn = true;
  c.attr3DIndex = 0;
  c.attrPosition3D = QStringLiteral("0");
  Doubles().dialogs->files = {dir.filePath("board.ipt")};
  // The board is the first occurrence, R1 the second.
  Failures().FailAt(QStringLiteral("Occurrences.AddWithMatrix"), 2,
                    PlannedFailure::AutomationError);
  Export(2);
  const QStringList texts = MessageTexts();
  EXPECT_TRUE(texts.value(0).startsWith(MessageText("AssemblyComponentAdd:")))
      << texts.join(u'|').toStdString();
  EXPECT_EQ(texts.value(texts.size() - 1), Closing(kEndedWithErrors));
  EXPECT_EQ(AssemblyTexts(), QStringList{QStringLiteral("R2")});
}

// The notes of action 5 on the view the user chose, refused by the system one by one: the link
// names the note it could not make and the job ends with errors.
TEST_F(FailedJob, ANoteRefusedOnTheChosenViewEndsTheJobWithErrors) {
  const std::pair<int, const char*> rows[] = {{kMcadInventor, "ViewSketch.TextBoxes.AddFitted"},
                                              {kMcadCatia, "Texts.Add"}};
  Board().BoardLAC = {Line(0, 0, 40, 0), Line(40, 0, 40, 30), Line(40, 30, 0, 30),
                      Line(0, 30, 0, 0)};
  Board().CompsTop[0]->Pad1X = Board().CompsTop[0]->Pad1Y = 10;
  Thicknesses();
  for (const auto& [mcad, call] : rows) {
    SCOPED_TRACE(kSystems[mcad]);
    Start(mcad);
    // A new assembly with its drawing, whose top view the user then chooses.
    c.gridOn = {};
    GridOn({0, 15});
    c.drawAsseOn = true;
    c.drawAsseScale = QStringLiteral("1 : 1");
    Doubles().dialogs->files = {
        dir.filePath(mcad == kMcadInventor ? "board.ipt" : "board.CATPart")};
    Export(2, false);
    int notes = 0;
    if (ai) {
      AiDocument* drawing = ai->active();
      ASSERT_TRUE(drawing && !drawing->sheets.isEmpty() && !drawing->sheets[0].views.isEmpty());
      drawing->selectedViews = {drawing->sheets[0].views[0].id};
      for (const AiDrawingView& v : drawing->sheets[0].views)
        for (const AiViewSketch& k : v.sketches) notes += int(k.textBoxes.size());
    } else {
      auto* drawing = dynamic_cast<CaDrawingDocument*>(ca->active);
      ASSERT_TRUE(drawing && !drawing->sheets[0]->views->items.isEmpty());
      drawing->selection->items = {drawing->sheets[0]->views->items[0]};
      for (const CaDrawingView* v : drawing->sheets[0]->views->items)
        notes += int(v->texts->items.size());
    }
    ASSERT_EQ(notes, 2) << MessageTexts().join(u'|').toStdString();

    c.gridOn = {};
    c.drawAsseOn = false;
    c.attrFromLayerChecked = true;
    c.attrFromLayerIndex = 0;
    Messages().shown.clear();
    Failures().FailAlways(QString::fromLatin1(call), PlannedFailure::Nothing);
    Export(5);
    const QStringList texts = MessageTexts();
    EXPECT_TRUE(texts.value(0).startsWith(MessageText("AttrsAdd:")))
        << texts.join(u'|').toStdString();
    EXPECT_EQ(texts.value(texts.size() - 1), Closing(kEndedWithErrors));
    Messages().shown.clear();
    c.attrFromLayerChecked = false;
    EndSystem();
  }
}

}  // namespace
