// Real boards that other tools wrote (read from ../shared/realdata when it is there) go whole
// through every link as a user sends them: a new assembly of every element of the board with the
// 3D designator and value texts, the board drawing and the assembly drawing with the designator
// and value notes of both sides. Each job ends "Готово!" with nothing named as lost (a stroke, text
// or body the program does not make is named), a note for every designator and every value there
// is and a 3D text for every designator (their IDF export and its read-back are the IDF round-trip
// tests'). One test per board and link, so that ctest runs them side by side; each prints what it
// made (ctest -V -R RealBoardsRoad).

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QRegularExpression>
#include <iostream>
#include <string>
#include <tuple>

#include "common/test_support.h"
#include "common/written_files.h"
#include "ecad/altium/ad_test_support.h"
#include "ecad/idf/idf_load.h"
#include "mcad/body_batches.h"
#include "mcad/export_road_host.h"
#include "mcad/stand_in_job_fixture.h"
#include "shell/elements.h"

namespace {

const char* const kSystemNames[] = {"Inventor", "CATIA", "SolidWorks"};

struct RealBoard {
  const char* name;  // the test's
  const char* file;
  const char* library = nullptr;  // of an IDF pair
};
const RealBoard kBoards[] = {
    {"PCB1", "PCB1.pcbdoc"},
    {"SlimeNano", "slime-nano.pcbdoc"},
    {"PortableLcd", "portable-lcd.pcbdoc"},
    {"Beaglebone", "beaglebone.emn", "beaglebone.emp"},
    {"Esp", "esp.emn", "esp.emp"},
};

// The board read into the program as the load leaves it: every element loaded and checked, every
// hole checked, the program's element tables and a thickness for every element.
void LoadRealBoard(const QString& path, const QString& library = QString()) {
  FreshLoadState();
  if (library.isEmpty()) {
    ReadFixture(path);
  } else {
    Load().SetSourceKind("4");
    Load().IdfFiles = {QFileInfo(path).fileName(), path, QFileInfo(library).fileName(), library};
    ReadIdfData(nullptr);
  }
  // Reading the boards is whole: nothing is told.
  EXPECT_TRUE(ShownMessages().isEmpty()) << ShownMessages().join('\n').toStdString();
  Load().EcadFilePath = path;
  Load().EcadFileName = QFileInfo(path).fileName();
  Load().ElemChecked.fill(true);
  BoardModel& b = Board();
  b.PinHolesChecked = b.PinHoles;
  b.ViaHolesChecked = b.ViaHoles;
  b.MountHolesChecked = b.MountHoles;
  FillingArrays();
  FillLayerBodyNames();
  for (int i = 0; i < kElementCount; ++i) {
    Elements().ElemThickness[1][size_t(i)] = QStringLiteral("0.035");
    FillThicknessUnitsRow(Elements().ElemThickness, i);
  }
  Elements().ElemThickness[1][0] = QStringLiteral("1.6");
  FillThicknessUnitsRow(Elements().ElemThickness, 0);
}

// The export dialog as the road leaves it for a new assembly of every element of the loaded
// board with the 3D designator and value texts, the board drawing and the assembly drawing with
// the designator and value notes of both sides.
ExportChoices EveryElementWithDrawings(const ExportChoices& c) {
  ExportChoices x = c;
  x.action = 2;
  for (int i = 0; i < kElementCount; ++i) x.gridOn[size_t(i)] = Load().ElemLoaded[size_t(i)];
  x.plateThick = QStringLiteral("1,6");
  x.attr3DExecOn = true;
  x.attr3DIndex = 2;
  x.attrPosition3D = x.attrPosition2D = QStringLiteral("0");
  x.drawPlateOn = x.drawAsseOn = true;
  x.drawPlateScale = x.drawAsseScale = QStringLiteral("1 : 1");
  x.tmplDrawPlate.clear();
  x.tmplDrawAsse.clear();
  x.applyAttrIndex = 2;
  x.onActiveSheet = true;
  return x;
}

// The designators and values the notes of a side show: one of each that is not empty, for every
// component the links do not pass over.
int NotesDue(const ComponentArray& side) {
  int due = 0;
  for (const ComponentPtr& c : side)
    if (!IsSkippedComponent(c.get()))
      due += !c->RefDes.trimmed().isEmpty() + !c->Value.trimmed().isEmpty();
  return due;
}

class RealBoardsRoad : public StandInJobTest,
                       public ::testing::WithParamInterface<std::tuple<int, int>> {
 protected:
  void SetUp() override {
    StandInJobTest::SetUp();
    if (RealDataDir().isEmpty()) GTEST_SKIP() << "../shared/realdata is not beside the project";
  }
};

TEST_P(RealBoardsRoad, NewAssemblyOfEveryElementWithDrawingsAndNotesEndsDone) {
  const auto [board, mcad] = GetParam();
  const QString path = RealDataDir() + "/" + kBoards[board].file;
  LoadRealBoard(path,
                kBoards[board].library ? RealDataDir() + "/" + kBoards[board].library : QString());
  Library().McadOutputFolder = dir.path();
  Start(mcad);
  const char* parts[] = {".ipt", ".CATPart", ".sldprt"};
  const QString boardPart = dir.filePath(QFileInfo(path).completeBaseName() + parts[mcad]);
  Doubles().dialogs->files = {boardPart};

  ASSERT_TRUE(ExportThroughJobWindow(EveryElementWithDrawings(c), &lbl1, &lbl2))
      << ShownMessages().join('|').toStdString();

  const QStringList shown = ShownMessages();
  EXPECT_EQ(shown.size(), 1) << shown.join('\n').toStdString();
  EXPECT_EQ(shown.filter(QStringLiteral("Готово!")).size(), 1) << shown.join('\n').toStdString();
  const int due = NotesDue(Board().CompsTop) + NotesDue(Board().CompsBot);
  const QStringList notes = DrawingNotes();
  EXPECT_EQ(notes.size(), due);
  EXPECT_TRUE(notes.filter(QRegularExpression(QStringLiteral("^\\s*$"))).isEmpty());
  // One 3D text of each checked component with a designator (CATIA's assembly has none).
  int textsDue = 0;
  for (const ComponentArray* side : {&Board().CompsTop, &Board().CompsBot})
    for (const ComponentPtr& comp : *side)
      textsDue += mcad != kMcadCatia && comp && comp->Checked && !comp->RefDes.isEmpty();
  // The assembly shows the board part's own texts beside them.
  QStringList texts = AssemblyTexts();
  QStringList boardTexts;
  if (sw) {
    for (SwDocument* d : sw->Documents())
      if (d->type() == SwDocType::Part && d->GetPathName() == boardPart)
        for (const TopViewArea& a : d->TopView().areas)
          for (const TopViewText& t : a.texts) boardTexts << t.text;
  } else if (ai) {
    for (AiDocument* d : ai->OpenDocuments())
      if (d->type() == AiValue::kPartDocument && d->FullFileName() == boardPart)
        for (const TopViewArea& a : d->TopView().areas)
          for (const TopViewText& t : a.texts) boardTexts << t.text;
  }
  for (const QString& t : boardTexts) texts.removeOne(t);
  EXPECT_EQ(texts.size(), textsDue);
  std::cout << kBoards[board].name << " through " << kSystemNames[mcad] << ": "
            << (shown.filter(QStringLiteral("Готово!")).isEmpty() ? "ended with errors" : "done")
            << ", " << notes.size() << " of " << due << " notes, " << texts.size() << " of "
            << textsDue << " 3D texts\n";
}

INSTANTIATE_TEST_SUITE_P(EveryBoardAndLink, RealBoardsRoad,
                         ::testing::Combine(::testing::Range(0, int(std::size(kBoards))),
                                            ::testing::Values(kMcadSolidWorks, kMcadInventor,
                                                              kMcadCatia)),
                         [](const ::testing::TestParamInfo<std::tuple<int, int>>& info) {
                           return std::string(kBoards[std::get<0>(info.param)].name) +
                                  kSystemNames[std::get<1>(info.param)];
                         });

}  // namespace

namespace {

class TwoRealBoardsInOneSession : public RealBoardsRoad {
 protected:
  // The designators of the components placed in the open assembly that lies in the folder, as
  // the assembly names them (the board part has none).
  QStringList PlacedDesignators(const QString& folder) const {
    QStringList out;
    const auto inFolder = [&](const QString& path) { return path.startsWith(folder + "/"); };
    if (sw) {
      for (SwDocument* d : sw->Documents())
        if (d->type() == SwDocType::Assembly && inFolder(d->GetPathName()))
          for (const SwComponent& c : d->components)
            if (!c.reference.isEmpty() && c.reference != Load().EcadFileName) out << c.reference;
    } else if (ai) {
      for (AiDocument* d : ai->OpenDocuments())
        if (d->type() == AiValue::kAssemblyDocument && inFolder(d->FullFileName()))
          for (const AiOccurrence& o : d->occurrences)
            if (o.attributes && !o.attributes->ValueOf("TOLMEN", "RefDes").isEmpty())
              out << o.attributes->ValueOf("TOLMEN", "RefDes");
    } else if (ca) {
      for (CaDocument* d : ca->documents)
        if (auto* p = dynamic_cast<CaProductDocument*>(d); p && inFolder(p->path))
          for (CaProduct* c : p->product->children)
            if (c->description.startsWith(QStringLiteral("ECAD_REF_DES ")))
              out << c->description.mid(13);
    }
    out.sort();
    return out;
  }
  // The open assembly that lies in the folder made the program's active document, as the user
  // leaves it before a replace.
  void ActivateAssemblyIn(const QString& folder) {
    const auto inFolder = [&](const QString& path) { return path.startsWith(folder + "/"); };
    if (sw) {
      for (SwDocument* d : sw->Documents())
        if (d->type() == SwDocType::Assembly && inFolder(d->GetPathName())) {
          long errors = 0;
          sw->ActivateDoc2(d->GetTitle(), false, errors);
        }
    } else if (ai) {
      for (AiDocument* d : ai->OpenDocuments())
        if (d->type() == AiValue::kAssemblyDocument && inFolder(d->FullFileName())) d->Activate();
    } else if (ca) {
      for (CaDocument* d : ca->documents)
        if (auto* p = dynamic_cast<CaProductDocument*>(d); p && inFolder(p->path)) p->Activate();
    }
  }
  // The files placed in the open assembly that lies in the folder (the board part among them).
  QStringList PlacedFiles(const QString& folder) const {
    QStringList files;
    const auto inFolder = [&](const QString& path) { return path.startsWith(folder + "/"); };
    if (sw) {
      for (SwDocument* d : sw->Documents())
        if (d->type() == SwDocType::Assembly && inFolder(d->GetPathName()))
          for (const SwComponent& c : d->components) files << c.path;
    } else if (ai) {
      for (AiDocument* d : ai->OpenDocuments())
        if (d->type() == AiValue::kAssemblyDocument && inFolder(d->FullFileName()))
          for (const AiOccurrence& o : d->occurrences) files << o.file;
    } else if (ca) {
      for (CaDocument* d : ca->documents)
        if (auto* p = dynamic_cast<CaProductDocument*>(d); p && inFolder(p->path))
          for (CaProduct* c : p->product->children) files << c->reference->path;
    }
    return files;
  }
};

// slime-nano, then portable-lcd, each as a new assembly of the board and its components into a
// folder of its own, on one MCAD program without a restart. The second board's models take names
// the first board's models hold open (C0603, R0603, SOD-123, SOT-23, HDR...): SolidWorks and CATIA
// hold one document of a name, so the second job asks once to close the first job's saved
// documents, then builds its assembly whole with every component on models of its own folder;
// Inventor holds both and asks nothing. Each job ends "Готово!", the first board's files stay byte
// for byte, and nothing else is said.
TEST_P(TwoRealBoardsInOneSession, TheSecondBoardIsBuiltWhole) {
  const int mcad = std::get<1>(GetParam());
  Start(mcad);
  const char* parts[] = {".ipt", ".CATPart", ".sldprt"};
  QMap<QString, QByteArray> firstFiles;
  QStringList firstFolderFiles;
  for (const char* file : {"slime-nano.pcbdoc", "portable-lcd.pcbdoc"}) {
    SCOPED_TRACE(file);
    const QString path = RealDataDir() + "/" + file;
    Doubles().messages->shown.clear();
    LoadRealBoard(path);
    const QString folder = dir.filePath(QFileInfo(path).completeBaseName());
    ASSERT_TRUE(QDir().mkpath(folder));
    Library().McadOutputFolder = folder;
    Doubles().dialogs->files = {folder + "/" + QFileInfo(path).completeBaseName() + parts[mcad]};
    ExportChoices x = c;
    x.action = 2;
    for (int i : {0, 15, 16}) x.gridOn[size_t(i)] = true;
    x.plateThick = QStringLiteral("1,6");
    ASSERT_TRUE(ExportThroughJobWindow(x, &lbl1, &lbl2)) << ShownMessages().join('|').toStdString();

    QStringList shown = ShownMessages();
    const bool second = firstFolderFiles.size() > 0;
    if (second && mcad != kMcadInventor) {
      ASSERT_FALSE(shown.isEmpty());
      const QString question = shown.takeFirst();
      EXPECT_TRUE(question.contains("Закрыть эти документы?")) << question.toStdString();
      for (const char* held : {"C0603", "R0603", "SOD-123", "SOT-23", "HDR"})
        EXPECT_TRUE(question.contains(QStringLiteral("/slime-nano/ComponentsPCB/TOLMEN_") + held))
            << held << " in " << question.toStdString();
    }
    ASSERT_EQ(shown.size(), 1) << shown.join('|').toStdString();
    EXPECT_TRUE(shown[0].contains("Готово!")) << shown[0].toStdString();

    int due = 0;
    for (const ComponentArray* side : {&Board().CompsTop, &Board().CompsBot})
      for (const ComponentPtr& comp : *side) due += !IsSkippedComponent(comp.get());
    QStringList placed = PlacedFiles(folder);
    EXPECT_EQ(placed.size(), due + 1) << "the components and the board part";
    for (const QString& model : placed)
      EXPECT_TRUE(model.startsWith(folder + "/")) << model.toStdString();
    if (second) {
      EXPECT_EQ(FilesUnder(firstFolderFiles.front()), firstFiles);
    } else {
      firstFolderFiles << folder;
      firstFiles = FilesUnder(folder);
    }
    std::cout << file << " through " << kSystemNames[mcad] << ": " << placed.size() - 1 << " of "
              << due << " components\n";
  }
}

INSTANTIATE_TEST_SUITE_P(EveryLink, TwoRealBoardsInOneSession,
                         ::testing::Combine(::testing::Values(0),
                                            ::testing::Values(kMcadSolidWorks, kMcadInventor,
                                                              kMcadCatia)),
                         [](const ::testing::TestParamInfo<std::tuple<int, int>>& info) {
                           return std::string(kSystemNames[std::get<1>(info.param)]);
                         });

}  // namespace

namespace {

QStringList Designators(const ComponentArray& top, const ComponentArray& bottom) {
  QStringList out;
  for (const ComponentArray* side : {&top, &bottom})
    for (const ComponentPtr& comp : *side)
      if (!IsSkippedComponent(comp.get())) out << comp->RefDes;
  out.sort();
  return out;
}

// Most Altium boards are called PCB1.PcbDoc: slime-nano and portable-lcd copied into folders of
// their own as PCB1.pcbdoc, each exported as a new assembly of every element with the 3D texts,
// both drawings and the notes into a folder of its own, on one MCAD program without a restart.
// SolidWorks and CATIA hold one document of a name: the second job asks once, before it saves
// anything, to close the first job's documents that hold its names, the board part PCB1 among
// them; Inventor holds both and asks nothing. Each job ends "Готово!" with every component placed
// once and a note for every designator and value, and the first board's files stay byte for byte.
TEST_P(TwoRealBoardsInOneSession, TwoBoardsOfOneFileNameAreEachBuiltWhole) {
  const int mcad = std::get<1>(GetParam());
  Start(mcad);
  const char* parts[] = {".ipt", ".CATPart", ".sldprt"};
  QMap<QString, QByteArray> firstFiles;
  QString firstFolder;
  for (const char* file : {"slime-nano.pcbdoc", "portable-lcd.pcbdoc"}) {
    SCOPED_TRACE(file);
    const QString name = QFileInfo(QString::fromLatin1(file)).completeBaseName();
    const QString copy = dir.filePath(QStringLiteral("boards/") + name + "/PCB1.pcbdoc");
    ASSERT_TRUE(QDir().mkpath(QFileInfo(copy).path()));
    ASSERT_TRUE(QFile::copy(RealDataDir() + "/" + file, copy));
    Doubles().messages->shown.clear();
    LoadRealBoard(copy);
    const QString folder = dir.filePath(QStringLiteral("out/") + name);
    ASSERT_TRUE(QDir().mkpath(folder));
    Library().McadOutputFolder = folder;
    Doubles().dialogs->files = {folder + "/PCB1" + parts[mcad]};
    const qsizetype notesBefore = DrawingNotes().size();
    ASSERT_TRUE(ExportThroughJobWindow(EveryElementWithDrawings(c), &lbl1, &lbl2))
        << ShownMessages().join('|').toStdString();

    QStringList shown = ShownMessages();
    const bool second = !firstFolder.isEmpty();
    if (second && mcad != kMcadInventor) {
      ASSERT_FALSE(shown.isEmpty());
      const QString question = shown.takeFirst();
      EXPECT_TRUE(question.contains("Закрыть эти документы?")) << question.toStdString();
      EXPECT_TRUE(question.contains(firstFolder + "/PCB1" + parts[mcad])) << question.toStdString();
    }
    ASSERT_EQ(shown.size(), 1) << shown.join('|').toStdString();
    EXPECT_TRUE(shown[0].contains("Готово!")) << shown[0].toStdString();
    EXPECT_EQ(PlacedDesignators(folder), Designators(Board().CompsTop, Board().CompsBot));
    for (const QString& model : PlacedFiles(folder))
      EXPECT_TRUE(model.startsWith(folder + "/")) << model.toStdString();
    EXPECT_EQ(DrawingNotes().size() - notesBefore,
              NotesDue(Board().CompsTop) + NotesDue(Board().CompsBot));
    if (second) {
      EXPECT_EQ(FilesUnder(firstFolder), firstFiles);
    } else {
      firstFolder = folder;
      firstFiles = FilesUnder(folder);
    }
  }
}

// portable-lcd, whose designators are words as often as a letter and a number (LCD, CARD, Reset,
// LEDR, +Battery-, @今晚早起吃午饭), as a new assembly of the board and its components, then its
// components replaced three times in the active assembly: every component stands there once after
// each replace, and each job ends "Готово!".
TEST_P(TwoRealBoardsInOneSession, AReplaceReplacesEveryComponentOfTheBoard) {
  const int mcad = std::get<1>(GetParam());
  Start(mcad);
  const char* parts[] = {".ipt", ".CATPart", ".sldprt"};
  LoadRealBoard(RealDataDir() + "/portable-lcd.pcbdoc");
  const QString folder = dir.filePath(QStringLiteral("portable-lcd"));
  ASSERT_TRUE(QDir().mkpath(folder));
  Library().McadOutputFolder = folder;
  Doubles().dialogs->files = {folder + "/portable-lcd" + parts[mcad]};
  const QStringList due = Designators(Board().CompsTop, Board().CompsBot);
  ASSERT_EQ(due.size(), 66);
  for (const char* word : {"LCD", "CARD", "Reset", "LEDR", "+Battery-"})
    EXPECT_TRUE(due.contains(QString::fromUtf8(word))) << word;
  ExportChoices x = c;
  x.plateThick = QStringLiteral("1,6");
  for (int i : {0, 15, 16}) x.gridOn[size_t(i)] = true;
  for (int job = 0; job < 4; ++job) {
    SCOPED_TRACE(job == 0 ? std::string("new assembly") : "replace " + std::to_string(job));
    Doubles().messages->shown.clear();
    x.action = job == 0 ? 2 : 3;
    if (job > 0) ActivateAssemblyIn(folder);
    ASSERT_TRUE(ExportThroughJobWindow(x, &lbl1, &lbl2)) << ShownMessages().join('|').toStdString();
    const QStringList shown = ShownMessages();
    ASSERT_EQ(shown.size(), 1) << shown.join('|').toStdString();
    EXPECT_TRUE(shown[0].contains("Готово!")) << shown[0].toStdString();
    EXPECT_EQ(PlacedDesignators(folder), due);
  }
}

}  // namespace
