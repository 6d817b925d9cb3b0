// The SolidWorks board assembly on the stand-in SolidWorks: the placement transform and its
// inverse, a new assembly with the board part and the components' models at their places,
// renaming or side folders, fixing, references and the bill-of-materials flag, the replace and
// add modes with the files deleted, the models made for the types the library lacks; then the
// read-back of moved components and the move back, checked on the documents and files.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cmath>
#include <iostream>

#include "common/nothing_sweep.h"
#include "common/test_support.h"
#include "common/written_files.h"
#include "library/library_scan.h"
#include "library/model_library.h"
#include "mcad/solidworks/sw_link.h"
#include "model/board_model.h"
#include "platform/solidworks/sw_standin.h"
#include "shell/angles.h"
#include "shell/app_state.h"
#include "shell/elements.h"
#include "shell/load_state.h"
#include "shell/messages.h"
#include "shell/settings.h"
#include "shell/sinks.h"
#include "sw_fixture.h"

namespace {

class TestSW : public cls_SW {
 public:
  using cls_SW::AsmDoc;
  using cls_SW::AttrPlaneCountBot;
  using cls_SW::AttrPlaneCountTop;
  using cls_SW::ComponentTransform;
  using cls_SW::MainDoc;
};

using Transform = std::array<double, 16>;

enum class Source { Altium, Expedition, PCad, Idf, Cam };

void SetSource(Source s) {
  LoadState& l = Load();
  l.SourceAD = s == Source::Altium;
  l.SourceEPCB = s == Source::Expedition;
  l.SourcePCAD = s == Source::PCad;
  l.SourceIDF = s == Source::Idf;
  l.SourceCAM = s == Source::Cam;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The placement transform

TEST(SwComponentTransform, TopSideTurnsTheModelAboutZWithRoundedValues) {
  ResetMcadState();
  SetSource(Source::Altium);
  struct Case {
    double angle;
    double c, s;
  } cases[] = {{0, 1, 0}, {HalfPi, 0, 1}, {3 * Pi / 4, -0.707107, 0.707107}};
  for (const Case& k : cases) {
    const Transform t = TestSW::ComponentTransform(Load(), 0.01234567891, 0.02, 0.0016, k.angle, 1);
    const Transform want{k.c, k.s, 0, -k.s, k.c, 0, 0, 0, 1, 0.0123457, 0.02, 0.0016, 1, 0, 0, 0};
    for (int i = 0; i < 16; ++i) EXPECT_EQ(t[size_t(i)], want[size_t(i)]) << k.angle << " " << i;
  }
}

TEST(SwComponentTransform, BottomSideIsTurnedOverBySource) {
  ResetMcadState();
  struct Case {
    Source source;
    Transform want;
  } cases[] = {
      {Source::PCad, {-1, 0, 0, 0, 1, 0, 0, 0, -1, 0.01, 0.02, -0.0001, 1, 0, 0, 0}},
      {Source::Idf, {-1, 0, 0, 0, 1, 0, 0, 0, -1, 0.01, 0.02, -0.0001, 1, 0, 0, 0}},
      {Source::Cam, {-1, 0, 0, 0, 1, 0, 0, 0, -1, 0.01, 0.02, -0.0001, 1, 0, 0, 0}},
      {Source::Altium, {1, 0, 0, 0, -1, 0, 0, 0, -1, 0.01, 0.02, -0.0001, 1, 0, 0, 0}},
      {Source::Expedition, {1, 0, 0, 0, -1, 0, 0, 0, -1, 0.01, 0.02, -0.0001, 1, 0, 0, 0}},
  };
  for (const Case& k : cases) {
    SetSource(k.source);
    const Transform t = TestSW::ComponentTransform(Load(), 0.01, 0.02, -0.0001, 0, -1);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(t[size_t(i)], k.want[size_t(i)]) << int(k.source) << i;
  }
}

TEST(SwComponentTransform, ReadBackGivesTheAngleInOneTurnAndUndoesTheBottomRule) {
  ResetMcadState();
  SetSource(Source::Altium);
  double x = 0, y = 0, a = 0;
  cls_SW::ReadBackTransform(
      Load(), {0.0000004, -1, 0, 1, 0, 0, 0, 0, 1, 0.0125, 0.007, 0, 1, 0, 0, 0}, 1, x, y, a);
  EXPECT_DOUBLE_EQ(a, 3 * Pi / 2);
  EXPECT_DOUBLE_EQ(x, 12.5);
  EXPECT_DOUBLE_EQ(y, 7);
  cls_SW::ReadBackTransform(Load(), {1, -0.0000001, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0}, 1, x,
                            y, a);
  EXPECT_EQ(a, 0);  // never 2π

  // Every source's bottom transform reads back the angle it was built from.
  for (Source s : {Source::Altium, Source::Expedition, Source::PCad, Source::Idf, Source::Cam}) {
    SetSource(s);
    for (double angle : {0.0, HalfPi, 0.5, Pi, 4.0}) {
      const Transform t = TestSW::ComponentTransform(Load(), 0.001, 0.002, 0, angle, -1);
      cls_SW::ReadBackTransform(Load(), QVector<double>(t.cbegin(), t.cend()), -1, x, y, a);
      EXPECT_NEAR(a, angle, 1e-6) << int(s) << " " << angle;
    }
  }
}

// ---------------------------------------------------------------------------------------------
// The board assembly

namespace {

// What an assembly run is asked to do.
struct AsmRun {
  int attr = -1;
  bool fix = false, copy = true, replace = false, add = false, bom = false;
};

class SwAssemblyLinkTest : public SwStandInFixture {
 protected:
  void SetUp() override {
    SwStandInFixture::SetUp();
    app = cls->Start();
    ASSERT_TRUE(link.IsSWOpen());
    SetSource(Source::Altium);
    Load().EcadFileName = QStringLiteral("Panel.A.PcbDoc");
    Load().ElemChecked[size_t(Elem::CompsTop)] = true;
    Load().ElemChecked[size_t(Elem::CompsBot)] = true;
    const char* m[] = {"0.0015", "0.000035", "0.00005"};
    for (int i = 0; i < 3; ++i) Elements().ElemThickness[3][size_t(i)] = QString::fromLatin1(m[i]);
    out = dir.filePath(QStringLiteral("out"));
    lib = dir.filePath(QStringLiteral("lib"));
    QDir().mkpath(out + "/ComponentsPCB");
    QDir().mkpath(lib);
    Library().SetMcadMasks(QStringLiteral("2"));
    Library().McadOutputFolder = out;
    Library().ComponentsPcbFolder = out + "/ComponentsPCB";
    Settings().ModelFindBy = {false, true, false, false};
    for (const char* type : {"R0805", "C0603", "SO8"}) Model(lib, type);
    link.MainDoc = BoardPart();

    BoardModel& b = Board();
    b.CompsTop = {Placed("R1", "R0805", 10, 5, 0), Placed("C1", "C0603", 20, 10, HalfPi),
                  Placed("R2", "R0805", 30, 5, 0, 0.5)};
    b.CompsBot = {Placed("U1", "SO8", 15, 15, 0)};
  }

  // A library model: a part with a 2 mm square slab 1 mm high, entered in the library table.
  void Model(const QString& folder, const QString& name) {
    auto* d = static_cast<SwDocument*>(app->NewPart());
    const QString front = d->StandardPlane(SwPlane::Standard::Front)->name();
    SwSketch* s = d->AddSketch("Эскиз", front);
    const QPointF c[4] = {{-0.001, -0.001}, {0.001, -0.001}, {0.001, 0.001}, {-0.001, 0.001}};
    for (int i = 0; i < 4; ++i) s->AddSegment(ProfileCurve::Line(c[i], c[(i + 1) % 4]));
    d->AddExtrusion("Корпус", s->name(), true, 0.001);
    ASSERT_EQ(d->SaveAs3(folder + "/" + name + ".sldprt", 0, 0), 0);
    app->Close(d);
    AddModelFileMatch(Library().Models, folder, name + ".sldprt");
  }
  // The board part: a 40 by 30 mm slab, 1.5 mm thick, saved beside the assembly.
  SwDocument* BoardPart() {
    auto* d = static_cast<SwDocument*>(app->NewPart());
    const QString front = d->StandardPlane(SwPlane::Standard::Front)->name();
    SwSketch* s = d->AddSketch("Контур", front);
    const QPointF c[4] = {{0, 0}, {0.04, 0}, {0.04, 0.03}, {0, 0.03}};
    for (int i = 0; i < 4; ++i) s->AddSegment(ProfileCurve::Line(c[i], c[(i + 1) % 4]));
    d->AddExtrusion("Основание", s->name(), true, 0.0015);
    EXPECT_EQ(d->SaveAs3(out + "/Panel.A.sldprt", 0, 0), 0);
    return d;
  }
  static ComponentPtr Placed(const QString& refDes, const QString& type, double x, double y,
                             double angle, double offset = 0) {
    ComponentPtr c = Comp(refDes, type, offset);
    c->Pad1X = x;
    c->Pad1Y = y;
    c->RotationAng = angle;
    c->SetHeight(1);
    c->Value = "1k";
    c->RefDesFontSize = 1.5;
    return c;
  }
  // A component placed as Placed does, with the 2 x 2 mm library outline a model is made from.
  static ComponentPtr Outlined(const QString& refDes, const QString& type, double x, double y) {
    ComponentPtr c = Placed(refDes, type, x, y, 0);
    c->LibrMinX0 = c->LibrMinY0 = -1;
    c->LibrMaxX0 = c->LibrMaxY0 = 1;
    return c;
  }
  SwDocument* Assemble(const AsmRun& r = AsmRun()) {
    link.CreateUpdateAssembly(r.attr, "0", QString(), QString(), 1.5, r.fix, "2", "1", 1, 0, r.copy,
                              r.replace, r.add, r.bom, &status1, &status2);
    return static_cast<SwDocument*>(link.AsmDoc);
  }
  static const SwComponent* ByReference(const SwDocument* d, const QString& reference) {
    for (const SwComponent& c : d->components)
      if (c.reference == reference) return &c;
    return nullptr;
  }
  static SwGroupFeature* Folder(SwDocument* d, const QString& name) {
    auto* g = dynamic_cast<SwGroupFeature*>(d->Find(name));
    return g && g->kind() == SwFeatureKind::Folder ? g : nullptr;
  }
  int ReadBack(bool modify) {
    return link.OccurrencesQueryOrModify(modify, &bar, &status1, &status2, nullptr);
  }

  QString out, lib;
  SwApplication* app = nullptr;
  TestSW link;
  RecordingStatusLabel status1, status2;
  RecordingProgressBar bar;
};

}  // namespace

TEST_F(SwAssemblyLinkTest, NewAssemblyHoldsTheBoardAndTheComponentsAtTheirPlaces) {
  SwDocument* a = Assemble();
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(QFileInfo(a->path()).fileName(), "Panel.A.sldasm");
  EXPECT_EQ(QFileInfo(a->path()).path(), out);
  EXPECT_TRUE(QFileInfo::exists(out + "/Panel.A.sldasm"));
  ASSERT_EQ(a->components.size(), 5);
  const SwComponent& board = a->components[0];
  EXPECT_EQ(board.instanceName, "Плата печатная-1");
  EXPECT_EQ(board.reference, "Panel.A.PcbDoc");
  EXPECT_FALSE(board.fixed);  // floated, held by the origin mate

  // Library models copied into ComponentsPCB and placed: on the top face, lifted by the pads
  // for a zero offset, by its own offset otherwise, and below the bottom face.
  const SwComponent* r1 = ByReference(a, "R1");
  const SwComponent* c1 = ByReference(a, "C1");
  const SwComponent* r2 = ByReference(a, "R2");
  const SwComponent* u1 = ByReference(a, "U1");
  ASSERT_TRUE(r1 && c1 && r2 && u1);
  EXPECT_EQ(r1->path, out + "/ComponentsPCB/R0805.sldprt");
  EXPECT_EQ(r1->transform[9], 0.01);
  EXPECT_EQ(r1->transform[11], Settings().ComponentsPlaceOn == "1" ? 0.001535 : 0.0015);
  EXPECT_EQ(r2->transform[11], 0.002);
  EXPECT_EQ(c1->transform[0], 0);
  EXPECT_EQ(c1->transform[1], 1);
  EXPECT_EQ(u1->transform[8], -1);
  EXPECT_EQ(u1->transform[4], -1);  // an Altium board turns it over about X
  EXPECT_EQ(u1->transform[11], 0);
  for (const SwComponent* c : {r1, c1, r2, u1}) {
    EXPECT_FALSE(c->fixed);
    EXPECT_FALSE(c->excludeFromBOM);
  }
  // OccurenceName "0": SolidWorks' names, sorted into the side folders.
  EXPECT_EQ(r1->instanceName, "R0805-1");
  ASSERT_NE(Folder(a, "Top компоненты"), nullptr);
  ASSERT_NE(Folder(a, "Bottom компоненты"), nullptr);
  EXPECT_EQ(Folder(a, "Top компоненты")->members.size(), 3);
  EXPECT_EQ(Folder(a, "Bottom компоненты")->members, QStringList({u1->instanceName}));
  // The configurations are made anew and the feature tree updates again.
  EXPECT_TRUE(a->FindConfiguration("Для верхней сборки"));
  EXPECT_TRUE(a->featureTree);
  EXPECT_FALSE(app->toggles.value(18, true));
  // No attribute texts asked: no attribute part.
  EXPECT_FALSE(QFileInfo::exists(out + "/ComponentsPCB/TOLMEN_ATTR_Panel.A.sldprt"));
  EXPECT_TRUE(ShownMessages().isEmpty()) << ShownMessages().join("|").toStdString();
}

TEST_F(SwAssemblyLinkTest, PadLiftForZeroOffsetsWhenComponentsStandOnPads) {
  Settings().ComponentsPlaceOn = "1";
  SwDocument* a = Assemble();
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(ByReference(a, "R1")->transform[11], 0.001535);
  EXPECT_EQ(ByReference(a, "R2")->transform[11], 0.002);
  EXPECT_EQ(ByReference(a, "U1")->transform[11], -0.00005);
}

TEST_F(SwAssemblyLinkTest, ASideWithoutComponentsGetsNoFolder) {
  Board().CompsBot.clear();
  SwDocument* a = Assemble();
  ASSERT_NE(a, nullptr);
  ASSERT_NE(Folder(a, "Top компоненты"), nullptr);
  EXPECT_EQ(Folder(a, "Top компоненты")->members.size(), 3);
  EXPECT_EQ(Folder(a, "Bottom компоненты"), nullptr);
  for (const auto& f : a->features()) {
    auto* g = dynamic_cast<SwGroupFeature*>(f.get());
    EXPECT_FALSE(g && g->kind() == SwFeatureKind::Folder && g->members.isEmpty())
        << g->name().toStdString();
  }
}

TEST_F(SwAssemblyLinkTest, RenamingReferencesFixingAndTheBillOfMaterialsFlag) {
  struct Case {
    QString reference;
    QString r1, u1;
  } cases[] = {
      {"0", "R1", "U1"}, {"1", "R1   TOP", "U1   BOTTOM"}, {"2", "TOP   R1", "BOTTOM   U1"}};
  for (const Case& k : cases) {
    Settings().OccurenceName = "1";
    Settings().OccurenceReference = k.reference;
    AsmRun r;
    r.fix = true;
    r.bom = true;
    SwDocument* a = Assemble(r);
    ASSERT_NE(a, nullptr);
    const SwComponent* r1 = ByReference(a, k.r1);
    const SwComponent* u1 = ByReference(a, k.u1);
    ASSERT_TRUE(r1 && u1) << k.reference.toStdString();
    EXPECT_TRUE(r1->fixed);
    EXPECT_TRUE(u1->excludeFromBOM);
    // Renamed by the naming mode, and no folders then.
    EXPECT_NE(r1->instanceName, "R0805-1");
    EXPECT_EQ(Folder(a, "Top компоненты"), nullptr);
    EXPECT_FALSE(ByReference(a, "Panel.A.PcbDoc")->excludeFromBOM);
    app->Close(a);
  }
}

TEST_F(SwAssemblyLinkTest, OneComponentShowsNoPercentages) {
  Board().CompsTop.resize(1);
  Board().CompsBot.clear();
  Settings().OccurenceName = "1";
  SwDocument* a = Assemble();
  ASSERT_NE(a, nullptr);
  ASSERT_NE(ByReference(a, "R1"), nullptr);
  for (const QString& t : status1.history) EXPECT_FALSE(t.contains('%')) << t.toStdString();

  // With several components the percentages run.
  Board().CompsTop = {Placed("R1", "R0805", 10, 5, 0), Placed("R3", "R0805", 12, 5, 0)};
  status1.history.clear();
  app->Close(a);
  Assemble();
  EXPECT_TRUE(status1.history.contains("Вставка ссылки на компонент...  100 %"))
      << status1.history.join("|").toStdString();
}

TEST_F(SwAssemblyLinkTest, MissingModelsAreMadeOncePerKeyOrLeftOut) {
  Board().CompsTop.push_back(Outlined("X1", "NEW1", 1, 1));
  Board().CompsTop.push_back(Outlined("X2", "NEW1", 2, 2));
  SwDocument* a = Assemble();
  ASSERT_NE(a, nullptr);
  const QString made = out + "/ComponentsPCB/TOLMEN_NEW1.sldprt";
  EXPECT_TRUE(QFileInfo::exists(made));
  ASSERT_TRUE(ByReference(a, "X1") && ByReference(a, "X2"));
  EXPECT_EQ(ByReference(a, "X1")->path, made);
  EXPECT_EQ(ByReference(a, "X2")->path, made);

  // A component whose model cannot be made is left out; the others go in.
  Board().CompsTop.push_back(Outlined("Y1", "NEW2", 1, 1));
  app->Close(a);
  app->failures.FailAlways("NewPart", PlannedFailure::Nothing);
  a = Assemble();
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(ByReference(a, "Y1"), nullptr);
  EXPECT_NE(ByReference(a, "X1"), nullptr);
  EXPECT_EQ(ShownMessages(), QStringList({"Не могу создать файл детали."}));
}

// SolidWorks refuses the whole request for one model it cannot insert (here a library model
// deleted since the library was scanned): each model then goes in alone, the others are placed,
// named and sorted, and the model refused is named with its component, where the assembly used to
// be left without any component.
TEST_F(SwAssemblyLinkTest, AModelSolidWorksRefusesIsNamedAndTheOthersArePlaced) {
  ASSERT_TRUE(QFile::remove(lib + "/SO8.sldprt"));
  SwDocument* a = Assemble(AsmRun{.copy = false});
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->components.size(), 4);
  EXPECT_EQ(ByReference(a, "U1"), nullptr);
  for (const char* refDes : {"R1", "C1", "R2"}) {
    const SwComponent* c = ByReference(a, refDes);
    ASSERT_NE(c, nullptr) << refDes;
    EXPECT_EQ(QFileInfo(c->path).path(), lib);
  }
  ASSERT_NE(Folder(a, "Top компоненты"), nullptr);
  EXPECT_EQ(Folder(a, "Top компоненты")->members.size(), 3);
  EXPECT_EQ(
      ShownMessages(),
      QStringList({MessageText("Модели не вставлены в сборку, компоненты не установлены:\r\n" +
                               lib + "/SO8.sldprt — U1")}));
}

// The board part's step removes an empty ComponentsPCB folder; a model made before any library
// model is copied there makes the folder again instead of being lost.
TEST_F(SwAssemblyLinkTest, AModelMadeFirstMakesTheRemovedComponentsFolderAgain) {
  ASSERT_TRUE(QDir(out + "/ComponentsPCB").removeRecursively());
  Board().CompsTop.insert(Board().CompsTop.begin(), Outlined("X1", "NEW1", 1, 1));
  SwDocument* a = Assemble();
  ASSERT_NE(a, nullptr);
  const QString made = out + "/ComponentsPCB/TOLMEN_NEW1.sldprt";
  EXPECT_TRUE(QFileInfo::exists(made));
  ASSERT_NE(ByReference(a, "X1"), nullptr);
  EXPECT_EQ(ByReference(a, "X1")->path, made);
  EXPECT_EQ(a->components.size(), 6);
  EXPECT_TRUE(ShownMessages().isEmpty()) << ShownMessages().join('|').toStdString();
}

TEST_F(SwAssemblyLinkTest, UpdateModesNeedAnActiveAssembly) {
  const AsmRun runs[] = {AsmRun{.replace = true}, AsmRun{.add = true}};
  for (const AsmRun& r : runs) {
    for (SwDocument* d : app->Documents()) app->Close(d);
    Doubles().messages->shown.clear();
    link.MainDoc = nullptr;
    EXPECT_EQ(Assemble(r), nullptr);
    EXPECT_EQ(ShownMessages(), QStringList({"Активная сборка не найдена."}));
  }
}

TEST_F(SwAssemblyLinkTest, ReplaceDeletesTheCheckedDesignatorsAndTheirUnsharedFiles) {
  SwDocument* a = Assemble();
  ASSERT_NE(a, nullptr);
  // R1 and R2 share R0805.sldprt; C1 has its own file; a library file outside ComponentsPCB.
  const QString outside = lib + "/SO8.sldprt";
  for (SwComponent& c : a->components)
    if (c.reference == "U1") c.path = outside;
  Board().CompsTop[2]->Checked = false;  // R2 stays in the assembly
  AsmRun r;
  r.replace = true;
  r.copy = false;
  Library().ComponentsPcbFolder.clear();  // the models come from the library
  SwDocument* again = Assemble(r);
  ASSERT_EQ(again, a);
  // Deleted and inserted anew: the board, R2 kept, R1, C1, U1 back.
  EXPECT_EQ(a->components.size(), 5) << ShownMessages().join("|").toStdString();
  EXPECT_TRUE(ByReference(a, "R2"));
  // R2 still uses R0805.sldprt: that file stays; C0603 went with C1 and was not remade; the
  // file outside ComponentsPCB stays on disk.
  EXPECT_TRUE(QFileInfo::exists(out + "/ComponentsPCB/R0805.sldprt"));
  EXPECT_FALSE(QFileInfo::exists(out + "/ComponentsPCB/C0603.sldprt"));
  EXPECT_TRUE(QFileInfo::exists(outside));
  EXPECT_TRUE(status2.history.contains("C1 удалено с диска"));
  EXPECT_TRUE(status2.history.contains("R1 удалено"));
  EXPECT_TRUE(status2.history.contains("U1 удалено"));
}

TEST_F(SwAssemblyLinkTest, ReplaceWithNothingToDeleteAsksFirst) {
  SwDocument* a = static_cast<SwDocument*>(app->NewAssembly());
  ASSERT_EQ(a->SaveAs3(out + "/Other.sldasm", 0, 0), 0);
  AsmRun r;
  r.replace = true;
  Doubles().messages->answers = {MsgAnswer::Ok, MsgAnswer::No};
  EXPECT_EQ(Assemble(r), a);
  EXPECT_EQ(ShownMessages(),
            QStringList({"Компоненты для удаления отсутствуют.",
                         "Не удален ни один компонент для замены.\r\n"
                         "Все-равно осуществить вставку отмеченных компонентов?"}));
  EXPECT_TRUE(a->components.isEmpty());
  EXPECT_EQ(Doubles().sound->beeps.size(), 1u);

  Doubles().messages->answers = {MsgAnswer::Ok, MsgAnswer::Yes};
  Assemble(r);
  EXPECT_EQ(a->components.size(), 4) << ShownMessages().join("|").toStdString();
}

TEST_F(SwAssemblyLinkTest, AStopEndsTheRunWithTheDocumentsAsTheyAre) {
  App().bStopProcess = true;
  EXPECT_EQ(Assemble(), nullptr);
  EXPECT_FALSE(QFileInfo::exists(out + "/Panel.A.sldasm"));
}

TEST_F(SwAssemblyLinkTest, AttributePartWithTextsIsInsertedItsPlanesNumberedOn) {
  AsmRun r;
  r.attr = 0;
  SwDocument* a = Assemble(r);
  ASSERT_NE(a, nullptr);
  // The bottom texts' planes are numbered on from the top ones in the one part.
  EXPECT_GT(link.AttrPlaneCountTop, 0);
  EXPECT_GT(link.AttrPlaneCountBot, link.AttrPlaneCountTop);
  // Saved beside the models and inserted, held at the origin.
  const QString attr = out + "/ComponentsPCB/TOLMEN_ATTR_Panel.A.sldprt";
  EXPECT_TRUE(QFileInfo::exists(attr));
  const SwComponent* c = a->FindComponent("Атрибуты компонентов-1");
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->path, attr);
  EXPECT_FALSE(c->fixed);
  EXPECT_EQ(a->components.size(), 6);
}

// Each save and each insertion of the run given as nothing in turn: the designator and value
// texts are in the assembly, or a message says what was not made.
TEST_F(SwAssemblyLinkTest, AnAttributePartNotSavedOrNotInsertedIsSaid) {
  AsmRun r;
  r.attr = 0;
  ASSERT_NE(Assemble(r), nullptr);
  for (const char* call : {"SaveAs3", "AddComponent4"}) {
    const int calls = app->failures.Calls(call);
    ASSERT_GT(calls, 1) << call;
    for (int k = 1; k <= calls; ++k) {
      SCOPED_TRACE(std::string(call) + " " + std::to_string(k));
      TearDown();
      SetUp();
      Doubles().messages->shown.clear();
      app->failures.FailAt(call, k, PlannedFailure::Nothing);
      SwDocument* a = Assemble(r);
      const bool placed = a && a->FindComponent("Атрибуты компонентов-1");
      EXPECT_TRUE(placed || !ShownMessages().isEmpty());
    }
  }
}

// The new assembly's first save refused: the assembly in hand is built on, not dropped, and the
// save is said, where the job ended "Готово!" with the assembly never saved.
TEST_F(SwAssemblyLinkTest, ANewAssemblyNotSavedIsBuiltOnAndSaid) {
  app->failures.FailAt("SaveAs3", app->failures.Calls("SaveAs3") + 1, PlannedFailure::Nothing);
  SwDocument* a = Assemble();
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->components.size(), 5);
  EXPECT_FALSE(App().bStopProcess);
  EXPECT_TRUE(ShownMessages().contains("Не могу сохранить файл.\r\n" + out + "/Panel.A.sldasm"))
      << ShownMessages().join('|').toStdString();
}

// A model an update makes anew (its component's height edited since) that SolidWorks does not
// save, as the earlier model placed in the assembly is not found or does not let go of its file:
// said, where the earlier model stayed in the assembly without a word.
TEST_F(SwAssemblyLinkTest, AModelMadeAnewThatTheEarlierOneKeepsFromItsFileIsSaid) {
  const QString made = out + "/ComponentsPCB/TOLMEN_NEW1.sldprt";
  // A new assembly with X1's model made, then X1 three times as high.
  const auto assembled = [&] {
    Board().CompsTop.push_back(Outlined("X1", "NEW1", 1, 1));
    ASSERT_NE(Assemble(), nullptr);
    ASSERT_TRUE(QFileInfo::exists(made));
    Board().CompsTop.back()->SetHeight(3);
    Doubles().messages->shown.clear();
  };
  for (const char* call : {"GetOpenDocumentByName", "ReleaseFile"}) {
    for (const bool replace : {true, false}) {
      SCOPED_TRACE(std::string(call) + (replace ? " replace" : " add"));
      const AsmRun update{.replace = replace, .add = !replace};
      // Which call of the update it is, counted from the update's first: the look-up of the
      // earlier model right before it lets go of its file, as an update with nothing failing
      // makes them.
      TearDown();
      SetUp();
      assembled();
      app->journal.Clear();
      ASSERT_NE(Assemble(update), nullptr);
      ASSERT_TRUE(ShownMessages().isEmpty()) << ShownMessages().join('|').toStdString();
      int nth = 0, at = 0;
      const QVector<JournalCall>& calls = app->journal.calls;
      for (int i = 0; i + 1 < calls.size() && at == 0; ++i) {
        if (calls[i].name == call) ++nth;
        const bool lookUp = calls[i].name == "GetOpenDocumentByName" &&
                            QDir::cleanPath(calls[i].args.value(0)) == made &&
                            calls[i + 1].name == "ReleaseFile";
        if (lookUp) at = QString(call) == "ReleaseFile" ? nth + 1 : nth;
      }
      ASSERT_GT(at, 0);

      TearDown();
      SetUp();
      assembled();
      app->failures.FailAt(call, app->failures.Calls(call) + at, PlannedFailure::Nothing);
      ASSERT_NE(Assemble(update), nullptr);
      EXPECT_TRUE(ShownMessages().contains("Не могу сохранить файл.\r\n" + made))
          << ShownMessages().join('|').toStdString();
    }
  }
}

namespace {

// The lines of a document file that do not name the designator C1.
QByteArrayList LinesWithoutC1(const QByteArray& bytes) {
  QByteArrayList out;
  for (const QByteArray& line : bytes.split('\n'))
    if (!line.contains("C1")) out << line;
  return out;
}

}  // namespace

// An add or a replace with texts on: the new texts go into a part of their own beside the earlier
// one, whose file the assembly's "Атрибуты компонентов" keeps, instead of over it. The add leaves
// that file as it was; the replace takes C1's text out of it (and out of the add's part), every
// other line as it was.
TEST_F(SwAssemblyLinkTest, AnUpdateWithTextsPutsThemBesideTheEarlierPart) {
  AsmRun r;
  r.attr = 0;
  SwDocument* a = Assemble(r);
  ASSERT_NE(a, nullptr);
  const QString first = out + "/ComponentsPCB/TOLMEN_ATTR_Panel.A.sldprt";
  const QByteArray firstBytes = ReadBytes(first);
  ASSERT_FALSE(firstBytes.isEmpty());
  for (auto* side : {&Board().CompsTop, &Board().CompsBot})
    for (auto& c : *side) c->Checked = c->RefDes == "C1";
  for (const bool replace : {false, true}) {
    SCOPED_TRACE(replace ? "replace" : "add");
    r.add = !replace;
    r.replace = replace;
    ASSERT_EQ(Assemble(r), a);
    EXPECT_TRUE(ShownMessages().isEmpty()) << ShownMessages().join('|').toStdString();
    if (!replace) {
      EXPECT_EQ(ReadBytes(first), firstBytes);
    }
  }
  const QString second = out + "/ComponentsPCB/TOLMEN_ATTR_Panel.A_2.sldprt";
  const QString third = out + "/ComponentsPCB/TOLMEN_ATTR_Panel.A_3.sldprt";
  const QByteArray kept = ReadBytes(first);
  EXPECT_NE(kept, firstBytes);
  EXPECT_EQ(LinesWithoutC1(kept), LinesWithoutC1(firstBytes));
  EXPECT_FALSE(ReadBytes(second).contains("C1"));
  EXPECT_TRUE(ReadBytes(third).contains("C1"));
  const struct {
    const char* instance;
    QString path;
  } parts[] = {{"Атрибуты компонентов-1", first},
               {"Атрибуты компонентов 2-1", second},
               {"Атрибуты компонентов 3-1", third}};
  for (const auto& p : parts) {
    const SwComponent* c = a->FindComponent(p.instance);
    ASSERT_NE(c, nullptr) << p.instance;
    EXPECT_EQ(c->path, p.path);
  }
}

TEST_F(SwAssemblyLinkTest, AttributePartWithoutTextsIsNeitherSavedNorInserted) {
  for (auto& c : Board().CompsTop) c->Checked = false;
  for (auto& c : Board().CompsBot) c->Checked = false;
  AsmRun r;
  r.attr = 0;
  SwDocument* a = Assemble(r);
  ASSERT_NE(a, nullptr);
  EXPECT_FALSE(QFileInfo::exists(out + "/ComponentsPCB/TOLMEN_ATTR_Panel.A.sldprt"));
  EXPECT_EQ(a->FindComponent("Атрибуты компонентов-1"), nullptr);
  EXPECT_EQ(a->components.size(), 1);
}

// ---------------------------------------------------------------------------------------------
// Read-back and move

TEST_F(SwAssemblyLinkTest, AnUntouchedAssemblyHasNothingToMoveOrReadBack) {
  ASSERT_NE(Assemble(), nullptr);
  Elements().ElemThickness[3][0] = "0.0015";
  EXPECT_EQ(ReadBack(true), 0);
  EXPECT_EQ(ReadBack(false), 0);
  EXPECT_EQ(bar.maximum, 5);
  EXPECT_EQ(bar.value, 5);
  for (const auto& c : Board().CompsTop) EXPECT_FALSE(c->ModelDisplacement);
}

TEST_F(SwAssemblyLinkTest, ReadBackFindsTurnsAndShiftsButNotLiftsOrTinyMoves) {
  SwDocument* a = Assemble();
  ASSERT_NE(a, nullptr);
  auto comp = [&](const QString& r) {
    for (SwComponent& c : a->components)
      if (c.reference == r) return &c;
    return static_cast<SwComponent*>(nullptr);
  };
  // R1 turned by 90°, C1 only lifted, R2 moved by 0.00004 mm, U1 (bottom) shifted by 1 mm.
  auto& r1 = comp("R1")->transform;
  r1[0] = 0, r1[1] = 1, r1[3] = -1, r1[4] = 0;
  comp("C1")->transform[11] += 0.001;
  comp("R2")->transform[9] += 0.00000004;
  comp("U1")->transform[9] += 0.001;
  Board().CompsTop[0]->ModelDisplacement = true;  // left from an earlier read-back
  Board().CompsTop.push_back(Placed("R9", "R0805", 1, 1, 0));
  Board().CompsTop.back()->ModelDisplacement = true;  // not in the assembly

  EXPECT_EQ(ReadBack(false), 2);
  const auto& top = Board().CompsTop;
  EXPECT_TRUE(top[0]->ModelDisplacement);
  EXPECT_DOUBLE_EQ(top[0]->Rotate, HalfPi);
  EXPECT_FALSE(top[1]->ModelDisplacement);
  EXPECT_FALSE(top[2]->ModelDisplacement);
  EXPECT_FALSE(top[3]->ModelDisplacement);  // cleared before the read-back
  const auto& u1 = Board().CompsBot[0];
  EXPECT_TRUE(u1->ModelDisplacement);
  EXPECT_NEAR(u1->MoveX, 1, 1e-9);
  EXPECT_NEAR(u1->Rotate, 0, 1e-12);

  // The move puts R1, C1 and U1 back (R2's 0.00004 mm disappear at 6 decimals of metres).
  EXPECT_EQ(ReadBack(true), 3);
  EXPECT_EQ(comp("R1")->transform[0], 1);
  EXPECT_EQ(comp("C1")->transform[11], 0.0015);
  EXPECT_EQ(comp("U1")->transform[9], 0.015);
  EXPECT_EQ(ReadBack(true), 0);
}

// A move SolidWorks does not make is not counted, whichever call of it gives nothing; the
// component stays where it was and the next move still finds it out of place.
TEST_F(SwAssemblyLinkTest, OnlyMovesMadeAreCounted) {
  SwDocument* a = Assemble();
  ASSERT_NE(a, nullptr);
  SwComponent* r1 = nullptr;
  for (SwComponent& c : a->components)
    if (c.reference == "R1") r1 = &c;
  ASSERT_NE(r1, nullptr);
  r1->transform[9] += 0.001;
  for (const char* call : {"Component.SetTransform2", "MathUtility.CreateTransform"}) {
    SCOPED_TRACE(call);
    app->failures.FailAlways(call, PlannedFailure::Nothing);
    EXPECT_EQ(ReadBack(true), 0);
    EXPECT_EQ(ReadBack(true), 0);
    EXPECT_DOUBLE_EQ(r1->transform[9], 0.011);
    app->failures.Clear();
  }
  EXPECT_EQ(ReadBack(true), 1);
  EXPECT_DOUBLE_EQ(r1->transform[9], 0.01);
}

TEST_F(SwAssemblyLinkTest, ReadBackMatchesDesignatorsExactly) {
  SwDocument* a = Assemble();
  ASSERT_NE(a, nullptr);
  // Letter case matters, a full turn counts as none, and a reference with the side text names
  // its designator.
  Board().CompsTop[0]->RefDes = "r1";
  Board().CompsTop[2]->RotationAng = TwoPi;
  EXPECT_EQ(ReadBack(false), 0);
  for (SwComponent& c : a->components)
    if (c.reference == "C1") c.reference = "C1   TOP";
  Board().CompsTop[1]->RotationAng = 0;  // C1, matched, counts as turned
  EXPECT_EQ(ReadBack(false), 1) << status2.history.join("|").toStdString();
  EXPECT_TRUE(Board().CompsTop[1]->ModelDisplacement);
}

// Two components named by their value, 100nF, with no capital Latin letter before a digit: the
// one dragged in the assembly is found and put back, the other not.
TEST_F(SwAssemblyLinkTest, ReadBackFindsADraggedNamesakeNamedByItsValue) {
  auto& top = Board().CompsTop;
  top[0]->RefDes = top[2]->RefDes = "100nF";
  SwDocument* a = Assemble();
  ASSERT_NE(a, nullptr);
  SwComponent* dragged = nullptr;
  for (SwComponent& c : a->components)
    if (c.reference == "100nF") dragged = &c;  // the second, R2's place
  ASSERT_NE(dragged, nullptr);
  ASSERT_DOUBLE_EQ(dragged->transform[9], 0.03);
  dragged->transform[9] += 0.001;
  EXPECT_EQ(ReadBack(false), 1);
  EXPECT_FALSE(top[0]->ModelDisplacement);
  EXPECT_TRUE(top[2]->ModelDisplacement);
  EXPECT_NEAR(top[2]->MoveX, 1, 1e-9);
  EXPECT_EQ(ReadBack(true), 1);
  EXPECT_DOUBLE_EQ(dragged->transform[9], 0.03);
  EXPECT_TRUE(ShownMessages().isEmpty()) << ShownMessages().join('|').toStdString();
}

TEST_F(SwAssemblyLinkTest, ReadBackNeedsTheBoardsAssembly) {
  // No active assembly.
  EXPECT_EQ(ReadBack(false), 0);
  EXPECT_EQ(ShownMessages(), QStringList({"Сборка не доступна"}));
  ASSERT_NE(Assemble(), nullptr);
  // A board read from IDF files has no board part in the assembly.
  Doubles().messages->shown.clear();
  Load().EcadFileName = "Panel.emn";
  EXPECT_EQ(ReadBack(true), 0);
  EXPECT_EQ(ShownMessages(),
            QStringList({"Внести изменения можно только в сборку, созданную по файлу Panel.emn"}));
}

TEST_F(SwAssemblyLinkTest, ReadBackWithoutSolidWorksFindsNothing) {
  StandInLifetime::End();
  InstallSolidWorksClass(nullptr);
  Board().CompsTop[0]->ModelDisplacement = true;
  EXPECT_EQ(ReadBack(false), 0);
  EXPECT_FALSE(Board().CompsTop[0]->ModelDisplacement);
  EXPECT_EQ(ShownMessages(), QStringList({"Не удалось подключиться к SolidWorks."}));
}

// ---------------------------------------------------------------------------------------------
// Every call given as nothing

namespace {

class SwAssemblySweepTest : public SwAssemblyLinkTest {
 protected:
  void SetUp() override {
    SwAssemblyLinkTest::SetUp();
    // The runs' files in memory where the system offers it; the board part stays where it is.
    out = files.path();
    QDir().mkpath(out + "/ComponentsPCB");
    Library().McadOutputFolder = out;
    Library().ComponentsPcbFolder = out + "/ComponentsPCB";
  }
  // Every document but the board part closed, the models' folder as the run left it.
  void CloseAllButTheBoard() {
    for (SwDocument* d : app->Documents())
      if (d != link.MainDoc) app->Close(d);
    QDir().mkpath(out + "/ComponentsPCB");
  }
  static SwComponent& ByRef(SwDocument* a, const QString& reference) {
    for (SwComponent& c : a->components)
      if (c.reference == reference) return c;
    ADD_FAILURE() << reference.toStdString();
    return a->components[0];
  }

  QTemporaryDir files{SweepFilesBase() + QStringLiteral("/velmora-assembly-XXXXXX")};
};

}  // namespace

// A new assembly with the attribute texts, then the checked components replaced in it, with
// each call given as nothing in turn, once and for good: no crash, the window drawing free after
// each, and what was not made told.
TEST_F(SwAssemblySweepTest, NoCallGivingNothingEndsTheProgram) {
  NothingSweep sweep;
  sweep.failing = true;
  sweep.prepare = [&] { CloseAllButTheBoard(); };
  sweep.act = [&] {
    AsmRun r;
    r.attr = 2;
    Assemble(r);
    Assemble(AsmRun{.replace = true});
  };
  sweep.after = [](const QString&) { EXPECT_EQ(Doubles().events->locked, nullptr); };
  sweep.work = [&] { return MadeInSolidWorks(app, out); };
  const QStringList calls = SweepCallsGivingNothing(*app, sweep);
  std::cout << sweep.runs << " runs over " << calls.size() << " calls\n";
  for (const char* call : {"NewAssembly", "AddComponents3", "DeleteSelection", "InsertSketchText"})
    EXPECT_TRUE(calls.contains(call)) << call;
}

// The read-back and the move of a board assembly whose R1 and U1 were moved in SolidWorks, with
// each call given as nothing in turn, once and for good: no crash, and the move counts exactly
// the components it put back. (What they do not read or move they name in a message, which the
// job sweeps of the read-back and the move check.)
TEST_F(SwAssemblySweepTest, NoCallGivingNothingInTheReadBackOrTheMove) {
  int counted = 0, putBack = 0;
  SwDocument* a = nullptr;
  NothingSweep sweep;
  sweep.failing = true;
  sweep.prepare = [&] {
    CloseAllButTheBoard();
    for (auto* comps : {&Board().CompsTop, &Board().CompsBot})
      for (auto& c : *comps) c->ModelDisplacement = false;
    a = Assemble();
    ByRef(a, "R1").transform[9] += 0.001;
    ByRef(a, "U1").transform[10] += 0.002;
  };
  sweep.act = [&] {
    ReadBack(false);
    const double r1 = ByRef(a, "R1").transform[9], u1 = ByRef(a, "U1").transform[10];
    counted = ReadBack(true);
    putBack = int(ByRef(a, "R1").transform[9] != r1) + int(ByRef(a, "U1").transform[10] != u1);
  };
  sweep.after = [&](const QString&) { EXPECT_EQ(counted, putBack); };
  const QStringList calls = SweepCallsGivingNothing(*app, sweep);
  std::cout << sweep.runs << " runs over " << calls.size() << " calls\n";
  for (const char* call : {"Component.Transform2", "Component.SetTransform2"})
    EXPECT_TRUE(calls.contains(call)) << call;
}
