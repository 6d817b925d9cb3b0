// The Inventor link's board assembly and its read-back and move, each checked on the state of
// the stand-in Inventor: the occurrences, their files, names, matrices and attributes, and the
// files in the folders.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cmath>

#include "ai_fixture.h"
#include "common/test_support.h"
#include "library/library_scan.h"
#include "mcad/component_placement.h"
#include "mcad/export_driver.h"
#include "mcad/inventor/ai_link.h"
#include "platform/inventor/ai_standin.h"
#include "shell/angles.h"
#include "shell/messages.h"

namespace {

class AssemblyAI : public cls_AI {
 public:
  using cls_AI::AIMajorVersion;
  using cls_AI::ComponentTransform;
  using cls_AI::CreateUpdateAssembly;
  using cls_AI::MatricesEqual;
  using cls_AI::oAssemblyDoc;
  using cls_AI::OccurrencesQueryOrModify;
  using cls_AI::oPlateDoc;
  using cls_AI::SetUniqueOccurrenceName;
};

class AiAssemblyTest : public AiStandInFixture {
 protected:
  void SetUp() override {
    AiStandInFixture::SetUp();
    app = classes->Start();
    ASSERT_TRUE(link.IsAIOpen());
    QDir().mkpath(Path("lib"));
    QDir().mkpath(Path("out"));
    Library().SetMcadMasks(QStringLiteral("0"));
    Library().McadSelected = {true, false, false};
    Library().McadOutputFolder = Path("out");
    Settings().OccurenceName = QStringLiteral("1");
    Load().EcadFileName = QStringLiteral("board.pcb");
    Load().SourceAD = true;
    Load().ElemChecked[15] = Load().ElemChecked[16] = true;
    Elements().ElemThickness[2][0] = QStringLiteral("0,15");
    Elements().ElemThickness[2][1] = QStringLiteral("0,0035");
    Elements().ElemThickness[2][2] = QStringLiteral("0,0070");
    Model("R0805.ipt");
    Model("C0603.ipt");
    AiDocument* plate = Saved(AiValue::kPartDocument, "out/board.ipt");
    link.oPlateDoc = plate;
  }
  QString Path(const QString& name) const { return QDir::cleanPath(dir.filePath(name)); }
  AiDocument* Saved(int type, const QString& name) {
    auto* doc = static_cast<AiDocument*>(app->Add(type, QString(), true));
    doc->SetFullFileName(Path(name));
    doc->Save();
    return doc;
  }
  // A library model saved by the stand-in and entered in the library table.
  void Model(const QString& fileName) {
    Saved(AiValue::kPartDocument, "lib/" + fileName)->Close(true);
    AddModelFileMatch(Library().Models, Path("lib"), fileName);
  }
  static ComponentPtr Placed(const QString& refDes, const QString& type, double x, double y,
                             double rotation = 0, double offset = 0) {
    ComponentPtr c = Comp(refDes, type, offset);
    c->Pad1X = x;
    c->Pad1Y = y;
    c->RotationAng = rotation;
    return c;
  }
  void NewAssembly(bool fix = false, bool copy = false) {
    link.CreateUpdateAssembly(-1, "0", QString(), QString(), 1.5, fix, false, "2", "1", 0.5, 0,
                              copy, false, false, false, &lbl1, &lbl2);
  }
  void Update(bool replace, bool copy = false) {
    link.CreateUpdateAssembly(-1, "0", QString(), QString(), 1.5, false, false, "2", "1", 0.5, 0,
                              copy, replace, !replace, false, &lbl1, &lbl2);
  }
  AiDocument* Assembly() const { return static_cast<AiDocument*>(link.oAssemblyDoc); }
  const AiOccurrence* Occurrence(const QString& refDes) const {
    for (const AiOccurrence& o : Assembly()->occurrences)
      if (o.attributes->ValueOf("TOLMEN", "RefDes") == refDes) return &o;
    return nullptr;
  }
  QStringList Names() const {
    QStringList names;
    for (const AiOccurrence& o : Assembly()->occurrences) names << o.name;
    return names;
  }

  AiApplication* app = nullptr;
  AssemblyAI link;
  RecordingStatusLabel lbl1, lbl2;
};

// ---------------------------------------------------------------------------------------------
// A new assembly

TEST_F(AiAssemblyTest, NewAssemblyHoldsTheBoardFirstAndTheComponentsWithTheirNames) {
  Board().CompsTop = {Placed("R1", "R0805", 10, 20), Placed("R2", "R0805", 30, 20, HalfPi),
                      Placed("R3", "R0805", 40, 20), Placed("C1", "C0603", 5, 5)};
  Board().CompsBot = {Placed("R4", "R0805", 15, 25)};
  Export().ItemsLeft = 10;
  NewAssembly(true);
  ASSERT_NE(Assembly(), nullptr);
  EXPECT_TRUE(ShownMessages().isEmpty()) << ShownMessages().join('|').toStdString();
  EXPECT_EQ(Assembly()->path(), Path("out/board.iam"));
  EXPECT_FALSE(Assembly()->IsUnsaved());
  EXPECT_EQ(Assembly()->attributes().ValueOf("TOLMEN", "FileNamePCB"), "board.pcb");
  ASSERT_EQ(Assembly()->occurrences.size(), 6);
  EXPECT_EQ(Assembly()->occurrences[0].file, Path("out/board.ipt"));
  EXPECT_FALSE(Assembly()->occurrences[0].grounded);
  EXPECT_EQ(Names().mid(1), (QStringList{"TOP   R0805:1", "TOP   R0805:2", "TOP   R0805:3",
                                         "TOP   C0603:1", "BOTTOM   R0805:1"}));
  const AiOccurrence* r2 = Occurrence("R2");
  ASSERT_NE(r2, nullptr);
  EXPECT_TRUE(r2->grounded);
  EXPECT_EQ(r2->file, Path("lib/R0805.ipt"));
  EXPECT_NEAR(r2->matrix[3], 3.0, 1e-12);
  EXPECT_NEAR(r2->matrix[4], 1.0, 1e-12);  // the X axis turned to Y
  EXPECT_EQ(Export().ItemsLeft, 5);
  EXPECT_EQ(app->camera().applied, AiValue::kIsoTopRightView);
}

TEST_F(AiAssemblyTest, AssemblyFileIsTheBoardFileWithoutPcbInAnyCase) {
  const struct {
    const char* board;
    const char* assembly;
  } rows[] = {{"board.pcb", "board.iam"},
              {"BOARD.PCB", "BOARD.iam"},
              {"a.Pcb.b.pcb", "a.b.iam"},
              {"board.PcbDoc", "boardDoc.iam"}};
  for (const auto& r : rows) {
    Load().EcadFileName = r.board;
    if (Assembly()) Assembly()->Close(true);
    NewAssembly();
    ASSERT_NE(Assembly(), nullptr);
    EXPECT_EQ(Assembly()->path(), Path(QStringLiteral("out/") + r.assembly)) << r.board;
  }
}

TEST_F(AiAssemblyTest, BoardPartThatCannotBePlacedStopsWithItsMessage) {
  Board().CompsTop = {Placed("R1", "R0805", 10, 20)};
  link.oPlateDoc = nullptr;
  NewAssembly();
  EXPECT_TRUE(App().bStopProcess);
  EXPECT_TRUE(Assembly()->occurrences.isEmpty());
  EXPECT_EQ(ShownMessages(), QStringList{QStringLiteral("Плата не вставлена в сборку.")});
}

TEST_F(AiAssemblyTest, NewAssemblyThatCannotBeSavedIsReported) {
  Board().CompsTop = {Placed("R1", "R0805", 10, 20)};
  Library().McadOutputFolder = Path("gone");
  NewAssembly();
  ASSERT_EQ(ShownMessages().size(), 1);
  EXPECT_TRUE(ShownMessages()[0].startsWith("CreateUpdateAssembly:"));
  EXPECT_EQ(Assembly()->occurrences.size(), 2);
}

TEST_F(AiAssemblyTest, DesignatorTextsOfBothSidesButNoneOnInventor10) {
  Board().CompsTop = {Placed("R1", "R0805", 10, 20), Placed("R2", "R0805", 30, 20)};
  Board().CompsBot = {Placed("C1", "C0603", 15, 25)};
  Elements().ElemThickness[1][0] = QStringLiteral("1,5");
  for (int version : {24, 10}) {
    SCOPED_TRACE(version);
    link.AIMajorVersion = version;
    if (Assembly()) Assembly()->Close(true);
    link.CreateUpdateAssembly(0, "0", QString(), QString(), 1.5, false, false, "2", "1", 0.5, 0,
                              false, false, false, false, &lbl1, &lbl2);
    ASSERT_NE(Assembly(), nullptr);
    EXPECT_TRUE(ShownMessages().isEmpty()) << ShownMessages().join('|').toStdString();
    // The components are placed either way.
    EXPECT_EQ(Assembly()->occurrences.size(), 4);
    QStringList planes;
    for (const auto& p : Assembly()->planes())
      if (p->name.contains("RefDes")) planes << p->name;
    if (version == 10) {
      EXPECT_TRUE(planes.isEmpty()) << planes.join('|').toStdString();
      EXPECT_TRUE(Assembly()->sketches().empty());
      continue;
    }
    // A plane above the Top side's group and one below the Bottom side's, facing down.
    EXPECT_EQ(planes, QStringList({"Плоскость Top RefDes R0805", "Bottom RefDes C0603"}));
    EXPECT_TRUE(Assembly()->FindPlane("Bottom RefDes C0603")->mirrored);
    EXPECT_GT(Assembly()->FindPlane("Плоскость Top RefDes R0805")->Z(), 0.15);
    EXPECT_LT(Assembly()->FindPlane("Bottom RefDes C0603")->Z(), 0);
    const AiSketch* top = Assembly()->FindSketch("Эскиз Top RefDes R0805");
    ASSERT_TRUE(top);
    ASSERT_EQ(top->textBoxes.size(), 2);
    EXPECT_EQ(top->textBoxes[0].text, "R1");
    EXPECT_EQ(top->textBoxes[1].text, "R2");
    // Saved with its texts.
    EXPECT_FALSE(Assembly()->IsUnsaved());
  }
}

TEST_F(AiAssemblyTest, EmptyComponentsFolderBesideTheSavedAssemblyGoes) {
  Board().CompsTop = {Placed("R1", "R0805", 10, 20)};
  QDir().mkpath(Path("out/ComponentsPCB"));
  NewAssembly();
  EXPECT_FALSE(QFileInfo::exists(Path("out/ComponentsPCB")));
  // A folder holding a model stays.
  Assembly()->Close(true);
  QDir().mkpath(Path("out/ComponentsPCB"));
  QFile model(Path("out/ComponentsPCB/X.ipt"));
  ASSERT_TRUE(model.open(QIODevice::WriteOnly));
  model.close();
  NewAssembly();
  EXPECT_TRUE(QFileInfo::exists(Path("out/ComponentsPCB/X.ipt")));
}

TEST_F(AiAssemblyTest, HeightOnThePadsOrAtTheOffset) {
  const struct {
    const char* placeOn;
    double offset;  // mm
    double sign;
    double z;  // cm
  } rows[] = {{"0", 0, 1, 0.15}, {"1", 0, 1, 0.15 + 0.0035}, {"1", 2, 1, 0.35},
              {"0", 0, -1, 0},   {"1", 0, -1, -0.007},       {"1", 2, -1, -0.2}};
  for (const auto& r : rows) {
    Settings().ComponentsPlaceOn = r.placeOn;
    Board().CompsTop.clear();
    Board().CompsBot.clear();
    const ComponentArray one{Placed("R1", "R0805", 1, 2, 0, r.offset)};
    if (r.sign > 0)
      Board().CompsTop = one;
    else
      Board().CompsBot = one;
    if (Assembly()) Assembly()->Close(true);
    NewAssembly();
    ASSERT_EQ(Assembly()->occurrences.size(), 2);
    EXPECT_NEAR(Assembly()->occurrences[1].matrix[11], r.z, 1e-12)
        << r.placeOn << " " << r.offset << " " << r.sign;
  }
}

TEST_F(AiAssemblyTest, MatricesPerSideAndSourceAgreeWithThePlacementRule) {
  enum Source { AD, EPCB, PCAD, IDF, CAM };
  Settings().ComponentsPlaceOn = QStringLiteral("1");
  Elements().ElemThickness[1][1] = QStringLiteral("0,035");
  Elements().ElemThickness[1][2] = QStringLiteral("0,07");
  for (Source source : {AD, EPCB, PCAD, IDF, CAM})
    for (double sign : {1.0, -1.0})
      for (double rotation : {0.0, 0.5, Pi, 4.0}) {
        Load().SourceAD = source == AD;
        Load().SourceEPCB = source == EPCB;
        Load().SourcePCAD = source == PCAD;
        Load().SourceIDF = source == IDF;
        Load().SourceCAM = source == CAM;
        const double pad = sign > 0 ? 0.0035 : 0.007;
        const AiMatrix m =
            link.ComponentTransform(1, 2, sign > 0 ? 0.15 + pad : pad, rotation, sign);
        const ComponentPlacement p =
            PlaceComponentModel(ProgramExportContext(), sign, 1, 2, rotation, 0, 0.1, 1.5);
        AiPoint origin;
        AiVector x, y, z;
        m.GetCoordinateSystem(origin, x, y, z);
        const std::array<double, 3> got[] = {{x.x, x.y, x.z}, {y.x, y.y, y.z}, {z.x, z.y, z.z}};
        const std::array<double, 3> want[] = {p.AxisX, p.AxisY, p.AxisZ};
        for (int a = 0; a < 3; ++a)
          for (int k = 0; k < 3; ++k)
            EXPECT_NEAR(got[a][size_t(k)], want[a][size_t(k)], 1e-12)
                << "source " << source << " side " << sign << " rotation " << rotation;
        EXPECT_NEAR(origin.z, p.Z, 1e-12);
        EXPECT_EQ(origin.x, 1);
      }
}

TEST_F(AiAssemblyTest, AlikeNamesAreNumberedAndARefusalOtherThanATakenNameEndsTheSearch) {
  Board().CompsTop = {Placed("R1", "R0805", 1, 1), Placed("R2", "R0805", 2, 1),
                      Placed("R3", "R0805", 3, 1)};
  NewAssembly();
  EXPECT_EQ(Names().mid(1), (QStringList{"TOP   R0805:1", "TOP   R0805:2", "TOP   R0805:3"}));
  // A name Inventor refuses for another reason does not make the search run on.
  IAiOccurrence* o = Assembly()->ComponentDefinition()->Occurrences()->Item(2);
  app->failures.FailAlways("Occurrence.SetName", PlannedFailure::AutomationError);
  link.SetUniqueOccurrenceName(o, "TOP   R0805");
  EXPECT_EQ(o->Name(), "TOP   R0805:1");
  EXPECT_LE(app->failures.Calls("Occurrence.SetName"), 8);
}

TEST_F(AiAssemblyTest, PartIsMadeOncePerKindWithoutAModel) {
  Board().CompsTop = {Placed("D1", "SOD80", 1, 1), Placed("D2", "SOD80", 2, 1),
                      Placed("R1", "R0805", 3, 1)};
  // The library outline of the type, 3.5 x 1.6 mm, 1.6 mm high.
  clsComponentPCB& d1 = *Board().CompsTop[0];
  d1.LibrMinX0 = -1.75;
  d1.LibrMaxX0 = 1.75;
  d1.LibrMinY0 = -0.8;
  d1.LibrMaxY0 = 0.8;
  d1.SetHeight(1.6);
  Library().ComponentsPcbFolder = Path("out/ComponentsPCB");
  QDir().mkpath(Library().ComponentsPcbFolder);
  NewAssembly();
  EXPECT_TRUE(ShownMessages().isEmpty()) << ShownMessages().join('|').toStdString();
  const QString made = Path("out/ComponentsPCB/TOLMEN_SOD80.ipt");
  ASSERT_TRUE(QFile::exists(made));
  // The part holds its body grown from the library outline on its XY plane, as high as the type.
  auto* part = static_cast<AiDocument*>(app->Open(made, false));
  ASSERT_NE(part, nullptr);
  const AiExtrusion* body = part->FindExtrusion("Основание");
  ASSERT_NE(body, nullptr);
  EXPECT_EQ(body->direction, AiValue::kPositiveExtent);
  const AiSketch* outline = part->FindSketch(body->sketch);
  ASSERT_NE(outline, nullptr);
  EXPECT_EQ(outline->plane, "XY Plane");
  double x0 = 1e9, x1 = -1e9, y0 = 1e9, y1 = -1e9;
  for (const ProfileCurve& c : outline->curves)
    for (QPointF p : CurvePoints(c)) {
      x0 = std::min(x0, p.x()), x1 = std::max(x1, p.x());
      y0 = std::min(y0, p.y()), y1 = std::max(y1, p.y());
    }
  EXPECT_NEAR(x0, -0.175, 1e-9);
  EXPECT_NEAR(x1, 0.175, 1e-9);
  EXPECT_NEAR(y0, -0.08, 1e-9);
  EXPECT_NEAR(y1, 0.08, 1e-9);
  const AiWorkPlane* top = part->FindPlane(body->toPlane);
  ASSERT_NE(top, nullptr);
  EXPECT_NEAR(top->Z(), 0.16, 1e-9);
  int sod = 0;
  for (const AiOccurrence& o : Assembly()->occurrences) sod += o.file == made;
  EXPECT_EQ(sod, 2);
  EXPECT_EQ(lbl2.history.count("SOD80 cоздание..."), 1);
  EXPECT_TRUE(lbl1.history.contains("Создание недостающих моделей компонентов..."));
}

// A component that does not reach the new assembly, or reaches it without its designator (which
// the read-back finds it by), is named in the message the assembly ends with, as is a model part
// that could not be grown or saved; the step has failed.
TEST_F(AiAssemblyTest, AComponentLostOnTheWayIsNamed) {
  struct Case {
    const char* call;
    bool always;
    PlannedFailure how;
    QStringList lines;
  };
  const Case cases[] = {
      {"AttributeSet.Add",
       true,
       PlannedFailure::Nothing,
       {"Не могу записать RefDes компонента \"D1\"", "Не могу записать RefDes компонента \"R1\""}},
      {"Occurrence.SetGrounded",
       false,
       PlannedFailure::AutomationError,
       {"Не могу записать RefDes компонента \"D1\""}},
      {"Profiles.AddForSolid",
       true,
       PlannedFailure::Nothing,
       {"Не могу выдавить \"Основание\" модели SOD80"}},
      {"WriteFile",
       false,
       PlannedFailure::Nothing,
       {"Не могу сохранить модель \"TOLMEN_SOD80\"", "Не могу вставить \"D1\""}},
  };
  Board().CompsTop = {Placed("D1", "SOD80", 1, 1), Placed("R1", "R0805", 3, 1)};
  clsComponentPCB& d1 = *Board().CompsTop[0];
  d1.LibrMinX0 = d1.LibrMinY0 = -1;
  d1.LibrMaxX0 = d1.LibrMaxY0 = 1;
  Library().ComponentsPcbFolder = Path("out/ComponentsPCB");
  QDir().mkpath(Library().ComponentsPcbFolder);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.call);
    Doubles().messages->shown.clear();
    App().bStepFailed = false;
    const int next = app->failures.Calls(c.call) + 1;
    if (c.always)
      app->failures.FailAlways(c.call, c.how);
    else
      app->failures.FailAt(c.call, next, c.how);
    {
      const StepFailureWatch job(&App());
      NewAssembly();
    }
    app->failures.Clear();
    EXPECT_TRUE(App().bStepFailed);
    const QString said = ShownMessages().join('|');
    for (const QString& line : c.lines) EXPECT_TRUE(said.contains(line)) << said.toStdString();
    // The next run starts without this one's documents and models.
    for (AiDocument* d : app->OpenDocuments())
      if (d != link.oPlateDoc) d->Close(true);
    QFile::remove(Path("out/board.iam"));
    QDir(Library().ComponentsPcbFolder).removeRecursively();
    QDir().mkpath(Library().ComponentsPcbFolder);
  }
}

TEST_F(AiAssemblyTest, StopBeforeTheStartMakesNothing) {
  App().bStopProcess = true;
  NewAssembly();
  EXPECT_EQ(Assembly(), nullptr);
  EXPECT_EQ(app->Count(), 1);  // the board part only
}

// ---------------------------------------------------------------------------------------------
// Updates

class AiUpdateTest : public AiAssemblyTest {
 protected:
  void SetUp() override {
    AiAssemblyTest::SetUp();
    Board().CompsTop = {Placed("R1", "R0805", 1, 1), Placed("R2", "R0805", 2, 1),
                        Placed("C1", "C0603", 3, 1)};
    Library().ComponentsPcbFolder = Path("out/ComponentsPCB");
    QDir().mkpath(Library().ComponentsPcbFolder);
    // The library models copied beside the assembly: the occurrences show the copies.
    NewAssembly(false, true);
    ASSERT_EQ(Assembly()->occurrences.size(), 4) << ShownMessages().join('|').toStdString();
    ASSERT_TRUE(QFile::exists(Path("out/ComponentsPCB/R0805.ipt")));
    // A later update in a new session: the models come from the library again.
    Library().ComponentsPcbFolder.clear();
    Messages().shown.clear();
  }
  static RecordingMessageSink& Messages() { return *Doubles().messages; }
};

TEST_F(AiUpdateTest, UpdateNeedsAnActiveAssembly) {
  app->Add(AiValue::kPartDocument, QString(), true);
  Update(true);
  EXPECT_EQ(ShownMessages(), QStringList{"Активная сборка не найдена."});
  EXPECT_EQ(link.oAssemblyDoc, nullptr);
}

TEST_F(AiUpdateTest, ReplaceDeletesOnlyTheCheckedDesignatorsAndTheirUnusedFiles) {
  AiDocument* assembly = Assembly();
  // Occurrences without a designator or without a letter and digit stay.
  assembly->AddOccurrence(Path("lib/C0603.ipt"), "hand");
  IAiOccurrence* odd = assembly->ComponentDefinition()->Occurrences()->Item(5);
  odd->AttributeSets()->Add("TOLMEN")->Add("RefDes", AiValue::kStringType, "r1");
  assembly->AddOccurrence(Path("lib/C0603.ipt"), "bare");
  // Only R1 is replaced.
  Board().CompsTop[1]->Checked = false;
  Board().CompsTop[2]->Checked = false;
  Update(true);
  EXPECT_TRUE(ShownMessages().isEmpty()) << ShownMessages().join('|').toStdString();
  // R1 replaced: deleted and placed anew, last.
  EXPECT_EQ(Assembly()->occurrences.size(), 6);
  EXPECT_EQ(Assembly()->occurrences.back().attributes->ValueOf("TOLMEN", "RefDes"), "R1");
  EXPECT_NE(Occurrence("R2"), nullptr);
  EXPECT_NE(Occurrence("r1"), nullptr);
  // R2 still shows the model file: it stays.
  EXPECT_TRUE(QFile::exists(Path("out/ComponentsPCB/R0805.ipt")));
  EXPECT_TRUE(lbl1.history.contains("Поиск и удаление заменяемых компонентов..."));
  // The updated assembly is not saved.
  EXPECT_TRUE(Assembly()->IsUnsaved());
}

// Inventor hands back no occurrence while the replaced ones are looked for: that occurrence is
// passed over (it stays, and its component is placed anew beside it), the others are replaced;
// no crash.
TEST_F(AiUpdateTest, AnOccurrenceGivenAsNothingIsPassedOverByTheReplace) {
  // The board part is the first occurrence, R1 the second.
  app->failures.FailAt("Occurrences.Item", app->failures.Calls("Occurrences.Item") + 2,
                       PlannedFailure::Nothing);
  Update(true);
  EXPECT_TRUE(ShownMessages().isEmpty()) << ShownMessages().join('|').toStdString();
  QStringList refDes;
  for (const AiOccurrence& o : Assembly()->occurrences)
    refDes << o.attributes->ValueOf("TOLMEN", "RefDes");
  refDes.sort();
  EXPECT_EQ(refDes, (QStringList{"", "C1", "R1", "R1", "R2"}));
}

TEST_F(AiUpdateTest, ReplaceDeletesTheLastUserOfAFileAndSaysWhenTheFileIsNotOpen) {
  // C1 is the only occurrence of its model: the file goes.
  for (const ComponentPtr& c : Board().CompsTop) c->Checked = c->RefDes == "C1";
  ASSERT_NE(app->Holder(Path("out/ComponentsPCB/C0603.ipt")), nullptr);
  Update(true);
  EXPECT_FALSE(QFile::exists(Path("out/ComponentsPCB/C0603.ipt")));
  EXPECT_TRUE(lbl2.history.contains("C1 удалено с диска")) << lbl2.history.join('|').toStdString();
  // R1 and R2: the last of the two shows a model that is not open.
  for (const ComponentPtr& c : Board().CompsTop) c->Checked = c->RefDes.startsWith("R");
  app->Holder(Path("out/ComponentsPCB/R0805.ipt"))->Close(true);
  Update(true);
  EXPECT_TRUE(lbl2.history.contains("R2 НЕ УДАЛЕНО!")) << lbl2.history.join('|').toStdString();
}

TEST_F(AiUpdateTest, Inventor10NamesTheModelByItsFileName) {
  for (const ComponentPtr& c : Board().CompsTop) c->Checked = c->RefDes == "C1";
  link.AIMajorVersion = 10;
  app->journal.Clear();
  Update(true);
  EXPECT_EQ(app->journal.Count("Occurrence.ReferencedDocumentDescriptor"), 0);
  EXPECT_GT(app->journal.Count("Occurrence.FullFileName"), 0);
  EXPECT_FALSE(QFile::exists(Path("out/ComponentsPCB/C0603.ipt")));
}

TEST_F(AiUpdateTest, NothingToReplaceAsksBeforeInsertingBothWays) {
  for (const ComponentPtr& c : Board().CompsTop) c->Checked = false;
  Board().CompsBot = {Placed("R9", "R0805", 1, 1)};
  const QString question =
      "Не удален ни один компонент для замены.\r\nВсе-равно осуществить вставку отмеченных "
      "компонентов?";
  Messages().answers = {MsgAnswer::No};
  Update(true);
  ASSERT_EQ(Messages().shown.size(), 1);
  EXPECT_EQ(Messages().shown[0].text, question);
  EXPECT_EQ(Assembly()->occurrences.size(), 4);
  Messages().answers = {MsgAnswer::Yes};
  Update(true);
  EXPECT_EQ(Assembly()->occurrences.size(), 5);
  EXPECT_NE(Occurrence("R9"), nullptr);
}

TEST_F(AiUpdateTest, EmptyAssemblyHasNothingToDelete) {
  auto* empty = static_cast<AiDocument*>(app->Add(AiValue::kAssemblyDocument, QString(), true));
  Update(true);
  EXPECT_EQ(Messages().shown.size(), 2);
  EXPECT_EQ(ShownMessages()[0], "Компоненты для удаления отсутствуют.");
  EXPECT_EQ(Doubles().sound->beeps.size(), 1);
  EXPECT_EQ(empty->occurrences.size(), 3);  // Yes to the question: all inserted
}

TEST_F(AiUpdateTest, AddPutsTheComponentsInTheActiveAssemblyAndCopyFindsItsFolder) {
  Assembly()->SetFullFileName(Path("other/asm.iam"));
  QDir().mkpath(Path("other"));
  Assembly()->Save();
  Library().ComponentsPcbFolder.clear();
  Update(false, true);
  EXPECT_EQ(Assembly()->occurrences.size(), 7);
  EXPECT_EQ(Library().ComponentsPcbFolder, Path("other/ComponentsPCB"));
  EXPECT_TRUE(QDir(Path("other/ComponentsPCB")).exists());
}

// ---------------------------------------------------------------------------------------------
// Read-back and move

class AiReadBackTest : public AiAssemblyTest {
 protected:
  void SetUp() override {
    AiAssemblyTest::SetUp();
    Board().CompsTop = {Placed("R1", "R0805", 10.1234, 20, 0.5), Placed("C1", "C0603", 5, 5)};
    Board().CompsBot = {Placed("R4", "R0805", 15, 25, 0.7)};
    NewAssembly();
    ASSERT_EQ(Assembly()->occurrences.size(), 4);
  }
  long Query() { return link.OccurrencesQueryOrModify(false, &bar, &lbl1, &lbl2); }
  long Move() { return link.OccurrencesQueryOrModify(true, &bar, &lbl1, &lbl2); }
  AiOccurrence& Occ(const QString& refDes) {
    return *const_cast<AiOccurrence*>(Occurrence(refDes));
  }
  RecordingProgressBar bar;
};

TEST_F(AiReadBackTest, MessagesWhenThereIsNoAssemblyOfThisBoard) {
  Load().EcadFileName = "other.pcb";
  EXPECT_EQ(Query(), 0);
  EXPECT_EQ(ShownMessages().value(0),
            "Внести изменения можно только в сборку, созданную по файлу "
            "other.pcb");
  app->Add(AiValue::kPartDocument, QString(), true);
  EXPECT_EQ(Query(), 0);
  EXPECT_EQ(ShownMessages().value(1), "Сборка не активна");
  StandInLifetime::End();
  classes = std::make_shared<AiStandInClasses>(dir.path());
  InstallInventorClasses(classes, classes);
  EXPECT_EQ(Query(), 0);
  EXPECT_EQ(ShownMessages().value(2), "Сборка Autodesk Inventor не доступна");
}

TEST_F(AiReadBackTest, UnmovedComponentsReadBackWhereTheyStand) {
  Load().EcadFileName = "BOARD.PCB";              // the assembly says board.pcb
  Board().CompsTop[0]->ModelDisplacement = true;  // from an earlier read-back
  EXPECT_EQ(Query(), 0);
  EXPECT_FALSE(Board().CompsTop[0]->ModelDisplacement);
  EXPECT_EQ(bar.maximum, 4);
  EXPECT_EQ(bar.value, 4);
  EXPECT_EQ(lbl1.history.back(), "Считывание расположения компонентов сборки");
  EXPECT_TRUE(ShownMessages().isEmpty());
}

TEST_F(AiReadBackTest, AMoveOf5mmIsFoundAndAMissingOccurrenceCarriesNoStaleMove) {
  Occ("R1").matrix[3] += 0.5;
  Board().CompsTop[1]->ModelDisplacement = true;
  Assembly()->occurrences.removeAt(&Occ("C1") - Assembly()->occurrences.data());
  EXPECT_EQ(Query(), 1);
  EXPECT_TRUE(Board().CompsTop[0]->ModelDisplacement);
  EXPECT_NEAR(Board().CompsTop[0]->MoveX, 5, 1e-9);
  EXPECT_NEAR(Board().CompsTop[0]->MoveY, 0, 1e-9);
  EXPECT_FALSE(Board().CompsTop[1]->ModelDisplacement);
}

TEST_F(AiReadBackTest, BottomComponentsOfEverySourceReadBackUnmoved) {
  for (int source = 0; source < 5; ++source) {
    Load().SourceAD = source == 0;
    Load().SourceEPCB = source == 1;
    Load().SourcePCAD = source == 2;
    Load().SourceIDF = source == 3;
    Load().SourceCAM = source == 4;
    Assembly()->Close(true);
    NewAssembly();
    EXPECT_EQ(Query(), 0) << source;
    // Turned further in Inventor about the board's normal: found turned by that much, the other
    // way round where the source counts a bottom rotation from below (all but Altium).
    AiOccurrence& o = Occ("R4");
    AiMatrix m;
    std::copy(o.matrix.begin(), o.matrix.end(), m.cells.begin());
    AiMatrix turn;
    turn.SetToRotation(0.2, {0, 0, 1}, {1.5, 2.5, 0});
    m.TransformBy(turn);
    std::copy(m.cells.begin(), m.cells.begin() + 12, o.matrix.begin());
    EXPECT_EQ(Query(), 1) << source;
    EXPECT_NEAR(Board().CompsBot[0]->Rotate, source == 0 ? 0.2 : -0.2, 1e-4) << source;
  }
}

TEST_F(AiReadBackTest, MoveBringsDisplacedOccurrencesBackAndCountsOnlyRealMoves) {
  Occ("R1").matrix[3] += 0.5;
  Occ("C1").matrix[7] += 0.00004;  // within the 4th decimal
  Occ("R4").matrix[7] -= 0.1;
  EXPECT_EQ(Move(), 2);
  EXPECT_NEAR(Occ("R1").matrix[3], 1.01234, 1e-12);
  EXPECT_NEAR(Occ("C1").matrix[7], 0.50004, 1e-12);
  EXPECT_NEAR(Occ("R4").matrix[7], 2.5, 1e-12);
  EXPECT_TRUE(lbl2.history.contains("R1 перемещение..."));
  EXPECT_EQ(Move(), 0);
  // A move Inventor refuses is not counted.
  Occ("R1").matrix[3] += 0.5;
  app->failures.FailAlways("Occurrence.SetTransformation", PlannedFailure::AutomationError);
  EXPECT_EQ(Move(), 0);
}

TEST_F(AiReadBackTest, TwinsAreBothComparedWithTheOneComponent) {
  AiOccurrence twin = Occ("R1");
  twin.name = "twin";
  twin.id = 0;
  twin.attributes = std::make_shared<AiAttributeSets>(app);
  twin.attributes->Add("TOLMEN")->Add("RefDes", AiValue::kStringType, "R1");
  twin.matrix[3] += 0.5;
  Assembly()->occurrences << twin;
  EXPECT_EQ(Query(), 1);
  EXPECT_EQ(Move(), 1);
  for (size_t i = 0; i < 12; ++i)
    EXPECT_NEAR(Assembly()->occurrences.back().matrix[i], Occ("R1").matrix[i], 1e-12);
}

TEST_F(AiReadBackTest, StopEndsTheReadBackWithTheCountSoFar) {
  Occ("R1").matrix[3] += 0.5;
  Occ("R4").matrix[3] += 0.5;
  // Stopped once C1 is looked at: R4 after it is not reached.
  lbl2.history.clear();
  Doubles().events->onPump = [&] {
    if (lbl2.history.contains("C1")) App().bStopProcess = true;
  };
  EXPECT_EQ(Query(), 1);
}

TEST(AiMatricesEqual, CellsAreComparedAtFourDecimals) {
  AiMatrix a, b;
  b.cells[3] = 0.00004;
  EXPECT_TRUE(AssemblyAI::MatricesEqual(a, b));
  b.cells[3] = 0.00006;
  EXPECT_FALSE(AssemblyAI::MatricesEqual(a, b));
  b.cells[3] = 0;
  b.cells[15] = 2;
  EXPECT_FALSE(AssemblyAI::MatricesEqual(a, b));
}

}  // namespace
