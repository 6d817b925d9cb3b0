// The stand-in Inventor's assemblies and drawings through automation: matrices, occurrences
// with their names, grounding, moves, attributes and deletion; sheets, views copied between
// drawings with their sketches and notes, the selection; all kept across save and reopen.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cmath>

#include "ai_standin_base.h"
#include "common/fake_step_reader.h"
#include "common/written_files.h"
#include "platform/inventor/ai_standin.h"

namespace {

class AiAssemblyStandInTest : public AiStandInBase {
 protected:
  QString Path(const QString& name) const { return QDir::cleanPath(dir.filePath(name)); }
  AiDocument* SavedPart(const QString& name) {
    AiDocument* part = NewDoc(AiValue::kPartDocument);
    part->SetFullFileName(Path(name));
    part->Save();
    return part;
  }
};

void ExpectPoint(const AiPoint& p, double x, double y, double z) {
  EXPECT_NEAR(p.x, x, 1e-12);
  EXPECT_NEAR(p.y, y, 1e-12);
  EXPECT_NEAR(p.z, z, 1e-12);
}

TEST(AiMatrixTest, RotationCombinationAndTranslation) {
  AiMatrix turn;
  turn.SetToRotation(M_PI / 2, {0, 0, 1}, {0, 0, 0});
  ExpectPoint(turn.Apply({1, 0, 0}), 0, 1, 0);
  // About a centre off the origin the centre stays put.
  AiMatrix about;
  about.SetToRotation(M_PI, {0, 0, 1}, {1, 1, 0});
  ExpectPoint(about.Apply({1, 1, 0}), 1, 1, 0);
  ExpectPoint(about.Apply({2, 1, 0}), 0, 1, 0);
  // A flip about X followed by the turn: the flip acts first.
  AiMatrix flip;
  flip.SetToRotation(M_PI, {1, 0, 0}, {0, 0, 0});
  flip.TransformBy(turn);
  ExpectPoint(flip.Apply({0, 1, 0}), 1, 0, 0);  // (0,-1,0) turned
  ExpectPoint(flip.Apply({0, 0, 1}), 0, 0, -1);
  flip.SetTranslation({1, 2, -3});
  AiPoint origin;
  AiVector x, y, z;
  flip.GetCoordinateSystem(origin, x, y, z);
  ExpectPoint(origin, 1, 2, -3);
  ExpectPoint(x, 0, 1, 0);
  std::array<double, 16> cells{};
  flip.GetMatrixData(cells);
  EXPECT_EQ(cells[15], 1);
  EXPECT_EQ(cells[7], 2);
  EXPECT_THROW(turn.SetToRotation(1, {0, 0, 0}, {}), AutomationError);
}

TEST_F(AiAssemblyStandInTest, OccurrencesAreInsertedNamedMovedAndDeleted) {
  SavedPart("R0805.ipt");
  AiDocument* assembly = NewDoc(AiValue::kAssemblyDocument);
  IAiOccurrences& occurrences = *assembly->ComponentDefinition()->Occurrences();
  AiMatrix m = app->TransientGeometry()->CreateMatrix();
  m.SetTranslation({1, 2, 0.15});
  IAiOccurrence* first = occurrences.AddWithMatrix(Path("R0805.ipt"), m);
  IAiOccurrence* second = occurrences.AddWithMatrix(Path("R0805.ipt"), m);
  EXPECT_EQ(first->Name(), "R0805:1");
  EXPECT_EQ(second->Name(), "R0805:2");
  EXPECT_EQ(occurrences.Count(), 2);
  EXPECT_EQ(occurrences.Item(2), second);
  // A name is one occurrence's only, without regard to case; its own name is no conflict.
  EXPECT_THROW(second->SetName("r0805:1"), AutomationError);
  second->SetName("R0805:2");
  first->SetName("R1");
  second->SetName("R0805:1");
  EXPECT_EQ(assembly->occurrences[1].name, "R0805:1");
  EXPECT_THROW(occurrences.AddWithMatrix(Path("missing.ipt"), m), AutomationError);
  EXPECT_THROW(occurrences.AddWithMatrix(Path("R0805.idw"), m), AutomationError);

  // A grounded occurrence refuses to move; freed, it moves; a move given as nothing leaves it.
  first->SetGrounded(true);
  EXPECT_TRUE(assembly->occurrences[0].grounded);
  AiMatrix moved = first->Transformation();
  EXPECT_EQ(moved.Translation().y, 2);
  moved.SetTranslation({5, 2, 0.15});
  EXPECT_THROW(first->SetTransformation(moved), AutomationError);
  EXPECT_EQ(assembly->occurrences[0].matrix[3], 1);
  first->SetGrounded(false);
  first->SetTransformation(moved);
  EXPECT_EQ(assembly->occurrences[0].matrix[3], 5);
  app->failures.FailAt("Occurrence.SetTransformation",
                       app->failures.Calls("Occurrence.SetTransformation") + 1,
                       PlannedFailure::Nothing);
  moved.SetTranslation({7, 2, 0.15});
  first->SetTransformation(moved);
  EXPECT_EQ(assembly->occurrences[0].matrix[3], 5);
  first->SetGrounded(true);
  first->AttributeSets()->Add("TOLMEN")->Add("RefDes", AiValue::kStringType, "R1");
  EXPECT_EQ(first->ReferencedFullDocumentName(), Path("R0805.ipt"));

  // A deleted occurrence's handle refuses; the other keeps its own.
  first->Delete();
  EXPECT_EQ(occurrences.Count(), 1);
  EXPECT_THROW(first->Name(), AutomationError);
  EXPECT_EQ(second->Name(), "R0805:1");
  EXPECT_EQ(occurrences.Item(1), second);

  // A failure on demand.
  app->failures.FailAt("Occurrence.SetName", app->failures.Calls("Occurrence.SetName") + 1,
                       PlannedFailure::AutomationError);
  EXPECT_THROW(second->SetName("free"), AutomationError);
  second->SetName("free");
  EXPECT_EQ(second->Name(), "free");

  // Placed after a delete and a rename, occurrences are named and found as before them.
  IAiOccurrence* third = occurrences.AddWithMatrix(Path("R0805.ipt"), m);
  IAiOccurrence* fourth = occurrences.AddWithMatrix(Path("R0805.ipt"), m);
  EXPECT_EQ(third->Name(), "R0805:2");
  EXPECT_EQ(fourth->Name(), "R0805:3");
  EXPECT_THROW(fourth->SetName("FREE"), AutomationError);
  EXPECT_THROW(second->SetName("r0805:3"), AutomationError);
  EXPECT_EQ(occurrences.Item(3), fourth);
  fourth->SetGrounded(true);
  EXPECT_TRUE(assembly->occurrences[2].grounded);
}

TEST_F(AiAssemblyStandInTest, InsertedFileIsLoadedWithoutBecomingActive) {
  AiDocument* part = SavedPart("C0603.ipt");
  part->Close(true);
  AiDocument* assembly = NewDoc(AiValue::kAssemblyDocument);
  const int open = app->Count();
  assembly->ComponentDefinition()->Occurrences()->AddWithMatrix(Path("C0603.ipt"), AiMatrix());
  EXPECT_EQ(app->Count(), open + 1);
  EXPECT_EQ(app->active(), assembly);
  ASSERT_NE(app->Holder(Path("C0603.ipt")), nullptr);
  // A second occurrence does not load it again.
  assembly->ComponentDefinition()->Occurrences()->AddWithMatrix(Path("C0603.ipt"), AiMatrix());
  EXPECT_EQ(app->Count(), open + 1);
}

// Inventor opens a STEP model as a new part it imports through the program's STEP reader, titled
// after the file and not yet saved, which keeps where it came from through a save and a
// reopening; without a reader, or for a file the reader cannot read, it is refused. An assembly
// takes the saved part and refuses the STEP file; the STEP file is never written.
TEST_F(AiAssemblyStandInTest, AStepModelIsImportedIntoAPartAndOnlyThePartIsPlaced) {
  const QString step = Path("HDR1X3.STEP");
  const QByteArray content = "ISO-10303-21;\n";
  WriteBytes(step, content);
  EXPECT_THROW(app->Open(step, true), AutomationError);
  const std::shared_ptr<QStringList> read = InstallFakeStepReader();
  EXPECT_THROW(app->Open(Path("none.step"), true), AutomationError);
  auto* doc = static_cast<AiDocument*>(app->Open(step, false));
  ASSERT_NE(doc, nullptr);
  EXPECT_EQ(doc->type(), AiValue::kPartDocument);
  EXPECT_EQ(doc->title(), "HDR1X3");
  EXPECT_TRUE(doc->FullFileName().isEmpty());
  ASSERT_EQ(doc->TopView().areas.size(), 1);
  EXPECT_EQ(doc->TopView().areas[0].top, 2);
  doc->SetFullFileName(Path("HDR1X3.ipt"));
  doc->Save();
  doc->Close(true);
  AiDocument* assembly = NewDoc(AiValue::kAssemblyDocument);
  IAiOccurrences* occurrences = assembly->ComponentDefinition()->Occurrences();
  EXPECT_THROW(occurrences->AddWithMatrix(step, AiMatrix()), AutomationError);
  ASSERT_NE(occurrences->AddWithMatrix(Path("HDR1X3.ipt"), AiMatrix()), nullptr);
  ASSERT_EQ(assembly->TopView().areas.size(), 1);
  EXPECT_EQ(*read, QStringList({Path("none.step"), step, step}));
  EXPECT_EQ(ReadBytes(step), content);
}

TEST_F(AiAssemblyStandInTest, AssemblyReopensWithItsOccurrences) {
  SavedPart("R0805.ipt");
  AiDocument* assembly = NewDoc(AiValue::kAssemblyDocument);
  AiMatrix m;
  m.SetToRotation(0.5, {0, 0, 1}, {});
  m.SetTranslation({1, 2, 3});
  IAiOccurrence* o =
      assembly->ComponentDefinition()->Occurrences()->AddWithMatrix(Path("R0805.ipt"), m);
  o->SetName("R1:1");
  o->SetGrounded(true);
  o->AttributeSets()->Add("TOLMEN")->Add("RefDes", AiValue::kStringType, "R1");
  assembly->SetFullFileName(Path("board.iam"));
  assembly->Save();
  assembly->Close(true);
  auto* again = static_cast<AiDocument*>(app->Open(Path("board.iam"), true));
  IAiOccurrence* back = again->ComponentDefinition()->Occurrences()->Item(1);
  EXPECT_EQ(back->Name(), "R1:1");
  EXPECT_TRUE(back->Grounded());
  EXPECT_EQ(back->Transformation().cells, m.cells);
  EXPECT_EQ(again->occurrences[0].attributes->ValueOf("TOLMEN", "RefDes"), "R1");
  EXPECT_EQ(again->ComponentDefinition()->Occurrences()->Count(), 1);
  // A part has no occurrences.
  EXPECT_EQ(SavedPart("p.ipt")->ComponentDefinition()->Occurrences(), nullptr);
}

TEST_F(AiAssemblyStandInTest, SheetsHaveSizesOrientationsAndAnActiveOne) {
  AiDocument* drawing = NewDoc(AiValue::kDrawingDocument);
  IAiSheets& sheets = *drawing->Sheets();
  ASSERT_EQ(sheets.Count(), 1);  // a new drawing has a sheet
  IAiSheet* first = sheets.Item(1);
  EXPECT_EQ(drawing->ActiveSheet(), first);
  EXPECT_DOUBLE_EQ(first->Width(), 42.0);
  EXPECT_DOUBLE_EQ(first->Height(), 29.7);
  IAiSheet* added = sheets.Add(9997);
  added->SetOrientation(kAiPortrait);
  EXPECT_DOUBLE_EQ(added->Width(), 21.0);
  EXPECT_DOUBLE_EQ(added->Height(), 29.7);
  EXPECT_THROW(added->SetOrientation(1), AutomationError);
  added->Activate();
  EXPECT_EQ(drawing->ActiveSheet(), added);
  EXPECT_EQ(added->Name(), "Лист:2");
  EXPECT_EQ(NewDoc(AiValue::kPartDocument)->Sheets(), nullptr);
}

TEST_F(AiAssemblyStandInTest, ViewsAreCopiedWithTheirSketchesAndKeptInTheFile) {
  SavedPart("DIP14.ipt");
  AiDocument* library = NewDoc(AiValue::kDrawingDocument);
  AiDrawingView view = MakeAiView("base", Path("DIP14.ipt"), 2, {10, 10});
  view.width = 8;
  view.height = 5;
  library->sheets[0].views << view;
  IAiDrawingView* source = library->Sheets()->Item(1)->View(1);
  EXPECT_EQ(source->ViewType(), AiValue::kStandardDrawingView);
  EXPECT_EQ(source->ReferencedFullDocumentName(), Path("DIP14.ipt"));
  IAiDrawingSketch* own = source->AddSketch();
  // Text boxes are made while the sketch is edited.
  EXPECT_THROW(own->AddTextBox({0, 0}, 4, "x"), AutomationError);
  own->Edit();
  IAiTextBox* box = own->AddTextBox({0, 7.5}, 6, "Установка R1");
  own->ExitEdit();
  box->SetHorizontalJustification(AiValue::kAlignTextLeft);
  box->SetVerticalJustification(AiValue::kAlignTextUpper);
  own->SetName("Установка R1");

  AiDocument* target = NewDoc(AiValue::kDrawingDocument);
  IAiSheet* sheet = target->Sheets()->Item(1);
  IAiDrawingView* copy = source->CopyTo(sheet);
  copy->AttributeSets()->Add("TOLMEN")->Add("MountingViewRelativePath", AiValue::kStringType,
                                            "lib/DIP14.idw");
  copy->SetCenter({14, 21.7});
  EXPECT_EQ(copy->Parent(), sheet);
  EXPECT_DOUBLE_EQ(copy->Width(), 8);
  EXPECT_DOUBLE_EQ(copy->Scale(), 2);
  ASSERT_EQ(copy->SketchCount(), 1);
  EXPECT_EQ(copy->Sketch(1)->TextBox(1)->Text(), "Установка R1");
  // The copy's attributes are its own.
  EXPECT_FALSE(source->AttributeSets()->NameIsUsed("TOLMEN"));
  target->selectedViews << target->sheets[0].views[0].id;
  EXPECT_EQ(target->SelectSet()->Item(1), copy);

  target->SetFullFileName(Path("assembly.idw"));
  target->Save();
  target->Close(true);
  auto* again = static_cast<AiDocument*>(app->Open(Path("assembly.idw"), true));
  IAiDrawingView* back = again->Sheets()->Item(1)->View(1);
  EXPECT_EQ(back->Center(), QPointF(14, 21.7));
  EXPECT_DOUBLE_EQ(back->Height(), 5);
  EXPECT_EQ(again->sheets[0].views[0].attributes->ValueOf("TOLMEN", "MountingViewRelativePath"),
            "lib/DIP14.idw");
  IAiDrawingSketch* note = back->Sketch(1);
  EXPECT_EQ(note->Name(), "Установка R1");
  EXPECT_EQ(note->TextBox(1)->Origin(), QPointF(0, 7.5));
  EXPECT_DOUBLE_EQ(note->TextBox(1)->Width(), 6);
  EXPECT_EQ(again->sheets[0].views[0].sketches[0].textBoxes[0].horizontal, AiValue::kAlignTextLeft);

  back->Delete();
  EXPECT_EQ(again->Sheets()->Item(1)->ViewCount(), 0);
  EXPECT_THROW(back->Center(), AutomationError);
  // A view of a model that is gone cannot be copied.
  QFile::remove(Path("DIP14.ipt"));
  EXPECT_THROW(source->CopyTo(sheet), AutomationError);
}

TEST_F(AiAssemblyStandInTest, UnsavedDrawingsAreWrittenBesideTheirFirstModelAtTheEnd) {
  QDir().mkpath(Path("board"));
  SavedPart("board/board.ipt");
  AiDocument* drawing = NewDoc(AiValue::kDrawingDocument);
  drawing->sheets[0].views << MakeAiView("base", Path("board/board.ipt"), 1, {10, 10});
  NewDoc(AiValue::kDrawingDocument);  // nothing shown: among the unsaved ones
  StandInLifetime::End();
  EXPECT_TRUE(QFile::exists(Path("board/Чертеж1.idw")));
  EXPECT_TRUE(QFile::exists(Path("Inventor/unsaved/Чертеж2.idw")));
}

}  // namespace
