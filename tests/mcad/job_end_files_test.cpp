// What a job made is on disk when the job says it is done: a new assembly built on each link's
// stand-in through the job window, and the board part read back from its file afterwards holds
// every body of the open board part, as the MCAD program's user would have saved it.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QTemporaryDir>
#include <cmath>
#include <memory>
#include <optional>

#include "common/sketch_entities.h"
#include "common/written_files.h"
#include "mcad/catia/ca_link.h"
#include "mcad/export_fixture.h"
#include "mcad/export_road_host.h"
#include "mcad/inventor/ai_link.h"
#include "mcad/link_rigs.h"
#include "mcad/solidworks/sw_link.h"
#include "mcad/stand_in_job_fixture.h"
#include "platform/catia/ca_standin.h"
#include "platform/inventor/ai_standin.h"
#include "platform/solidworks/sw_standin.h"

namespace {

class JobEndFiles : public StandInJobTest {
 protected:
  void SetUp() override {
    StandInJobTest::SetUp();
    SmallBoard();
  }

  static constexpr const char* kSystems[] = {"Autodesk Inventor", "CATIA", "SolidWorks"};

  // The program of the link started, a job that grows the board part (the substrate and both
  // masks) chosen, and the board part's file given to the save dialog; that file.
  QString StartBoardPartJob(int mcad) {
    const char* const names[] = {"board.ipt", "board.CATPart", "board.sldprt"};
    Start(mcad);
    c.gridOn = {};
    GridOn({0, 11, 12, 15});
    const QString file = dir.filePath(QString::fromLatin1(names[mcad]));
    Doubles().dialogs->files = {file};
    return file;
  }

  // The programs end (writing what they hold unsaved) and are let go, the messages forgotten.
  void EndPrograms() {
    Messages().shown.clear();
    StandInLifetime::End();
    sw = nullptr;
    ai = nullptr;
    ca = nullptr;
  }

  // The open document of the file, as its file would hold it now, and the format of its file;
  // nothing when no open document has that file.
  std::optional<TextDocument> OpenDocument(const QString& file, QString& format) const {
    const QString full = QFileInfo(file).absoluteFilePath();
    if (sw) {
      format = QStringLiteral("solidworks");
      for (SwDocument* d : sw->Documents())
        if (QFileInfo(d->path()).absoluteFilePath() == full) return d->ToText();
    } else if (ai) {
      format = QStringLiteral("inventor");
      for (int i = 1; i <= ai->Count(); ++i) {
        auto* d = static_cast<AiDocument*>(ai->Item(i));
        if (QFileInfo(d->FullFileName()).absoluteFilePath() == full) return d->ToText();
      }
    } else {
      format = QStringLiteral("catia");
      if (const CaDocument* d = ca->OpenByPath(full)) return ca->DocumentText(d);
    }
    return std::nullopt;
  }
};

// The names of the bodies a document holds: its extrusions, or CATIA's pads and pockets.
QStringList Bodies(const TextDocument& doc) {
  QStringList names;
  for (const char* kind : {"extrusion", "prism"})
    for (const TextRecord* r : doc.OfKind(QString::fromLatin1(kind)))
      names << r->TextOr(QStringLiteral("name"), QStringLiteral("?"));
  return names;
}

TEST_F(JobEndFiles, AfterANewAssemblyTheSavedBoardPartHoldsEveryBodyTheJobMade) {
  for (int mcad : {kMcadSolidWorks, kMcadInventor, kMcadCatia}) {
    SCOPED_TRACE(kSystems[mcad]);
    const QString file = StartBoardPartJob(mcad);
    ASSERT_TRUE(ExportThroughJobWindow(c, &lbl1, &lbl2));
    const QStringList texts = MessageTexts();
    ASSERT_TRUE(texts.value(texts.size() - 1).contains(QStringLiteral("Готово!")))
        << texts.join(u'|').toStdString();

    // The board part stays open in the program, and its file shows all it holds.
    QString format;
    const std::optional<TextDocument> open = OpenDocument(file, format);
    ASSERT_TRUE(open.has_value());
    const QStringList made = Bodies(*open);
    EXPECT_GE(made.size(), 3) << made.join(u'|').toStdString();  // the substrate and two masks
    const std::optional<TextDocument> saved = ReadTextDocument(file, format);
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(Bodies(*saved).join(u'|').toStdString(), made.join(u'|').toStdString());
    // Everything else of it too.
    EXPECT_EQ(QString::fromUtf8(FormatTextDocument(*saved)).toStdString(),
              QString::fromUtf8(FormatTextDocument(*open)).toStdString());

    EndPrograms();
  }
}

// The user stops the job (answers "No") once the board part holds a body its file does not: the
// job ends as stopped, and its end writes nothing. The board part stays open in the program with
// all it holds, and its file is as the job last saved it, never the half-made part written as if
// the job were done.
TEST_F(JobEndFiles, AfterTheUsersStopTheFilesAreAsTheJobSavedThem) {
  for (int mcad : {kMcadSolidWorks, kMcadInventor, kMcadCatia}) {
    SCOPED_TRACE(kSystems[mcad]);
    const QString file = StartBoardPartJob(mcad);
    QString format;
    const auto bodies = [&](const std::optional<TextDocument>& doc) {
      return doc ? Bodies(*doc).size() : qsizetype(-1);
    };
    qsizetype openAtStop = -1, savedAtStop = -1;
    Doubles().events->onPump = [&] {
      if (App().bStopProcess) return;
      const qsizetype open = bodies(OpenDocument(file, format));
      const qsizetype saved = bodies(ReadTextDocument(file, format));
      if (saved < 0 || open <= saved) return;
      openAtStop = open;
      savedAtStop = saved;
      App().bStopProcess = true;
    };
    ASSERT_TRUE(ExportThroughJobWindow(c, &lbl1, &lbl2));
    Doubles().events->onPump = nullptr;
    ASSERT_GE(openAtStop, 1) << "never stopped";
    const QStringList texts = MessageTexts();
    ASSERT_TRUE(
        texts.value(texts.size() - 1).contains(QStringLiteral("Остановлено пользователем.")))
        << texts.join(u'|').toStdString();
    EXPECT_EQ(bodies(ReadTextDocument(file, format)), savedAtStop);
    EXPECT_EQ(bodies(OpenDocument(file, format)), openAtStop);
    EndPrograms();
  }
}

// The end of a job writes each open document to the file it holds, and only there: an untitled
// document and one that let go of its file are not written. A document written counts as saved
// then, as after its user's save (CATIA's Saved, Inventor's own record of its last save): a later
// job may close it where it holds a name that job saves, and the program's end has nothing more
// to write of it.
TEST_F(JobEndFiles, OnlyOpenDocumentsWithTheirFilesAreWrittenAndCountAsSaved) {
  const auto bytes = [](const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  };
  const auto entries = [&] {
    return QDir(dir.path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot).size();
  };

  Start(kMcadSolidWorks);
  auto* kept = static_cast<SwDocument*>(sw->NewPart());
  auto* letGo = static_cast<SwDocument*>(sw->NewPart());
  ASSERT_EQ(kept->SaveAs3(dir.filePath("kept.sldprt"), 0, 0), 0);
  ASSERT_EQ(letGo->SaveAs3(dir.filePath("letgo.sldprt"), 0, 0), 0);
  sw->NewPart();  // untitled
  const QByteArray letGoBefore = bytes(dir.filePath("letgo.sldprt"));
  for (SwDocument* d : {kept, letGo})
    ASSERT_NE(d->AddPlane(QStringLiteral("Плоскость 9"), QStringLiteral("Спереди"), 0.01, false),
              nullptr);
  letGo->ReleaseFile();

  Start(kMcadInventor);
  auto* part = static_cast<AiDocument*>(ai->Add(AiValue::kPartDocument, QString(), true));
  part->WriteTo(dir.filePath("part.ipt"));
  part->properties[QStringLiteral("5/2")] = QStringLiteral("changed");
  ASSERT_TRUE(part->IsUnsaved());

  Start(kMcadCatia);
  auto* catPart = dynamic_cast<CaDocument*>(ca->Add(QStringLiteral("Part")));
  ASSERT_NE(catPart, nullptr);
  catPart->SaveAs(dir.filePath("part.CATPart"));
  catPart->product->number = QStringLiteral("changed");
  catPart->modified = true;  // as CATIA counts a change
  const qsizetype before = entries();

  WriteOpenDocuments(Platform().links);
  EXPECT_FALSE(kept->IsUnsaved());
  EXPECT_TRUE(bytes(dir.filePath("kept.sldprt")).contains("Плоскость 9"));
  EXPECT_EQ(bytes(dir.filePath("letgo.sldprt")), letGoBefore);
  EXPECT_TRUE(bytes(dir.filePath("part.ipt")).contains("changed"));
  EXPECT_FALSE(part->IsUnsaved());
  EXPECT_TRUE(bytes(dir.filePath("part.CATPart")).contains("changed"));
  EXPECT_TRUE(catPart->Saved());
  // No file for the untitled document: the program's end writes it, as before.
  EXPECT_EQ(entries(), before);
}

// A job stopped on one board once its board part holds bodies its file does not, then a whole job
// on another board in a folder of its own: the stopped job's half-made documents stay open as the
// stop left them and are no work of the second job, so its end writes none of them. Every file
// the stopped job wrote stays byte for byte; the second job's own files hold what it made.
TEST_F(JobEndFiles, AJobStoppedOnOneBoardKeepsItsFilesThroughAWholeJobOnAnother) {
  const char* const parts[] = {".ipt", ".CATPart", ".sldprt"};
  for (int mcad : {kMcadSolidWorks, kMcadInventor, kMcadCatia}) {
    SCOPED_TRACE(kSystems[mcad]);
    Load().EcadFileName = QStringLiteral("board.PcbDoc");
    const QString file = StartBoardPartJob(mcad);
    QString format;
    bool stopped = false;
    Doubles().events->onPump = [&] {
      if (App().bStopProcess || stopped) return;
      const std::optional<TextDocument> open = OpenDocument(file, format);
      const std::optional<TextDocument> saved = ReadTextDocument(file, format);
      if (!open || !saved || Bodies(*open).size() <= Bodies(*saved).size()) return;
      stopped = true;
      App().bStopProcess = true;
    };
    ASSERT_TRUE(ExportThroughJobWindow(c, &lbl1, &lbl2));
    Doubles().events->onPump = nullptr;
    ASSERT_TRUE(stopped);
    ASSERT_TRUE(MessageTexts().back().contains(QStringLiteral("Остановлено пользователем.")));
    const QMap<QString, QByteArray> leftByTheStop = FilesUnder(dir.path());
    ASSERT_TRUE(leftByTheStop.contains(QFileInfo(file).absoluteFilePath()));

    Messages().shown.clear();
    Load().EcadFileName = QStringLiteral("other.PcbDoc");
    const QString other = dir.filePath(QStringLiteral("other/other") + parts[mcad]);
    ASSERT_TRUE(QDir().mkpath(QFileInfo(other).path()));
    Library().McadOutputFolder = QFileInfo(other).path();
    Doubles().dialogs->files = {other};
    ASSERT_TRUE(ExportThroughJobWindow(c, &lbl1, &lbl2));
    const QStringList texts = MessageTexts();
    ASSERT_EQ(texts.size(), 1) << texts.join(u'|').toStdString();
    EXPECT_TRUE(texts[0].contains(QStringLiteral("Готово!"))) << texts[0].toStdString();
    QMap<QString, QByteArray> now = FilesUnder(dir.path());
    for (auto it = leftByTheStop.cbegin(); it != leftByTheStop.cend(); ++it)
      EXPECT_EQ(now.value(it.key()), it.value()) << it.key().toStdString();
    // The second job's board part holds every body it made.
    const std::optional<TextDocument> open = OpenDocument(other, format);
    const std::optional<TextDocument> saved = ReadTextDocument(other, format);
    ASSERT_TRUE(open && saved);
    EXPECT_GE(Bodies(*saved).size(), 3);
    EXPECT_EQ(Bodies(*saved), Bodies(*open));
    EndPrograms();
    QDir(dir.path()).removeRecursively();
    QDir().mkpath(dir.path());
  }
}

// A whole job, then a change the user makes to its board part in the program and does not save,
// then a job that draws the board and leaves the part alone: the part's file stays as the first
// job left it, the change unsaved in the program until the user saves it.
TEST_F(JobEndFiles, AChangeTheUserDidNotSaveIsNotWrittenByAJobThatLeftItAlone) {
  for (int mcad : {kMcadSolidWorks, kMcadInventor, kMcadCatia}) {
    SCOPED_TRACE(kSystems[mcad]);
    const QString file = StartBoardPartJob(mcad);
    ASSERT_TRUE(ExportThroughJobWindow(c, &lbl1, &lbl2));
    ASSERT_TRUE(MessageTexts().back().contains(QStringLiteral("Готово!")));
    const QByteArray written = ReadBytes(file);
    const QString full = QFileInfo(file).absoluteFilePath();
    if (sw) {
      SwDocument* part = sw->Open(full);  // the open one
      ASSERT_NE(part, nullptr);
      ASSERT_FALSE(part->features().empty());
      part->features().front()->hidden = !part->features().front()->hidden;
      ASSERT_TRUE(part->GetSaveFlag());
    } else if (ai) {
      for (int i = 1; i <= ai->Count(); ++i) {
        auto* d = static_cast<AiDocument*>(ai->Item(i));
        if (QFileInfo(d->FullFileName()).absoluteFilePath() == full)
          d->properties[QStringLiteral("5/2")] = QStringLiteral("changed");
      }
    } else {
      CaDocument* part = ca->OpenByPath(full);
      ASSERT_NE(part, nullptr);
      part->product->number = QStringLiteral("changed");
      part->modified = true;
    }
    Messages().shown.clear();
    ExportChoices drawing = c;
    drawing.gridOn = {};
    drawing.drawPlateOn = true;
    drawing.tmplDrawPlate.clear();
    ASSERT_TRUE(ExportThroughJobWindow(drawing, &lbl1, &lbl2));
    EXPECT_TRUE(MessageTexts().back().contains(QStringLiteral("Готово!")))
        << MessageTexts().join(u'|').toStdString();
    EXPECT_EQ(ReadBytes(file), written);
    EndPrograms();
    QDir(dir.path()).removeRecursively();
    QDir().mkpath(dir.path());
  }
}

}  // namespace
