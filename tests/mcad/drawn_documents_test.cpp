// The drawings a job asks for show the loaded board's documents, on each link's stand-in through
// the job window: a board drawing after a job stopped on another board, or an assembly drawing
// with no assembly of the board, is refused saying what is missing, and a drawing of a part
// never saved says so; each ends the job with errors, with one message and no drawing made.

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <cmath>

#include "common/sketch_entities.h"
#include "mcad/export_road_host.h"
#include "mcad/link_rigs.h"
#include "mcad/stand_in_job_fixture.h"

namespace {

const char* const kSystems[] = {"Autodesk Inventor", "CATIA", "SolidWorks"};
const char* const kParts[] = {".ipt", ".CATPart", ".sldprt"};

class DrawnDocuments : public StandInJobTest {
 protected:
  void SetUp() override {
    StandInJobTest::SetUp();
    SmallBoard();
    c.tmplDrawPlate.clear();
    c.tmplDrawAsse.clear();
  }

  // The board of that name loaded, from a folder of its own; its board part is saved there when
  // asked.
  void LoadBoard(const QString& name) {
    const QString folder = dir.filePath(name);
    QDir().mkpath(folder);
    Load().EcadFilePath = folder + QStringLiteral("/") + name + QStringLiteral(".PcbDoc");
    Load().EcadFileName = name + QStringLiteral(".PcbDoc");
    Library().McadOutputFolder = folder;
    Doubles().dialogs->files = {folder + QStringLiteral("/") + name + kParts[c.mcad]};
  }

  // A new assembly of the substrate, both masks and the top components; drawings as asked.
  ExportChoices NewAssembly(bool drawPlate = false, bool drawAsse = false) const {
    ExportChoices x = c;
    x.action = 2;
    x.gridOn = {};
    for (int i : {0, 11, 12, 15}) x.gridOn[size_t(i)] = true;
    x.drawPlateOn = drawPlate;
    x.drawAsseOn = drawAsse;
    return x;
  }
  // Only the drawings asked for, in a new-assembly job.
  ExportChoices OnlyDrawings(bool drawPlate, bool drawAsse) const {
    ExportChoices x = NewAssembly(drawPlate, drawAsse);
    x.gridOn = {};
    // The notes at the components' centres, in the dialog's height.
    x.attrPosition2D = QStringLiteral("0");
    return x;
  }

  // The drawings the program holds open.
  int Drawings() const {
    int n = 0;
    if (sw) {
      for (SwDocument* d : sw->Documents()) n += d->type() == SwDocType::Drawing;
    } else if (ai) {
      for (AiDocument* d : ai->OpenDocuments()) n += d->type() == AiValue::kDrawingDocument;
    } else if (ca) {
      for (CaDocument* d : ca->documents) n += dynamic_cast<CaDrawingDocument*>(d) != nullptr;
    }
    return n;
  }

  // Runs the job; the messages it showed.
  QStringList Run(const ExportChoices& x) {
    Messages().shown.clear();
    EXPECT_TRUE(ExportThroughJobWindow(x, &lbl1, &lbl2)) << MessageTexts().join(u'|').toStdString();
    return MessageTexts();
  }

  // The job refused its drawing with the message alone: no drawing was made.
  void ExpectRefused(const ExportChoices& x, const QString& why) {
    const int drawings = Drawings();
    const QStringList shown = Run(x);
    ASSERT_EQ(shown.size(), 2) << shown.join(u'|').toStdString();
    EXPECT_EQ(shown[0], why);
    EXPECT_TRUE(shown[1].contains(kEndedWithErrors)) << shown[1].toStdString();
    EXPECT_EQ(Drawings(), drawings);
  }
  void ExpectDrawn(const ExportChoices& x, int made) {
    const int drawings = Drawings();
    const QStringList shown = Run(x);
    ASSERT_EQ(shown.size(), 1) << shown.join(u'|').toStdString();
    EXPECT_TRUE(shown[0].contains(QStringLiteral("Готово!"))) << shown[0].toStdString();
    EXPECT_EQ(Drawings(), drawings + made);
  }
};

// A job on board B stopped while its board part grows; then board A loaded and only the board
// drawing asked for: the program holds B's half-made part, which is no board part of A, and the
// drawing is refused. A whole job on A makes A's part, and a board drawing alone then draws it;
// loading B again, the drawing is refused once more.
TEST_F(DrawnDocuments, TheBoardDrawingShowsTheBoardLoadedOrIsRefused) {
  for (int mcad : {kMcadSolidWorks, kMcadInventor, kMcadCatia}) {
    SCOPED_TRACE(kSystems[mcad]);
    Start(mcad);
    LoadBoard(QStringLiteral("B"));
    const QString partB = Doubles().dialogs->files.front();
    Doubles().events->onPump = [&] {
      if (QFileInfo::exists(partB)) App().bStopProcess = true;
    };
    const QStringList stopped = Run(NewAssembly());
    Doubles().events->onPump = nullptr;
    ASSERT_TRUE(stopped.back().contains(QStringLiteral("Остановлено пользователем.")))
        << stopped.join(u'|').toStdString();

    LoadBoard(QStringLiteral("A"));
    ExpectRefused(OnlyDrawings(true, false), kNoBoardPartToDraw);
    ASSERT_TRUE(Run(NewAssembly()).back().contains(QStringLiteral("Готово!")));
    ExpectDrawn(OnlyDrawings(true, false), 1);
    LoadBoard(QStringLiteral("B"));
    ExpectRefused(OnlyDrawings(true, false), kNoBoardPartToDraw);
    StandInLifetime::End();
    sw = nullptr;
    ai = nullptr;
    ca = nullptr;
  }
}

// The assembly drawing alone in a new-assembly job, the first of the session: there is no
// assembly to draw, said once, where the notes of both sides were each refused for want of a
// drawing (or the program's raw error shown). After a whole new assembly of the board the drawing
// alone draws it; with another board loaded it is refused again.
TEST_F(DrawnDocuments, TheAssemblyDrawingShowsTheBoardsAssemblyOrIsRefused) {
  for (int mcad : {kMcadSolidWorks, kMcadInventor, kMcadCatia}) {
    SCOPED_TRACE(kSystems[mcad]);
    Start(mcad);
    LoadBoard(QStringLiteral("A"));
    ExpectRefused(OnlyDrawings(false, true), kNoAssemblyToDraw);
    ASSERT_TRUE(Run(NewAssembly()).back().contains(QStringLiteral("Готово!")));
    ExpectDrawn(OnlyDrawings(false, true), 1);
    LoadBoard(QStringLiteral("B"));
    ExpectRefused(OnlyDrawings(false, true), kNoAssemblyToDraw);
    StandInLifetime::End();
    sw = nullptr;
    ai = nullptr;
    ca = nullptr;
  }
}

// The monolith grown into the part the user has active in SolidWorks and never saved, with both
// drawings: the program draws a document from its file, so the drawing is refused saying that the
// part is not saved and what to do, where SolidWorks' raw error was shown. (Inventor asks for the
// active part's file first: a part left unsaved stops the job before its drawings.)
TEST_F(DrawnDocuments, ADrawingOfAPartNeverSavedSaysSo) {
  Start(kMcadSolidWorks);
  LoadBoard(QStringLiteral("A"));
  ASSERT_NE(sw->NewPart(), nullptr);
  ExportChoices x = c;
  x.action = 1;
  x.gridOn = {};
  x.gridOn[0] = true;
  x.drawPlateOn = x.drawAsseOn = true;
  ExpectRefused(x, DocumentToDrawNotSavedText(QStringLiteral("SolidWorks"), false));
}

}  // namespace
