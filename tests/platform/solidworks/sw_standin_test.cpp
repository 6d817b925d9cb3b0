// The SolidWorks stand-in server: its documents keep every object through a save and a reopen,
// it refuses what SolidWorks refuses, fails on demand, numbers new planes and writes what is
// unsaved when the program ends.

#include "platform/solidworks/sw_standin.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>

#include "common/test_support.h"
#include "platform/held_files.h"
#include "platform/platform.h"
#include "platform/qt/cad_top_view.h"
#include "sw_standin_base.h"

namespace {

class SwStandInTest : public SwStandInBase {
 protected:
  SwDocument* NewPart() { return static_cast<SwDocument*>(app->NewPart()); }
  static QByteArray Bytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
};

// A sketch of a board 100 x 60 mm with a round hole of 5 mm radius and a slot.
void DrawBoard(SwSketch* s) {
  const double m = 0.001;
  s->segments << SwSketchSegment{ProfileCurve::Line({0, 0}, {100 * m, 0}), false}
              << SwSketchSegment{ProfileCurve::Line({100 * m, 0}, {100 * m, 60 * m}), false}
              << SwSketchSegment{ProfileCurve::Line({100 * m, 60 * m}, {0, 60 * m}), false}
              << SwSketchSegment{ProfileCurve::Line({0, 60 * m}, {0, 0}), false}
              << SwSketchSegment{ProfileCurve::Circle({20 * m, 20 * m}, 5 * m), false}
              << SwSketchSegment{ProfileCurve::Line({0, 0}, {50 * m, 50 * m}), true};
}

SwDocument* FullPart(SwApplication* app) {
  auto* doc = static_cast<SwDocument*>(app->NewPart());
  doc->SetUserPreferenceToggle(196, true);
  doc->SetUserPreferenceToggle(6, false);
  doc->view().frameState = 2;
  doc->SetVisible(false);
  SwPlane* base = doc->AddPlane("Top основание", "Спереди", 0.0015, false);
  base->hidden = true;
  doc->AddPlane("Bottom основание", "Спереди", 0.0, true);
  SwSketch* s = doc->AddSketch("Эскиз Substrate - 1", "Top основание");
  DrawBoard(s);
  s->points << QPointF(0.01, 0.02);
  s->texts << SwSketchText{"R1\tC2", {0.03, 0.04}, 0.0015, 0.5, "Arial"};
  SwExtrusion* e =
      doc->AddExtrusion("Substrate - 1", s->name(), true, 0.0015, 0, true, {0}, {}, 0x00AA00);
  e->contours = {1};
  doc->AddExtrusion("Cut - 1", s->name(), false, 0, 0, false, {1}, "Bottom основание");
  doc->AddGroup(SwFeatureKind::Folder, "Holes", {"Cut - 1"});
  SwGroupFeature* mate = doc->AddGroup(SwFeatureKind::Mate, "Совпадение1", {"A", "B"});
  mate->mateType = 20;
  mate->flip = true;
  doc->AddGroup(SwFeatureKind::Block, "Блок1", {})->at = QPointF(0.5, -0.25);
  SwConfiguration top{"Top", doc->activeConfiguration, {{"$PARTNUMBER", "PCB-1"}}, {"C1-1"}};
  doc->configurations << top;
  doc->activeConfiguration = "Top";
  return doc;
}

}  // namespace

TEST_F(SwStandInTest, EveryObjectKindSurvivesSaveAndReopen) {
  SwDocument* part = FullPart(app);
  auto* asm_ = static_cast<SwDocument*>(app->NewAssembly());
  SwComponent c;
  c.path = Path("r.sldprt");
  c.instanceName = "R1-1";
  c.transform = {0, -1, 0, 1, 0, 0, 0, 0, 1, 0.01, 0.02, 0.0015, 1, 0, 0, 0};
  c.fixed = true;
  c.reference = "R1   Top";
  c.excludeFromBOM = true;
  asm_->components << c;
  auto* drw = static_cast<SwDocument*>(app->NewDrawing2(13, QString(), 12, 0.42, 0.297));
  drw->sheets.front().views << SwDrawingView{
      "Чертежный вид1", Path("board.sldprt"), 0.5, {0.1, 0.2}, 7};
  drw->sheets.front().notes << SwNote{"<FONT effect=U>R1<FONT effect=RU>\r\n10k",
                                      {0.05, 0.06},
                                      "Чертежный вид1",
                                      0.0025,
                                      1.5707963267948966};
  struct Case {
    SwDocument* doc;
    QString file;
  };
  for (const Case& k :
       {Case{part, "board.sldprt"}, Case{asm_, "board.sldasm"}, Case{drw, "board.slddrw"}}) {
    const QByteArray before = FormatTextDocument(k.doc->ToText());
    ASSERT_EQ(k.doc->SaveAs3(Path(k.file), 0, 0), 0) << k.file.toStdString();
    EXPECT_EQ(k.doc->title(), k.file);
    EXPECT_FALSE(k.doc->IsUnsaved());
    app->Close(k.doc);
    SwDocument* again = app->Open(Path(k.file));
    ASSERT_NE(again, nullptr) << k.file.toStdString();
    EXPECT_EQ(FormatTextDocument(again->ToText()), before) << k.file.toStdString();
  }
  // Spot checks of the restored objects themselves.
  SwDocument* back = app->Open(Path("board.sldprt"));
  EXPECT_TRUE(back->FindPlane("top ОСНОВАНИЕ")->hidden) << "names are found in any letter case";
  EXPECT_DOUBLE_EQ(back->FindPlane("Top основание")->Z(), 0.0015);
  const SwSketch* sketch = back->FindSketch("Эскиз Substrate - 1");
  EXPECT_EQ(sketch->FindProfiles().loops.size(), 2) << "the construction line closes nothing";
  EXPECT_EQ(sketch->texts.front().text, "R1\tC2");
  EXPECT_EQ(back->view().frameState, 2);
  EXPECT_TRUE(back->toggles().value(196));
  EXPECT_EQ(back->configurations.last().parameters.value("$PARTNUMBER"), "PCB-1");
}

TEST_F(SwStandInTest, RefusesWhatSolidWorksRefuses) {
  SwDocument* doc = FullPart(app);
  // Taken names, unknown names and entities.
  EXPECT_NE(doc->AddPlane("Top основание2", "Спереди", 0.001, false), nullptr);
  EXPECT_EQ(doc->AddPlane("Top основание", "Спереди", 0.001, false), nullptr);
  EXPECT_EQ(doc->AddPlane("P", "Нет такой", 0.001, false), nullptr);
  EXPECT_THROW(doc->FindPlane("Top основание2")->SetName("Спереди"), AutomationError);
  EXPECT_FALSE(doc->SelectByID2("Нет такой", "PLANE", 0, 0, 0, false, 0, nullptr, 0));
  EXPECT_FALSE(doc->SelectByID2("Holes", "PLANE", 0, 0, 0, false, 0, nullptr, 0)) << "not a plane";
  EXPECT_FALSE(
      doc->SelectByID2("Эскиз Substrate - 1", "SKETCHREGION", 0.2, 0.02, 0, false, 0, nullptr, 0))
      << "no region there";
  // A feature with nothing closed to grow.
  SwSketch* open = doc->AddSketch("Эскиз open", "Спереди");
  open->segments << SwSketchSegment{ProfileCurve::Line({0, 0}, {0.01, 0}), false};
  EXPECT_EQ(doc->AddExtrusion("Boss", "Эскиз open", true, 0.001), nullptr);
  EXPECT_EQ(doc->AddExtrusion("Boss", "Эскиз Substrate - 1", true, 0.001, 0, false, {7}), nullptr);
  // Missing and unreadable files, files held open or write-protected.
  EXPECT_EQ(app->Open(Path("none.sldprt")), nullptr);
  ASSERT_EQ(doc->SaveAs3(Path("a.sldprt"), 0, 0), 0);
  auto* other = static_cast<SwDocument*>(app->NewPart());
  EXPECT_EQ(other->SaveAs3(Path("a.sldprt"), 0, 0), 2) << "held by the first document";
  EXPECT_FALSE(Doubles().files->Remove(Path("a.sldprt")));
  EXPECT_EQ(other->SaveAs3(Path("a.sldasm"), 0, 0), 1) << "a part is no assembly";
  EXPECT_EQ(other->SaveAs3(Path("no folder/b.sldprt"), 0, 0), 1);
  QFile(Path("ro.sldprt")).open(QIODevice::WriteOnly);
  QFile::setPermissions(Path("ro.sldprt"), QFileDevice::ReadOwner);
  EXPECT_EQ(other->SaveAs3(Path("ro.sldprt"), 0, 0), 2);
  // One document of a file name: a second a.sldprt from another folder is neither saved nor
  // opened while the first is open.
  QDir(dir.path()).mkpath("b");
  EXPECT_EQ(other->SaveAs3(Path("b/A.SLDPRT"), 0, 0), 2) << "a namesake is open";
  EXPECT_FALSE(QFile::exists(Path("b/A.SLDPRT")));
  ASSERT_TRUE(QFile::copy(Path("a.sldprt"), Path("b/a.sldprt")));
  EXPECT_EQ(app->Open(Path("b/a.sldprt")), nullptr);
  EXPECT_EQ(app->Open(Path("a.sldprt")), doc) << "its own file opens the open document";
  app->Close(doc);
  SwDocument* second = app->Open(Path("b/a.sldprt"));
  ASSERT_NE(second, nullptr) << "the name is free once the first is closed";
  app->Close(second);
  EXPECT_FALSE(IsFileHeld(Path("a.sldprt"))) << "a closed document lets go of its file";
  SwDocument* ro = app->Open(Path("a.sldprt"), true);
  ASSERT_NE(ro, nullptr);
  EXPECT_EQ(ro->SaveAs3(Path("a.sldprt"), 0, 0), 2) << "opened read-only";
  EXPECT_EQ(ro->SaveAs3(Path("copy.sldprt"), 0, 0), 0);
  // Attaching when SolidWorks does not run; starting when it cannot start.
  SwStandInClass notRunning(dir.path());
  EXPECT_THROW(notRunning.GetObject(), AutomationError);
  notRunning.refuseStart = true;
  EXPECT_THROW(notRunning.CreateObject(), AutomationError);
}

// A part's sketch is deleted only with every feature grown from it, a feature with its sketch
// only when asked; what is deleted leaves the file and its automation object refuses work.
TEST_F(SwStandInTest, ASketchGoesOnlyWithTheFeaturesGrownFromIt) {
  SwDocument* doc = FullPart(app);
  const auto deleted = [&](const QString& name, const QString& type, int options) {
    doc->ClearSelection2(true);
    EXPECT_TRUE(doc->SelectByID2(name, type, 0, 0, 0, false, 0, nullptr, 0)) << name.toStdString();
    return doc->DeleteSelection2(options);
  };
  const QString sketch = QStringLiteral("Эскиз Substrate - 1");
  EXPECT_FALSE(deleted(sketch, "SKETCH", SwDeleteOption::Absorbed));
  EXPECT_FALSE(deleted("Substrate - 1", "BODYFEATURE", SwDeleteOption::Absorbed))
      << "the cut grows from that sketch too";
  EXPECT_FALSE(deleted("Top основание", "PLANE", SwDeleteOption::Children));
  ASSERT_NE(doc->Find("Substrate - 1"), nullptr);
  ASSERT_NE(doc->Find("Cut - 1"), nullptr);
  EXPECT_TRUE(deleted("Cut - 1", "BODYFEATURE", 0));
  EXPECT_EQ(doc->Find("Cut - 1"), nullptr);
  ASSERT_NE(doc->FindSketch(sketch), nullptr);
  SwFeature* boss = doc->Find("Substrate - 1");
  EXPECT_TRUE(deleted(sketch, "SKETCH", SwDeleteOption::Children));
  EXPECT_EQ(doc->Find(sketch), nullptr);
  EXPECT_EQ(doc->Find("Substrate - 1"), nullptr);
  EXPECT_THROW(boss->SetName("Substrate - 2"), AutomationError);
  EXPECT_FALSE(boss->Select(false));
  ASSERT_EQ(doc->SaveAs3(Path("a.sldprt"), 0, 0), 0);
  EXPECT_FALSE(Bytes(Path("a.sldprt")).contains("Substrate"));
  EXPECT_TRUE(Bytes(Path("a.sldprt")).contains("Top основание"));
}

TEST_F(SwStandInTest, ACutNeedsABodyAndAClosedDocumentTakesNoWork) {
  SwDocument* doc = NewPart();
  const auto sketchRectangle = [&](double size) {
    EXPECT_TRUE(doc->SelectByID2("Спереди", "PLANE", 0, 0, 0, false, 0, nullptr, 0));
    doc->InsertSketch(true);
    EXPECT_EQ(doc->CreateCornerRectangle(0, 0, 0, size, size, 0).size(), 4);
  };
  const auto cut = [&] {
    return doc->FeatureCut(true, false, false, 0, 0, 0.001, 0, false, false, false, false, 0, 0,
                           false, false, false, false, false, false, false);
  };
  const auto boss = [&] {
    return doc->FeatureExtrusion(true, false, false, 0, 0, 0.001, 0, false, false, false, false, 0,
                                 0, false, false, false, false, true, false, false);
  };
  sketchRectangle(0.01);
  EXPECT_EQ(cut(), nullptr) << "nothing to cut in a part with no body";
  ASSERT_NE(boss(), nullptr);
  sketchRectangle(0.005);
  EXPECT_NE(cut(), nullptr) << "a body now";

  ASSERT_EQ(doc->SaveAs3(Path("p.sldprt"), 0, 0), 0);
  const size_t features = doc->features().size();
  app->CloseDoc(doc->title());
  ASSERT_TRUE(doc->closed());
  EXPECT_FALSE(doc->SelectByID2("Спереди", "PLANE", 0, 0, 0, false, 0, nullptr, 0));
  doc->InsertSketch(true);
  EXPECT_EQ(doc->GetActiveSketch2(), nullptr);
  EXPECT_TRUE(doc->CreateCornerRectangle(0, 0, 0, 0.01, 0.01, 0).isEmpty());
  EXPECT_EQ(boss(), nullptr);
  EXPECT_EQ(cut(), nullptr);
  EXPECT_EQ(doc->CreatePlaneAtOffset3(0.001, false, false), nullptr);
  EXPECT_NE(doc->SaveAs3(Path("q.sldprt"), 0, 0), 0);
  EXPECT_EQ(doc->features().size(), features);
  EXPECT_FALSE(QFile::exists(Path("q.sldprt")));
}

TEST_F(SwStandInTest, AMangledFileCountsAsMissing) {
  SwDocument* doc = FullPart(app);
  ASSERT_EQ(doc->SaveAs3(Path("good.sldprt"), 0, 0), 0);
  const QByteArray good = Bytes(Path("good.sldprt"));
  app->Close(doc);
  struct Case {
    const char* what;
    QByteArray bytes;
  };
  const Case cases[] = {
      {"not a number", QByteArray(good).replace("offset=0.0015", "offset=1,5")},
      {"unknown record", good + "gizmo\tname=x\n"},
      {"segment of no sketch", good + "segment\tsketch=none\tkind=line\tstart=0 0\tend=1 1\t"
                                      "construction=0\n"},
      {"taken name",
       good + "plane\tname=СПЕРЕДИ\thidden=0\tsuppressed=0\tbase=\toffset=0\tflip=0\n"},
      {"assembly record in a part file", QByteArray(good).replace("type=1", "type=2")},
      {"cut short", good.left(good.size() / 2) + "\\"},
      {"another program's file", "ISO-10303-21;\n"},
  };
  for (const Case& c : cases) {
    QFile f(Path("bad.sldprt"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(c.bytes);
    f.close();
    EXPECT_EQ(app->Open(Path("bad.sldprt")), nullptr) << c.what;
  }
  EXPECT_NE(app->Open(Path("good.sldprt")), nullptr);
}

TEST_F(SwStandInTest, OperationsFailOnDemand) {
  app->failures.FailAt("NewPart", 2, PlannedFailure::Nothing);
  app->failures.FailAt("NewPart", 3, PlannedFailure::AutomationError);
  EXPECT_NE(app->NewPart(), nullptr);
  EXPECT_EQ(app->NewPart(), nullptr);
  EXPECT_THROW(app->NewPart(), AutomationError);
  EXPECT_NE(app->NewPart(), nullptr);
  EXPECT_EQ(app->journal.Count("NewPart"), 4);
  // A save that fails once the old file is out of the way puts the old file back.
  SwDocument* doc = NewPart();
  ASSERT_EQ(doc->SaveAs3(Path("p.sldprt"), 0, 0), 0);
  const QByteArray saved = Bytes(Path("p.sldprt"));
  doc->AddPlane("Новая", doc->StandardPlane(SwPlane::Standard::Front)->name(), 0.002, false);
  app->failures.FailAt("WriteFile", app->failures.Calls("WriteFile") + 1, PlannedFailure::Nothing);
  EXPECT_EQ(doc->SaveAs3(Path("p.sldprt"), 0, 0), 1);
  EXPECT_EQ(Bytes(Path("p.sldprt")), saved);
  EXPECT_TRUE(IsFileHeld(Path("p.sldprt"))) << "the document still holds its file";
  EXPECT_EQ(QDir(dir.path()).entryList({"p.sldprt*"}, QDir::Files).size(), 1);
  EXPECT_EQ(doc->SaveAs3(Path("p.sldprt"), 0, 0), 0);
  EXPECT_TRUE(app->Open(Path("p.sldprt"))->FindPlane("Новая"));
}

TEST_F(SwStandInTest, AnUntitledDocumentAsksForAFileName) {
  SwDocument* doc = NewPart();
  Doubles().dialogs->files = {QString(), Path("named")};
  EXPECT_NE(doc->Save(), 0) << "cancelled";
  EXPECT_TRUE(doc->path().isEmpty());
  EXPECT_EQ(doc->Save(), 0);
  EXPECT_EQ(doc->path(), Path("named.sldprt"));
  EXPECT_EQ(doc->title(), "named.sldprt");
  ASSERT_EQ(Doubles().dialogs->fileCalls.size(), 2);
  EXPECT_EQ(Doubles().dialogs->fileCalls[0].initialPath, "Деталь1.sldprt");
  doc->AddPlane("P", "Спереди", 0.001, false);
  EXPECT_EQ(doc->Save(), 0) << "with a path: no question";
  EXPECT_EQ(Doubles().dialogs->fileCalls.size(), 2);
  EXPECT_FALSE(doc->IsUnsaved());
}

TEST_F(SwStandInTest, NewPlanesAreNumberedByThePlanesTheDocumentEverMade) {
  struct Case {
    SwLanguage language;
    const char* front;
    const char* word;
  };
  for (const Case& c : {Case{SwLanguage::Russian, "Спереди", "Плоскость"},
                        Case{SwLanguage::English, "Front Plane", "Plane"},
                        Case{SwLanguage::EnglishShort, "Front", "Plane"}}) {
    SwApplication server(dir.path(), c.language);
    auto* doc = static_cast<SwDocument*>(server.NewPart());
    auto makePlane = [&] {
      doc->ClearSelection2(true);
      EXPECT_TRUE(doc->SelectByID2(c.front, "PLANE", 0, 0, 0, false, 0, nullptr, 0));
      return dynamic_cast<SwPlane*>(doc->CreatePlaneAtOffset3(0.001, false, true));
    };
    ASSERT_NE(makePlane(), nullptr);
    EXPECT_NE(doc->FindPlane(QString(c.word) + "1"), nullptr);
    doc->FindPlane(QString(c.word) + "1")->SetName("Top основание");
    SwPlane* second = makePlane();
    EXPECT_EQ(second->name(), QString(c.word) + "2") << "a renamed plane still counts";
    EXPECT_EQ(second->base, QString(c.front));
    // Sketches need a plane parallel to the front one: the top plane gives none.
    doc->ClearSelection2(true);
    doc->SelectByID2(second->name(), "PLANE", 0, 0, 0, false, 0, nullptr, 0);
    doc->InsertSketch(true);
    ASSERT_NE(doc->openSketch(), nullptr);
    EXPECT_EQ(doc->openSketch()->plane, second->name());
    doc->InsertSketch(true);
    EXPECT_EQ(doc->openSketch(), nullptr);
    ASSERT_EQ(doc->SaveAs3(dir.filePath(QString("n%1.sldprt").arg(int(c.language))), 0, 0), 0);
    server.Close(doc);
    doc = server.Open(dir.filePath(QString("n%1.sldprt").arg(int(c.language))));
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(makePlane()->name(), QString(c.word) + "3") << "the count is kept in the file";
    doc->ClearSelection2(true);
    doc->SelectByID2(doc->StandardPlane(SwPlane::Standard::Top)->name(), "PLANE", 0, 0, 0, false, 0,
                     nullptr, 0);
    EXPECT_EQ(doc->CreatePlaneAtOffset3(0.001, false, true), nullptr) << "not parallel to front";
    doc->ClearSelection2(true);
    EXPECT_EQ(doc->CreatePlaneAtOffset3(0.001, false, true), nullptr) << "nothing selected";
  }
}

TEST_F(SwStandInTest, AtTheEndUnsavedDocumentsAreWrittenByTitle) {
  SwDocument* part = FullPart(app);  // never saved
  SwDocument* model = NewPart();
  ASSERT_EQ(model->SaveAs3(Path("model.sldprt"), 0, 0), 0);
  SwDocument* changed = NewPart();
  ASSERT_EQ(changed->SaveAs3(Path("changed.sldprt"), 0, 0), 0);
  changed->AddPlane("Позже", changed->StandardPlane(SwPlane::Standard::Front)->name(), 0.001,
                    false);
  auto* drawing = static_cast<SwDocument*>(app->NewDrawing2(13, QString(), 12, 0.42, 0.297));
  drawing->sheets.front().views << SwDrawingView{"Вид1", Path("model.sldprt"), 1, {}, 1};
  auto* lonely = static_cast<SwDocument*>(app->NewDrawing2(13, QString(), 12, 0.42, 0.297));
  const QString partTitle = part->title(), drawingTitle = drawing->title(),
                lonelyTitle = lonely->title();
  EXPECT_EQ(Doubles().windows->windows.size(), 1) << "the frame is a published window";
  const QByteArray modelBytes = Bytes(Path("model.sldprt"));

  StandInLifetime::End();

  const QString unsaved = Path("SolidWorks/unsaved/");
  SwApplication reader(dir.path(), SwLanguage::Russian);
  EXPECT_NE(reader.Open(unsaved + partTitle + ".sldprt"), nullptr);
  EXPECT_NE(reader.Open(Path(drawingTitle + ".slddrw")), nullptr) << "beside its model";
  EXPECT_NE(reader.Open(unsaved + lonelyTitle + ".slddrw"), nullptr);
  SwDocument* back = reader.Open(Path("changed.sldprt"));
  ASSERT_NE(back, nullptr);
  EXPECT_NE(back->FindPlane("Позже"), nullptr) << "a saved document goes back to its file";
  EXPECT_EQ(Bytes(Path("model.sldprt")), modelBytes);
  EXPECT_TRUE(Doubles().windows->windows.isEmpty());
  EXPECT_FALSE(IsFileHeld(Path("model.sldprt")));
}

TEST_F(SwStandInTest, PictureOfASavedAndReopenedBoardPart) {
  SwDocument* doc = NewPart();
  const double m = 0.001;
  doc->AddPlane("Top основание", "Спереди", 1.6 * m, false);
  SwSketch* board = doc->AddSketch("Эскиз Substrate", "Спереди");
  // Outline with a cut-out corner, two holes.
  const QPointF o[] = {{0, 0},           {80 * m, 0},      {80 * m, 30 * m},
                       {60 * m, 30 * m}, {60 * m, 50 * m}, {0, 50 * m}};
  for (int i = 0; i < 6; ++i)
    board->segments << SwSketchSegment{ProfileCurve::Line(o[i], o[(i + 1) % 6]), false};
  board->segments << SwSketchSegment{ProfileCurve::Circle({10 * m, 10 * m}, 2 * m), false}
                  << SwSketchSegment{ProfileCurve::Circle({10 * m, 40 * m}, 2 * m), false};
  ASSERT_NE(
      doc->AddExtrusion("Substrate", board->name(), true, 1.6 * m, 0, false, {}, {}, 0x2E7D32),
      nullptr);
  // A raised copper area on the top side, and a cut-out through the board.
  SwSketch* pour = doc->AddSketch("Эскиз Pour", "Top основание");
  const QPointF p[] = {{30 * m, 10 * m}, {55 * m, 10 * m}, {55 * m, 40 * m}, {30 * m, 40 * m}};
  for (int i = 0; i < 4; ++i)
    pour->segments << SwSketchSegment{ProfileCurve::Line(p[i], p[(i + 1) % 4]), false};
  ASSERT_NE(doc->AddExtrusion("T_Pour", pour->name(), true, 0.035 * m, 0, false, {}, {}, 0x3399CC),
            nullptr);
  SwSketch* slot = doc->AddSketch("Эскиз Slot", "Спереди");
  slot->segments << SwSketchSegment{ProfileCurve::Line({38 * m, 22 * m}, {47 * m, 22 * m}), false}
                 << SwSketchSegment{ProfileCurve::Arc({47 * m, 25 * m}, {47 * m, 22 * m},
                                                      {47 * m, 28 * m}, false),
                                    false}
                 << SwSketchSegment{ProfileCurve::Line({47 * m, 28 * m}, {38 * m, 28 * m}), false}
                 << SwSketchSegment{ProfileCurve::Arc({38 * m, 25 * m}, {38 * m, 28 * m},
                                                      {38 * m, 22 * m}, false),
                                    false};
  // Grown both ways from the front plane: through the board and the copper above it.
  ASSERT_NE(doc->AddExtrusion("Cut-out", slot->name(), false, 5 * m, 1 * m, false), nullptr);

  ASSERT_EQ(doc->SaveAs3(Path("board.sldprt"), 0, 0), 0);
  app->Close(doc);
  SwDocument* back = app->Open(Path("board.sldprt"));
  ASSERT_NE(back, nullptr);
  const TopViewScene scene = back->TopView();
  ASSERT_EQ(scene.areas.size(), 3);
  EXPECT_DOUBLE_EQ(scene.areas[1].bottom, 1.6);
  EXPECT_NEAR(scene.areas[1].top, 1.635, 1e-9);
  EXPECT_TRUE(scene.areas[2].cut);
  EXPECT_NEAR(scene.areas[2].bottom, -1, 1e-9);
  EXPECT_NEAR(scene.areas[2].top, 5, 1e-9);

  const QImage img = RenderTopView(scene, QSize(800, 500));
  // Pixel of a model point (mm): the renderer fits the 80 x 50 mm board into the picture.
  const double scale = std::min((800 - 48) / 80.0, (500 - 48 - 16) / 50.0);
  auto at = [&](double x, double y) {
    return img.pixelColor(int(400 + (x - 40) * scale), int(258 - (y - 25) * scale));
  };
  const QColor background(250, 250, 250);
  EXPECT_EQ(at(10, 10), background) << "hole";
  EXPECT_EQ(at(70, 40), background) << "cut-out corner";
  EXPECT_EQ(at(42, 25), background) << "slot cut through the copper and the board";
  EXPECT_EQ(at(50, 35), QColor(0xCC, 0x99, 0x33)) << "copper, the highest, in its own colour";
  EXPECT_NE(at(20, 25), background) << "board";
  QDir().mkpath(QStringLiteral(VELMORA_SCREENSHOTS));
  const QString png = QStringLiteral(VELMORA_SCREENSHOTS "/solidworks_board_part_top_view.png");
  EXPECT_TRUE(img.save(png));
  std::printf("Picture of the board part: %s\n", qPrintable(png));
}

// A part a person edited in a text editor opens as meant, and its save keeps the byte-order mark,
// the comment and CR LF; a file with a number that is no whole int where one is due is refused,
// naming the file and the line.
TEST_F(SwStandInTest, AHandEditedFileOpensAndSavesInItsOwnWayAndABrokenOneIsRefused) {
  SwDocument* part = FullPart(app);
  ASSERT_EQ(part->SaveAs3(Path("board.sldprt"), 0, 0), 0);
  app->Close(part);
  const QByteArray written = Bytes(Path("board.sldprt"));
  const QByteArray comment = "\xEF\xBB\xBF# правлено вручную\r\n";
  auto write = [&](const QString& name, const QByteArray& bytes) {
    QFile f(Path(name));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
  };
  write("edited.sldprt", comment + QByteArray(written).replace("\n", "\t\r\n"));
  SwDocument* edited = app->Open(Path("edited.sldprt"));
  ASSERT_NE(edited, nullptr) << app->refusedFile.toStdString();
  ASSERT_EQ(edited->SaveAs3(Path("edited.sldprt"), 0, 0), 0);
  EXPECT_EQ(Bytes(Path("edited.sldprt")), comment + QByteArray(written).replace("\n", "\r\n"));

  const qsizetype at = written.indexOf("regions=0");
  ASSERT_GE(at, 0);
  write("broken.sldprt", QByteArray(written).replace("regions=0", "regions=1e300"));
  EXPECT_EQ(app->Open(Path("broken.sldprt")), nullptr);
  EXPECT_EQ(app->refusedFile,
            Path("broken.sldprt") + QStringLiteral(", line %1: extrusion: regions is not a list of "
                                                   "whole numbers")
                                        .arg(written.left(at).count('\n') + 1));
}

// A save writes again the lines of the sketches that did not change since the last one: every
// save, whatever changed in between, must still write what the whole document formats to.
TEST_F(SwStandInTest, EverySaveWritesTheWholeDocumentAsItIsNow) {
  SwDocument* doc = FullPart(app);
  SwSketch* pads = doc->AddSketch("Эскиз КП", "Bottom основание");
  ASSERT_NE(pads, nullptr);
  pads->AddSegment(ProfileCurve::Line({0.0, 0.01}, {0.02, 0.01}));
  pads->AddSegment(ProfileCurve::Arc({0.01, 0.01}, {0.02, 0.01}, {0.0, 0.01}, true));
  pads->points << QPointF(0.0, 0.005);
  pads->texts << SwSketchText{"Ж1 ", {0.001, 0.002}, 0.001, 0, "ГОСТ"};
  SwSketch* board = doc->FindSketch("Эскиз Substrate - 1");
  const auto same = [&](const char* what) {
    const QByteArray whole = FormatTextDocument(doc->ToText());
    ASSERT_EQ(doc->SaveAs3(Path("board.sldprt"), 0, 0), 0) << what;
    EXPECT_EQ(Bytes(Path("board.sldprt")), whole) << what;
    EXPECT_FALSE(doc->IsUnsaved()) << what;
  };
  same("first save");
  same("saved again unchanged");
  SwSketchSegment* held = nullptr;
  struct Edit {
    const char* what;
    std::function<void()> edit;
  };
  const Edit edits[] = {
      {"segment added",
       [&] {
         pads->AddSegment(ProfileCurve::Circle({0.03, 0.03}, 0.001));
       }},
      {"segment moved by less than QPointF's == sees",
       [&] { pads->segments[0].curve.end.rx() += 1e-15; }},
      {"a coordinate from 0 to -0", [&] { pads->segments[0].curve.start.rx() = -0.0; }},
      {"arc turned the other way", [&] { pads->segments[1].curve.clockwise = false; }},
      {"segment made construction",
       [&] {
         pads->segments[2].construction = true;
         held = pads->segments.data();
       }},
      {"segment changed through a pointer held since before the last save",
       [&] { held[2].curve.radius = 0.002; }},
      {"segment removed", [&] { pads->segments.removeAt(1); }},
      {"point moved", [&] { pads->points[0].ry() = 0.006; }},
      {"point added to the other sketch", [&] { board->points << QPointF(0.04, 0.05); }},
      {"text changed", [&] { pads->texts[0].text = "Ж2 "; }},
      {"text's spacing changed", [&] { pads->texts[0].lineSpacing = 0.0005; }},
      {"sketch renamed", [&] { pads->SetName("Эскиз КП Bottom"); }},
      {"sketch hidden and coloured",
       [&] {
         pads->hidden = true;
         pads->color = 0xFF0000;
       }},
      {"sketch deleted",
       [&] {
         doc->ClearSelection2(true);
         ASSERT_TRUE(doc->SelectByID2("Эскиз КП Bottom", "SKETCH", 0, 0, 0, false, 0, nullptr, 0));
         ASSERT_TRUE(doc->DeleteSelection2(0));
       }},
      {"a new sketch of the deleted one's name",
       [&] {
         SwSketch* s = doc->AddSketch("Эскиз КП Bottom", "Bottom основание");
         ASSERT_NE(s, nullptr);
         s->AddSegment(ProfileCurve::Line({0.0, 0.01}, {0.02, 0.01}));
       }},
  };
  for (const Edit& e : edits) {
    e.edit();
    same(e.what);
  }

  // A file written another way is saved in it: with its line ends, and with its comments.
  const QByteArray written = Bytes(Path("board.sldprt"));
  app->Close(doc);
  for (const QByteArray& head : {QByteArray(), QByteArray("# правлено вручную\r\n")}) {
    QFile f(Path("edited.sldprt"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(head + QByteArray(written).replace("\n", "\r\n"));
    f.close();
    doc = app->Open(Path("edited.sldprt"));
    ASSERT_NE(doc, nullptr) << app->refusedFile.toStdString();
    board = doc->FindSketch("Эскиз Substrate - 1");
    const QByteArray whole = FormatTextDocument(doc->ToText());
    ASSERT_EQ(doc->SaveAs3(Path("edited.sldprt"), 0, 0), 0);
    EXPECT_EQ(Bytes(Path("edited.sldprt")), whole);
    board->segments[0].curve.start.ry() = 0.001;
    const QByteArray edited = FormatTextDocument(doc->ToText());
    ASSERT_EQ(doc->SaveAs3(Path("edited.sldprt"), 0, 0), 0);
    EXPECT_EQ(Bytes(Path("edited.sldprt")), edited);
    EXPECT_TRUE(edited.startsWith(head)) << "the comment stays in its place";
    EXPECT_EQ(edited.count('\n'), edited.count("\r\n")) << "every line ends in CR LF";
    app->Close(doc);
  }
}

// A long operation asks the running job whether to go on (the job's stop poll, which lets the
// window events run meanwhile); stopped, it ends undone: a save leaves the file as the last whole
// save wrote it, an extrusion makes no feature, a region is not picked. Going on, each does what
// it does without the question; a small document's save never asks.
TEST_F(SwStandInTest, AStopOfTheJobEndsALongOperationUndone) {
  SwDocument* doc = NewPart();
  SwSketch* s = doc->AddSketch("Эскиз КП", "Спереди");
  ASSERT_NE(s, nullptr);
  const double mm = 0.001;
  for (int i = 0; i < 1100; ++i) {  // 4,400 segments
    const double x = 2 * i * mm;
    s->AddSegment(ProfileCurve::Line({x, 0}, {x + mm, 0}));
    s->AddSegment(ProfileCurve::Line({x + mm, 0}, {x + mm, mm}));
    s->AddSegment(ProfileCurve::Line({x + mm, mm}, {x, mm}));
    s->AddSegment(ProfileCurve::Line({x, mm}, {x, 0}));
  }
  ASSERT_EQ(doc->SaveAs3(Path("board.sldprt"), 0, 0), 0);
  const QByteArray saved = Bytes(Path("board.sldprt"));
  s->AddSegment(ProfileCurve::Circle({0.5, 0.5}, mm));
  const size_t features = doc->features().size();

  bool stop = true;
  int questions = 0;
  Platform().links.busyPoll = [&] {
    ++questions;
    return stop;
  };
  struct Operation {
    const char* what;
    std::function<bool()> done;
  };
  const Operation operations[] = {
      {"extrusion",
       [&] {
         doc->ClearSelection2(true);
         return doc->FeatureExtrusion(true, false, false, 0, 0, mm, 0, false, false, false, false,
                                      0, 0, false, false, false, false, true, false,
                                      false) != nullptr;
       }},
      {"region picked",
       [&] {
         return doc->SelectByID2(s->name(), "SKETCHREGION", mm / 2, mm / 2, 0, false, 0, nullptr,
                                 0);
       }},
      {"save in place", [&] { return doc->SaveAs3(Path("board.sldprt"), 0, 0) == 0; }},
  };
  for (bool goOn : {false, true}) {
    stop = !goOn;
    for (const Operation& o : operations) {
      SCOPED_TRACE(std::string(o.what) + (goOn ? ", going on" : ", stopped"));
      const int before = questions;
      EXPECT_EQ(o.done(), goOn);
      EXPECT_GT(questions, before);
    }
    // Stopped, the file is the last whole save and the document unsaved; going on, it is saved.
    EXPECT_EQ(Bytes(Path("board.sldprt")) == saved, !goOn);
    EXPECT_EQ(doc->IsUnsaved(), !goOn);
    EXPECT_EQ(doc->features().size(), features + (goOn ? 1 : 0));
  }

  stop = true;
  const int before = questions;
  EXPECT_EQ(FullPart(app)->SaveAs3(Path("small.sldprt"), 0, 0), 0);
  EXPECT_EQ(questions, before);
}
