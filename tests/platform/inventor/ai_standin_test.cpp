// The stand-in Autodesk Inventor: documents kept in readable files that reopen into the same
// objects, what it refuses, failures on demand, profiles of sketches, the Apprentice server and
// the picture of a part built through the link.

#include "platform/inventor/ai_standin.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <cstdio>
#include <iterator>

#include "ai_standin_base.h"
#include "common/test_support.h"
#include "mcad/inventor/ai_link.h"
#include "platform/held_files.h"
#include "platform/qt/cad_top_view.h"

namespace {

class AiStandInTest : public AiStandInBase {
 protected:
  QString Path(const QString& name) const { return dir.filePath(name); }
  // A part: a plane 0.15 cm above XY, a sketch on it with a 4 x 3 cm rectangle holding a
  // circle, an extrusion of it.
  AiDocument* BoardPart() {
    AiDocument* doc = NewDoc(AiValue::kPartDocument);
    IAiWorkPlane* plane = doc->AddByPlaneAndOffset(doc->Item(3), 0.15);
    plane->SetName("Top основание");
    IAiSketch* s = doc->Add(plane);
    s->SetName("Эскиз Плата");
    s->AddLine({0, 0}, {4, 0});
    s->AddLine({4, 0}, {4, 3});
    s->AddArcByCenterStartEnd({2, 3}, {4, 3}, {0, 3}, false);
    s->AddLine({0, 3}, {0, 0});
    s->AddCircleByCenterRadius({2, 1.5}, 0.5);
    s->AddPoint({1, 1});
    s->AddTextBox({0.5, 0.5},
                  "<StyleOverride Font='Tahoma' FontSize='0.25'>C1</StyleOverride><Br/>10k");
    AiExtrusion e;
    e.name = "Плата";
    e.sketch = "Эскиз Плата";
    e.distance = 0.15;
    e.direction = AiValue::kNegativeExtent;
    doc->AddExtrusion(e);
    doc->renderStyles["Зелёный"] = 0x00AA00;
    doc->extrusions.back().renderStyle = "Зелёный";
    doc->properties["3/2"] = "PN-1";
    doc->workPoints << AiWorkPoint{"Точка", 1, 2, 3};
    IAiAttributeSet* set = doc->AttributeSets()->Add("TOLMEN");
    set->Add("RefDes", AiValue::kStringType, "C1\tтаб");
    return doc;
  }
};

TEST_F(AiStandInTest, DocumentsReopenAsTheyWereSaved) {
  AiDocument* part = BoardPart();
  part->SetFullFileName(Path("board.ipt"));
  part->Save();
  AiDocument* assembly = NewDoc(AiValue::kAssemblyDocument);
  AiOccurrence& o = assembly->AddOccurrence(Path("board.ipt"), "Плата", true);
  o.matrix[3] = 1.5;
  o.attributes->Add("TOLMEN")->Add("RefDes", AiValue::kStringType, "D1");
  assembly->SetFullFileName(Path("board.iam"));
  assembly->Save();
  AiDocument* drawing = NewDoc(AiValue::kDrawingDocument);
  // A new drawing comes with its first sheet.
  ASSERT_EQ(drawing->sheets.size(), 1);
  drawing->sheets[0] =
      MakeAiSheet("Лист:1", 9995, {MakeAiView("base", Path("board.iam"), 2, {10, 5})});
  drawing->SetFullFileName(Path("board.idw"));
  drawing->Save();

  // A second Inventor opens the three files into the same documents.
  auto other = std::make_shared<AiStandInClasses>(dir.path());
  AiApplication* second = other->Start();
  for (AiDocument* doc : {part, assembly, drawing}) {
    auto* back = static_cast<AiDocument*>(second->Open(doc->path(), true));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(FormatTextDocument(back->ToText()), FormatTextDocument(doc->ToText()))
        << qPrintable(doc->path());
    EXPECT_FALSE(back->IsUnsaved());
  }
  auto* board = static_cast<AiDocument*>(second->Open(Path("board.ipt"), true));
  EXPECT_EQ(board->FindPlane("top основание")->Z(), 0.15);
  EXPECT_EQ(board->FindSketch("Эскиз Плата")->curves.size(), 5);
  EXPECT_EQ(board->attributes().ValueOf("TOLMEN", "RefDes"), "C1\tтаб");
  ASSERT_EQ(board->FindSketch("Эскиз Плата")->textBoxes.size(), 1);
  EXPECT_EQ(board->FindSketch("Эскиз Плата")->textBoxes[0].text, "C1\n10k");
  EXPECT_EQ(static_cast<AiDocument*>(second->Open(Path("board.iam"), true))->References(),
            QStringList{QDir::cleanPath(Path("board.ipt"))});
  // The file is text a person can read.
  QFile f(Path("board.ipt"));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_TRUE(f.readAll().startsWith("velmora-standin inventor"));
}

// A list of numbers one short (a matrix of 11, a point of 2 coordinates, a text box's look of 5
// values) is refused naming the file, the line and the list.
TEST_F(AiStandInTest, AListOfTheWrongLengthIsRefusedNamingItsLine) {
  AiDocument* part = BoardPart();
  part->SetFullFileName(Path("board.ipt"));
  part->Save();
  AiDocument* assembly = NewDoc(AiValue::kAssemblyDocument);
  assembly->AddOccurrence(Path("board.ipt"), "Плата", true);
  assembly->SetFullFileName(Path("board.iam"));
  assembly->Save();
  const struct {
    const char *file, *kind, *field;
    int count;
  } cases[] = {{"board.iam", "occurrence", "matrix", 12},
               {"board.ipt", "workpoint", "at", 3},
               {"board.ipt", "textbox", "look", 6}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.field);
    QFile in(Path(c.file));
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    const QByteArray written = in.readAll();
    // The record's line, and its list without the last number.
    const qsizetype line = written.indexOf(QByteArray("\n") + c.kind + "\t") + 1;
    ASSERT_GT(line, 0);
    const qsizetype from = written.indexOf(QByteArray("\t") + c.field + "=", line);
    ASSERT_GT(from, line);
    qsizetype end = from + 1;
    while (written[end] != '\t' && written[end] != '\n') ++end;
    const qsizetype cut = written.lastIndexOf(' ', end);
    const QString broken = Path(QStringLiteral("broken.") + QFileInfo(in).suffix());
    QFile out(broken);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(written.left(cut) + written.mid(end));
    out.close();
    try {
      app->Open(broken, true);
      ADD_FAILURE() << "the broken file opened";
    } catch (const AutomationError& e) {
      EXPECT_EQ(
          QString::fromUtf8(e.what()),
          QStringLiteral("Не удается открыть файл: %1, line %2: %3: %4 has %5 numbers, not %6")
              .arg(broken)
              .arg(written.left(line).count('\n') + 1)
              .arg(QString::fromLatin1(c.kind), QString::fromLatin1(c.field))
              .arg(c.count - 1)
              .arg(c.count));
    }
  }
}

TEST_F(AiStandInTest, RefusesWhatInventorRefuses) {
  AiDocument* part = BoardPart();
  IAiSketch* open = part->Add(part->Item(3));
  open->AddLine({0, 0}, {1, 0});
  open->AddLine({1, 0}, {1, 1});
  open->SetName("Открытый");
  part->SetFullFileName(Path("a.ipt"));
  part->Save();
  AiDocument* another = NewDoc(AiValue::kPartDocument);
  QFile mangled(Path("mangled.ipt"));
  ASSERT_TRUE(mangled.open(QIODevice::WriteOnly));
  mangled.write("velmora-standin inventor\ncurve\tsketch=none\n");
  mangled.close();

  AiExtrusion open_;
  open_.name = "Открытое";
  open_.sketch = "Открытый";
  open_.distance = 1;
  AiExtrusion toOwnPlane;
  toOwnPlane.name = "К плоскости";
  toOwnPlane.sketch = "Эскиз Плата";
  toOwnPlane.extent = AiExtrusion::Extent::ToPlane;
  toOwnPlane.toPlane = "Top основание";
  AiExtrusion taken = toOwnPlane;
  taken.name = "Плата";
  taken.extent = AiExtrusion::Extent::Distance;
  taken.distance = 1;

  const struct {
    const char* what;
    std::function<void()> call;
  } cases[] = {
      {"a taken plane name",
       [&] { part->AddByPlaneAndOffset(part->Item(3), 1)->SetName("XY Plane"); }},
      {"a taken sketch name", [&] { open->SetName("Эскиз Плата"); }},
      {"a taken feature name", [&] { part->AddExtrusion(taken); }},
      {"a profile without a closed loop", [&] { part->AddExtrusion(open_); }},
      {"a to-plane the sketch lies on", [&] { part->AddExtrusion(toOwnPlane); }},
      {"a missing file", [&] { app->Open(Path("none.ipt"), true); }},
      {"a mangled file", [&] { app->Open(Path("mangled.ipt"), true); }},
      {"a template of another kind",
       [&] { app->Add(AiValue::kAssemblyDocument, Path("a.ipt"), true); }},
      {"a save over another open document's file",
       [&] { another->SetFullFileName(Path("a.ipt")); }},
      {"an unknown command", [&] { app->ExecuteCommand("NoSuchCmd"); }},
      {"malformed markup",
       [&] {
         open->AddTextBox({0, 0}, "<StyleOverride FontSize='0.2'>C1");
       }},
      {"an unknown markup element",
       [&] {
         open->AddTextBox({0, 0}, "<Bold>C1</Bold>");
       }},
      {"a decimal comma in markup",
       [&] {
         open->AddTextBox({0, 0}, "<StyleOverride FontSize='0,25'>C1</StyleOverride>");
       }},
      {"a missing work plane", [&] { part->ItemByName("Нет такой"); }},
  };
  for (const auto& c : cases) EXPECT_THROW(c.call(), AutomationError) << c.what;
  // Nothing refused changed the part.
  EXPECT_EQ(part->extrusions.size(), 1);
  EXPECT_EQ(open->Name(), "Открытый");
  EXPECT_TRUE(static_cast<AiSketch*>(open)->textBoxes.isEmpty());
}

TEST_F(AiStandInTest, AClosedDocumentTakesNoWork) {
  AiDocument* part = BoardPart();
  IAiWorkPlane* plane = part->Item(3);
  IAiSketch* sketch = part->Add(plane);
  sketch->AddCircleByCenterRadius({1, 1}, 0.5);
  IAiExtrudeFeatures* features = part->ExtrudeFeatures();
  IAiProfile* profile = sketch->AddProfileForSolid();
  const size_t extrusions = part->extrusions.size();
  part->Close(true);
  ASSERT_TRUE(part->closed());
  const struct {
    const char* what;
    std::function<void()> call;
  } cases[] = {
      {"a sketch", [&] { part->Add(plane); }},
      {"a work plane", [&] { part->AddByPlaneAndOffset(plane, 1); }},
      {"a curve in its sketch",
       [&] {
         sketch->AddCircleByCenterRadius({2, 2}, 0.5);
       }},
      {"a profile of its sketch", [&] { sketch->AddProfileForSolid(); }},
      {"a feature",
       [&] {
         features->AddByDistanceExtent(profile, 1, AiValue::kPositiveExtent,
                                       AiValue::kJoinOperation);
       }},
      {"its features", [&] { part->ExtrudeFeatures(); }},
      {"a save", [&] { part->Save(); }},
      {"a second close", [&] { part->Close(true); }},
  };
  for (const auto& c : cases) EXPECT_THROW(c.call(), AutomationError) << c.what;
  EXPECT_EQ(part->extrusions.size(), extrusions);
}

TEST_F(AiStandInTest, FailsOnDemandAndJournalsTheCalls) {
  AiDocument* part = NewDoc(AiValue::kPartDocument);
  app->failures.FailAt("Sketches.Add", 2, PlannedFailure::AutomationError);
  app->failures.FailAt("Document.Save", 1, PlannedFailure::Nothing);
  EXPECT_NE(part->Add(part->Item(3)), nullptr);
  EXPECT_THROW(part->Add(part->Item(3)), AutomationError);
  EXPECT_NE(part->Add(part->Item(3)), nullptr);
  EXPECT_EQ(part->sketches().size(), 2u);
  part->SetFullFileName(Path("p.ipt"));
  EXPECT_THROW(part->Save(), AutomationError);
  EXPECT_FALSE(QFile::exists(Path("p.ipt")));
  part->Save();
  EXPECT_TRUE(QFile::exists(Path("p.ipt")));
  EXPECT_EQ(app->journal.Count("Sketches.Add"), 3);
  // A failing write keeps the old file.
  part->Add(part->Item(3));
  app->failures.FailAt("WriteFile", app->failures.Calls("WriteFile") + 1, PlannedFailure::Nothing);
  const QByteArray before = [&] {
    QFile f(Path("p.ipt"));
    f.open(QIODevice::ReadOnly);
    return f.readAll();
  }();
  EXPECT_THROW(part->Save(), AutomationError);
  QFile f(Path("p.ipt"));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), before);
}

TEST_F(AiStandInTest, ProfilesComeFromClosedLoopsOnly) {
  AiDocument* part = NewDoc(AiValue::kPartDocument);
  AiSketch* s = static_cast<AiSketch*>(part->Add(part->Item(3)));
  s->AddLine({0, 0}, {5, 0});
  s->AddLine({5, 0}, {5, 5});
  s->AddLine({5, 5}, {0, 5});
  EXPECT_TRUE(s->FindProfiles().empty()) << "open chain";
  s->AddLine({0, 5}, {0, 0});
  s->AddCircleByCenterRadius({2.5, 2.5}, 1);
  s->AddCircleByCenterRadius({2.5, 2.5}, 0.5);
  const Profiles p = s->FindProfiles();
  ASSERT_EQ(p.loops.size(), 3);
  AiExtrusion e;
  e.name = "Тело";
  e.sketch = s->name;
  e.distance = 2;
  part->AddExtrusion(e);
  const TopViewScene scene = part->TopView();
  ASSERT_EQ(scene.areas.size(), 1);
  EXPECT_EQ(scene.areas[0].outlines.size(), 3);  // the nested loops, filled even-odd
  EXPECT_DOUBLE_EQ(scene.areas[0].top, 20);      // millimetres
}

TEST_F(AiStandInTest, UntitledSaveAsksForTheFileName) {
  AiDocument* part = NewDoc(AiValue::kPartDocument);
  Doubles().dialogs->files = {QString(), Path("named")};
  part->Save();
  EXPECT_TRUE(part->path().isEmpty());
  part->Save();
  EXPECT_EQ(part->path(), QDir::cleanPath(Path("named.ipt")));
  EXPECT_TRUE(QFile::exists(Path("named.ipt")));
  EXPECT_EQ(Doubles().dialogs->fileCalls.size(), 2);
}

TEST_F(AiStandInTest, ApprenticeReadsAndWritesFiles) {
  AiDocument* part = BoardPart();
  part->SetFullFileName(Path("p.ipt"));
  part->Save();
  IAiApprenticeServer* server = classes->CreateServer();
  IAiApprenticeDocument* doc = server->Open(Path("p.ipt"));
  EXPECT_EQ(doc->PropertyValue(3, 2), "PN-1");
  doc->SetPropertyValue(3, 2, "PN-2");
  doc->FlushToFile();  // while Inventor holds the file open
  EXPECT_EQ(part->properties.value("3/2"), "PN-2");
  EXPECT_FALSE(part->IsUnsaved());
  EXPECT_FALSE(doc->Thumbnail());  // no renderer installed
  EXPECT_THROW(server->Open(Path("none.ipt")), AutomationError);
  server->Close();
  EXPECT_EQ(classes->serversOpen, 0);
}

TEST_F(AiStandInTest, UnsavedDocumentsAreWrittenAtTheEnd) {
  AiDocument* part = BoardPart();
  part->SetFullFileName(Path("kept.ipt"));
  part->Save();
  part->Add(part->Item(2));  // changed after the save
  NewDoc(AiValue::kAssemblyDocument);
  StandInLifetime::End();
  auto kept = ReadTextDocument(Path("kept.ipt"), "inventor");
  ASSERT_TRUE(kept);
  EXPECT_EQ(kept->OfKind("sketch").size(), 2);
  EXPECT_TRUE(QFile::exists(Path("Inventor/unsaved/Сборка1.iam")));
}

// The link builds a small board part on a plane of its own; the part's solids, seen from above,
// are the picture. The saved part's thumbnail is the same picture.
class AiPartPicture : public AiStandInTest {
 protected:
  class Link : public cls_AI {
   public:
    using cls_AI::CreateOffsetPlane;
    using cls_AI::CreateSketch;
  };
};

TEST_F(AiPartPicture, PartBuiltThroughTheLinkIsDrawnFromAbove) {
  InstallAiThumbnailRenderer(
      [](const TopViewScene& scene) { return TopViewPngBytes(scene, QSize(128, 128)); });
  Link link;
  ASSERT_TRUE(link.IsAIOpen());
  AiDocument* part = NewDoc(AiValue::kPartDocument);
  IAiWorkPlane* xy = part->Item(3);
  IAiWorkPlane* top = link.CreateOffsetPlane(xy, "Top основание", 0.15);
  IAiWorkPlane* pads = link.CreateOffsetPlane(top, "Top КПК", 0.0035);
  ASSERT_TRUE(top && pads);
  const auto extrude = [&](const QString& name, const QString& sketch, int op, double depth,
                           int direction, const QString& toPlane = QString()) {
    AiExtrusion e;
    e.name = name;
    e.sketch = QStringLiteral("Эскиз ") + sketch;
    e.operation = op;
    e.distance = depth;
    e.direction = direction;
    if (!toPlane.isEmpty()) {
      e.extent = AiExtrusion::Extent::ToPlane;
      e.toPlane = toPlane;
    }
    part->AddExtrusion(e);
  };
  // Board outline with a rounded end, grown down to the XY plane.
  IAiSketch* board = link.CreateSketch(top, "Плата", false);
  board->AddLine({0, 0}, {6, 0});
  board->AddArcByCenterStartEnd({6, 2}, {6, 0}, {6, 4}, false);
  board->AddLine({6, 4}, {0, 4});
  board->AddLine({0, 4}, {0, 0});
  extrude("Плата", "Плата", AiValue::kJoinOperation, 0, AiValue::kNegativeExtent, "XY Plane");
  // A rectangular cut-out, a raised pad area and two holes.
  IAiSketch* cut = link.CreateSketch(top, "Вырез", false);
  cut->AddLine({1, 1}, {2.5, 1});
  cut->AddLine({2.5, 1}, {2.5, 3});
  cut->AddLine({2.5, 3}, {1, 3});
  cut->AddLine({1, 3}, {1, 1});
  extrude("Вырез", "Вырез", AiValue::kCutOperation, 0, AiValue::kNegativeExtent, "XY Plane");
  IAiSketch* pad = link.CreateSketch(top, "Top  КПК", false);
  pad->AddCircleByCenterRadius({4, 2}, 0.8);
  extrude("Top  КПК", "Top  КПК", AiValue::kJoinOperation, 0, AiValue::kPositiveExtent, "Top КПК");
  IAiSketch* holes = link.CreateSketch(pads, "Отверстия", false);
  holes->AddCircleByCenterRadius({4, 2}, 0.3);
  holes->AddCircleByCenterRadius({6.8, 2}, 0.4);
  extrude("Отверстия", "Отверстия", AiValue::kCutOperation, 1, AiValue::kNegativeExtent);
  part->SetFullFileName(Path("picture.ipt"));
  part->Save();
  part->Close(true);

  auto* back = static_cast<AiDocument*>(app->Open(Path("picture.ipt"), true));
  ASSERT_NE(back, nullptr);
  const TopViewScene scene = back->TopView();
  ASSERT_EQ(scene.areas.size(), 4);
  EXPECT_TRUE(scene.areas[1].cut);
  EXPECT_DOUBLE_EQ(scene.areas[0].bottom, 0);
  EXPECT_DOUBLE_EQ(scene.areas[0].top, 1.5);
  EXPECT_NEAR(scene.areas[2].top, 1.535, 1e-9);
  // The thumbnail the library shows is this picture.
  const auto thumbnail = link.GetThumbnailAI(Path("picture.ipt"));
  ASSERT_TRUE(thumbnail);
  EXPECT_FALSE(QImage::fromData(*thumbnail, "PNG").isNull());

  QDir().mkpath(QStringLiteral(VELMORA_SCREENSHOTS));
  const QString png = QStringLiteral(VELMORA_SCREENSHOTS "/inventor_part_top_view.png");
  ASSERT_TRUE(WriteTopViewPng(scene, png, QSize(800, 500)));
  std::printf("Picture of the Inventor part: %s\n", qPrintable(png));
}

// A saved assembly keeps a thumbnail as a saved part does: its parts seen from above where its
// occurrences place them. A part's cuts take away from that part alone, and a part turned over (a
// bottom-side component) hangs below where it is placed.
TEST_F(AiStandInTest, SavedAssemblyKeepsAThumbnailOfItsParts) {
  InstallAiThumbnailRenderer(
      [](const TopViewScene& scene) { return TopViewPngBytes(scene, QSize(128, 128)); });
  AiDocument* board = BoardPart();
  board->SetFullFileName(Path("board.ipt"));
  board->Save();
  // A block 1 x 1 x 0.5 cm on the XY plane with a hole cut through it.
  AiDocument* block = NewDoc(AiValue::kPartDocument);
  IAiSketch* outline = block->Add(block->Item(3));
  outline->SetName("Эскиз Корпус");
  outline->AddLine({0, 0}, {1, 0});
  outline->AddLine({1, 0}, {1, 1});
  outline->AddLine({1, 1}, {0, 1});
  outline->AddLine({0, 1}, {0, 0});
  IAiSketch* hole = block->Add(block->Item(3));
  hole->SetName("Эскиз Отверстие");
  hole->AddCircleByCenterRadius({0.5, 0.5}, 0.2);
  AiExtrusion body;
  body.name = "Корпус";
  body.sketch = "Эскиз Корпус";
  body.distance = 0.5;
  block->AddExtrusion(body);
  AiExtrusion cut = body;
  cut.name = "Отверстие";
  cut.sketch = "Эскиз Отверстие";
  cut.operation = AiValue::kCutOperation;
  block->AddExtrusion(cut);
  block->SetFullFileName(Path("block.ipt"));
  block->Save();

  AiDocument* assembly = NewDoc(AiValue::kAssemblyDocument);
  assembly->AddOccurrence(Path("board.ipt"), "Плата", true);
  assembly->AddOccurrence(Path("block.ipt"), "U1").matrix[11] = 0.15;
  // Turned over about X, under the board.
  AiOccurrence& under = assembly->AddOccurrence(Path("block.ipt"), "U2");
  under.matrix = {1, 0, 0, 2, 0, -1, 0, 2, 0, 0, -1, 0};
  assembly->SetFullFileName(Path("board.iam"));
  assembly->Save();

  const TopViewScene scene = assembly->TopView();
  struct Expected {
    QString occurrence;
    int group;
    double bottom, top;  // mm
  };
  const Expected expected[] = {{"Плата", 1, 0, 1.5},
                               {"U1", 2, 1.5, 6.5},
                               {"U1", 2, 1.5, 6.5},
                               {"U2", 3, -5, 0},
                               {"U2", 3, -5, 0}};
  ASSERT_EQ(scene.areas.size(), qsizetype(std::size(expected)));
  for (qsizetype i = 0; i < scene.areas.size(); ++i) {
    const TopViewArea& area = scene.areas[i];
    SCOPED_TRACE(area.name.toStdString());
    EXPECT_TRUE(area.name.startsWith(expected[i].occurrence + ": "));
    EXPECT_EQ(area.group, expected[i].group);
    EXPECT_NEAR(area.bottom, expected[i].bottom, 1e-9);
    EXPECT_NEAR(area.top, expected[i].top, 1e-9);
  }
  // The library's Inventor route reads that picture from the file.
  const auto thumbnail = cls_AI().GetThumbnailAI(Path("board.iam"));
  ASSERT_TRUE(thumbnail);
  EXPECT_EQ(QImage::fromData(*thumbnail, "PNG").size(), QSize(128, 128));
}

}  // namespace

namespace {

// The Inventor library of the examples: every part opens, carries a part number and a thumbnail;
// the mounting-view drawings show parts that are there.
TEST_F(AiStandInTest, ExamplesLibraryOpens) {
  const QString folder = QStringLiteral(VELMORA_EXAMPLES "/inventor_library");
  IAiApprenticeServer* server = classes->CreateServer();
  for (const QString name : {"SOIC-8", "R0805", "C0805", "HDR1X3"}) {
    IAiApprenticeDocument* doc = server->Open(folder + "/" + name + ".ipt");
    EXPECT_FALSE(doc->PropertyValue(3, 2).isEmpty()) << qPrintable(name);
    const auto picture = doc->Thumbnail();
    ASSERT_TRUE(picture) << qPrintable(name);
    EXPECT_FALSE(QImage::fromData(*picture, "PNG").isNull()) << qPrintable(name);
    auto* part = static_cast<AiDocument*>(app->Open(folder + "/" + name + ".ipt", true));
    EXPECT_FALSE(part->TopView().areas.isEmpty()) << qPrintable(name);
  }
  for (const QString name : {"SOIC-8", "HDR1X3"}) {
    IAiApprenticeDocument* doc = server->Open(folder + "/drawings/" + name + ".idw");
    ASSERT_EQ(doc->ReferenceCount(), 1);
    EXPECT_TRUE(QFile::exists(doc->ReferenceFullFileName(1))) << qPrintable(name);
  }
  server->Close();
}

}  // namespace

// A part a person edited in a text editor opens as meant, and its save keeps the comment and CR LF;
// a file with a number beyond a whole int where one is due is refused, naming the file and line.
TEST_F(AiStandInTest, AHandEditedFileOpensAndSavesInItsOwnWayAndABrokenOneIsRefused) {
  AiDocument* part = BoardPart();
  part->SetFullFileName(Path("board.ipt"));
  part->Save();
  QFile f(Path("board.ipt"));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray written = f.readAll();
  f.close();
  auto write = [&](const QString& name, const QByteArray& bytes) {
    QFile out(Path(name));
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(bytes);
  };
  const QByteArray comment = "# правлено вручную\r\n\r\n";
  write("edited.ipt", comment + QByteArray(written).replace("\n", " \r\n"));
  auto* edited = static_cast<AiDocument*>(app->Open(Path("edited.ipt"), true));
  EXPECT_FALSE(edited->IsUnsaved());
  edited->properties["3/2"] = "PN-2";
  edited->Save();
  QFile back(Path("edited.ipt"));
  ASSERT_TRUE(back.open(QIODevice::ReadOnly));
  EXPECT_EQ(back.readAll(),
            comment + QByteArray(written).replace("PN-1", "PN-2").replace("\n", "\r\n"));

  // A whole number beyond an int: a field of its own, or the first of a list.
  for (const auto& [field, kind] : {std::pair{"id", "extrusion"}, std::pair{"look", "textbox"}}) {
    const qsizetype at = written.indexOf(QByteArray("\t") + field + "=");
    ASSERT_GE(at, 0) << field;
    const qsizetype from = at + qsizetype(qstrlen(field)) + 2;
    qsizetype to = from;
    while (to < written.size() && !QByteArray(" \t\n").contains(written[to])) ++to;
    write("broken.ipt", QByteArray(written).replace(from, to - from, "1e300"));
    try {
      app->Open(Path("broken.ipt"), true);
      ADD_FAILURE() << "the broken file opened: " << field;
    } catch (const AutomationError& e) {
      EXPECT_EQ(QString::fromUtf8(e.what()),
                QStringLiteral("Не удается открыть файл: %1, line %2: %3: %4 is out of range")
                    .arg(Path("broken.ipt"))
                    .arg(written.left(at).count('\n') + 1)
                    .arg(QString::fromLatin1(kind), QString::fromLatin1(field)));
    }
  }
}
