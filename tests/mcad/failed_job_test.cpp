// An export whose step fails, through the job window as the user sees it, on each link's stand-in:
// the board file cannot be written, no active assembly takes the components, no drawing view is
// chosen for the notes. The step says what failed and the job ends with errors: never "Готово!",
// and never a stop the user did not ask for.

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>
#include <cerrno>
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
#include "platform/catia/ca_standin.h"
#include "platform/inventor/ai_standin.h"
#include "platform/solidworks/sw_standin.h"
#include "shell/messages.h"

namespace {

class FailedJob : public ExportTest {
 protected:
  void SetUp() override {
    ExportTest::SetUp();
    c.tmplPart.clear();
    c.tmplAsse.clear();
    Library().McadOutputFolder = dir.path();
    Load().EcadFileName = QStringLiteral("board.PcbDoc");
    Load().ElemChecked.fill(true);
  }
  void TearDown() override {
    StandInLifetime::End();
    InstallSolidWorksClass(nullptr);
    InstallInventorClasses(nullptr, nullptr);
    InstallCatiaClass(nullptr);
    ExportTest::TearDown();
  }
  // The MCAD system started on its stand-in, chosen in the export dialog.
  void Start(int mcad) {
    c.mcad = mcad;
    Library().McadSelected = {mcad == kMcadInventor, mcad == kMcadCatia, mcad == kMcadSolidWorks};
    if (mcad == kMcadSolidWorks) {
      auto cls = std::make_shared<SwStandInClass>(dir.path());
      InstallSolidWorksClass(cls);
      sw = cls->Start();
      link = std::make_unique<cls_SW>();
    } else if (mcad == kMcadInventor) {
      auto classes = std::make_shared<AiStandInClasses>(dir.path());
      InstallInventorClasses(classes, classes);
      ai = classes->Start();
      link = std::make_unique<cls_AI>();
    } else {
      auto cls = std::make_shared<CaStandInClass>(dir.path());
      InstallCatiaClass(cls);
      ca = cls->Start();
      link = std::make_unique<cls_CA>();
    }
    InstallMcadLinks([this](int i) { return i == c.mcad ? link.get() : nullptr; });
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
  // The export of the action from the execute command through the job window.
  void Export(int action) {
    ExportChoices x = c;
    x.action = action;
    ExportDriver driver(x);
    ASSERT_TRUE(driver.cmdExecute(nullptr)) << MessageTexts().join('|').toStdString();
    ExportRoadHost host(&driver);
    ProcessJob job(host, host, {&lbl1, &lbl2, nullptr, nullptr});
    job.Load();
    job.TypeOfWork = ProcessJob::CreateUpdateMCAD;
    job.ProcStart();
    // The last word is said in the job window.
    EXPECT_EQ(Doubles().events->activated.value(Doubles().events->activated.size() - 1),
              host.title);
  }
  static QString Closing(const QString& line) {
    return MessageText(QStringLiteral("\r\n") + line + QStringLiteral("\r\n\r\nВыполнялось: 0 с"));
  }

  QTemporaryDir dir;
  std::unique_ptr<IMcadLink> link;
  SwApplication* sw = nullptr;
  AiApplication* ai = nullptr;
  CaApplication* ca = nullptr;
};

const char* const kSystems[] = {"Autodesk Inventor", "CATIA", "SolidWorks"};

// Each way a board file named in the save dialog cannot be written, on each link: the step names
// the file and says why, and the job ends with errors, not as a stop the user never asked for.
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
         return ca ? QStringLiteral("The file is open in another document: ") + file
                   : QStringLiteral("файл открыт в другом документе");
       }},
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
      } else {
        // SolidWorks and Inventor chose the file in their own dialogs and say which it was; the
        // program chose CATIA's.
        const QString failure =
            QStringLiteral("Не могу сохранить файл.\r\n") +
            (ca ? file + QStringLiteral("\r\nThe file cannot be written: ") + *reason
                : QStringLiteral("Не удалось записать файл %1 (%2)").arg(file, *reason));
        const QString held =
            QStringLiteral("Не могу сохранить файл.\r\n") + file + QStringLiteral("\r\n") + *reason;
        const QString expected = ca && reason->startsWith("The file is open") ? held : failure;
        EXPECT_EQ(MessageTexts(), (QStringList{MessageText(expected), Closing(kEndedWithErrors)}))
            << MessageTexts().join(u'|').toStdString();
        EXPECT_FALSE(App().bStopProcess);
      }
      Messages().shown.clear();
      StandInLifetime::End();
      sw = nullptr;
      ai = nullptr;
      ca = nullptr;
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
    StandInLifetime::End();
    sw = nullptr;
    ai = nullptr;
    ca = nullptr;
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
    StandInLifetime::End();
    sw = nullptr;
    ai = nullptr;
    ca = nullptr;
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
    StandInLifetime::End();
    sw = nullptr;
    ai = nullptr;
    ca = nullptr;
  }
}

}  // namespace
