// The SolidWorks board part on the stand-in SolidWorks: the plane stack and the substrate, the
// document each element grows in, the holes and their plating, the composite board with its
// files, instances and mates, the configurations, the failures and stops, checked on the
// documents and files the stand-in holds.

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <iostream>

#include "common/nothing_sweep.h"
#include "common/test_support.h"
#include "library/model_library.h"
#include "mcad/solidworks/sw_link.h"
#include "platform/solidworks/sw_standin.h"
#include "shell/app_state.h"
#include "shell/elements.h"
#include "shell/load_context.h"
#include "shell/load_state.h"
#include "shell/messages.h"
#include "shell/settings.h"
#include "shell/sinks.h"
#include "sw_fixture.h"

namespace {

class TestSW : public cls_SW {
 public:
  using cls_SW::AddAsmConfigurations;
  using cls_SW::AddExtrOccu;
  using cls_SW::AsmDoc;
  using cls_SW::ConstraintTwoPlanes;
  using cls_SW::CreateCPCB;
  using cls_SW::CreatePlateConfigurations;
  using cls_SW::ElemDoc;
  using cls_SW::ElemPlaneCount;
  using cls_SW::GetRefPlane;
  using cls_SW::MainDoc;
  using cls_SW::PickByElemDoc;
  using cls_SW::SetAsmConfigurationsParams;
  using cls_SW::StoreByElemDoc;
};

const QString kUpper = QStringLiteral("Для верхней сборки");
const QString kDrawing = QStringLiteral("Для чертежа печатной платы");
const QString kSubstrate = QStringLiteral("Основание печатной платы");

HoleRow Hole(const QString& kind, double x, double y, const QString& diameter) {
  HoleRow r;
  r[3] = kind;
  r[4] = QString::number(x);
  r[5] = QString::number(y);
  r[6] = diameter;
  return r;
}

// What a run is asked to do; every element off, new documents.
struct PlateRun {
  ElementSwitches on{};
  bool comb = false, copper = false, top = false, bot = false;
  double topClearance = 0, botClearance = 0;
  bool active = false;
  QString partTemplate, asmTemplate;
  PlateRun& With(std::initializer_list<int> elements) {
    for (int e : elements) on[size_t(e)] = true;
    return *this;
  }
};

class SwPlateTest : public SwStandInFixture {
 protected:
  void SetUp() override {
    SwStandInFixture::SetUp();
    app = cls->Start();
    ASSERT_TRUE(link.IsSWOpen());
    Load().EcadFileName = QStringLiteral("Board.PcbDoc");
    FillLayerBodyNames();
    const char* mm[kElementCount] = {"1.5",   "0.035", "0.035", "0.035", "0.035", "0.035", "0.035",
                                     "0.035", "0.035", "0.035", "0.035", "0.02",  "0.02",  "0.01",
                                     "0.01",  "0",     "0",     "0.025", "0.025", "0"};
    for (int i = 0; i < kElementCount; ++i)
      Elements().ElemThickness[1][size_t(i)] = QString::fromLatin1(mm[i]);
    BoardModel& b = Board();
    b.BoardLAC = {NewLineEntity(1, 0, 0, 40, 0), NewLineEntity(1, 40, 0, 40, 30),
                  NewLineEntity(1, 40, 30, 0, 30), NewLineEntity(1, 0, 30, 0, 0)};
    b.BoardWidth = 40;
    b.BoardHeight = 30;
    b.PinHolesChecked = {Hole("PIN", 10, 10, "0.8"), Hole("PIN", 12.5, 10, "0.8")};
    b.ViaHolesChecked = {Hole("VIA", 20, 20, "0.3")};
    b.MountHolesChecked = {Hole("MTG", 35, 25, "3")};
    for (int i = 0; i < kElementCount; ++i) colors[size_t(i)] = QString::number(1000 + i);
  }

  // Runs CreatePlate; a new main document is saved as `file` in a folder of the run's own.
  SwDocument* Plate(PlateRun r, const QString& file = QStringLiteral("Board.sldprt")) {
    runDir = (runsBase.isEmpty() ? dir.path() : runsBase) + QStringLiteral("/run%1").arg(++runs);
    QDir().mkpath(runDir);
    if (!r.active) Doubles().dialogs->files = {RunPath(file)};
    return static_cast<SwDocument*>(link.CreatePlate(
        r.on, colors, r.partTemplate, r.asmTemplate, r.comb, r.copper, r.top, r.bot, r.topClearance,
        r.botClearance, &status1, &status2, false, false, r.active));
  }
  // The user closes a board's documents before making another of the same names: SolidWorks
  // holds one document of a file name.
  void CloseBoard() {
    for (SwDocument* d : app->Documents()) app->Close(d);
    link.MainDoc = link.AsmDoc = nullptr;
    link.ElemDoc.fill(nullptr);
  }
  QString RunPath(const QString& name) const { return runDir + "/" + name; }
  QString Components(const QString& name) const {
    return runDir + QStringLiteral("/ComponentsPCB/") + name;
  }
  static SwDocument* Sw(ISwModelDoc* d) { return static_cast<SwDocument*>(d); }
  static QStringList Planes(const SwDocument* d) {
    QStringList out;
    for (const auto& f : d->features())
      if (auto* p = dynamic_cast<SwPlane*>(f.get()); p && p->standard == SwPlane::Standard::None)
        out << p->name();
    return out;
  }
  static QStringList Extrusions(const SwDocument* d) {
    QStringList out;
    for (const auto& f : d->features())
      if (f->kind() == SwFeatureKind::Extrusion) out << f->name();
    return out;
  }
  static QStringList Configurations(const SwDocument* d) {
    QStringList out;
    for (const SwConfiguration& c : d->configurations) out << c.name;
    return out;
  }
  // A part template with the configurations given, the first one active.
  QString TemplateWithConfigurations(const QStringList& names) {
    auto* t = static_cast<SwDocument*>(app->NewPart());
    t->configurations.clear();
    for (const QString& n : names) t->configurations << SwConfiguration{n, {}, {}, {}, 0};
    t->activeConfiguration = names.front();
    const QString path = Path(QStringLiteral("configured.prtdot"));
    WriteTextDocument(path, t->ToText());
    app->Close(t);
    return path;
  }

  SwApplication* app = nullptr;
  TestSW link;
  std::array<QString, kElementCount> colors;
  RecordingStatusLabel status1, status2;
  QString runDir;
  QString runsBase;  // the folder of the runs' folders; empty: the test's folder
  int runs = 0;
};

}  // namespace

TEST_F(SwPlateTest, NothingChosenStillBuildsANewBoardPart) {
  app->SetUserPreferenceToggle(249, true);
  SwDocument* doc = Plate(PlateRun{});
  ASSERT_TRUE(doc);
  EXPECT_EQ(link.MainDoc, doc);
  EXPECT_EQ(link.ElemDoc[0], doc);
  EXPECT_EQ(doc->path(), QDir::cleanPath(RunPath("Board.sldprt")));
  EXPECT_TRUE(QFileInfo::exists(RunPath("Board.sldprt")));
  EXPECT_EQ(Planes(doc),
            (QStringList{"Bottom основание", "Top основание", "Bottom КПК", "Top КПК",
                         "Bottom КППО", "Top КППО", "Bottom отверстия", "Top отверстия"}));
  EXPECT_EQ(link.ElemPlaneCount[0], 8);
  EXPECT_NEAR(doc->FindPlane("Top основание")->Z(), 0.0015, 1e-12);
  EXPECT_NEAR(doc->FindPlane("Bottom КПК")->Z(), -0.000035, 1e-12);
  EXPECT_NEAR(doc->FindPlane("Top КПК")->Z(), 0.001535, 1e-12);
  EXPECT_TRUE(doc->StandardPlane(SwPlane::Standard::Front)->hidden);
  for (const char* hidden : {"Top основание", "Bottom основание", "Top отверстия",
                             "Bottom отверстия", "Top КПК", "Bottom КПК"})
    EXPECT_TRUE(doc->FindPlane(hidden)->hidden) << hidden;
  EXPECT_EQ(Extrusions(doc), QStringList{"Основание печатной платы - 1"});
  EXPECT_EQ(doc->Find("Основание печатной платы - 1")->color, 1000);
  // Made once after the substrate and once at the end; a new configuration is the shown one, so
  // the second round keeps the drawing's.
  EXPECT_EQ(Configurations(doc), (QStringList{kDrawing, kUpper}));
  EXPECT_EQ(doc->toggles().value(196, true), false);
  EXPECT_GE(doc->rebuilds, 1);  // the last call of a complete run
  EXPECT_TRUE(app->toggles.value(249));
  EXPECT_FALSE(QFileInfo::exists(RunPath("ComponentsPCB")));  // left empty, so removed
  EXPECT_TRUE(ShownMessages().isEmpty());
  EXPECT_EQ(status1.history.value(0), "Создание печатной платы...");
}

TEST_F(SwPlateTest, ActivePartGetsOnlyTheChosenPlanesAndKeepsTheUsersConfigurations) {
  auto* part = static_cast<SwDocument*>(app->NewPart());
  const QString front = part->StandardPlane(SwPlane::Standard::Front)->name();
  part->AddPlane("Top основание", front, 0.0015, false);
  part->configurations << SwConfiguration{"Сборка", {}, {}, {}, 0}
                       << SwConfiguration{kUpper, {}, {}, {}, 128};
  PlateRun r;
  r.active = true;
  r.With({Elem::PadsTop});
  SwDocument* doc = Plate(r);
  ASSERT_EQ(doc, part);
  EXPECT_TRUE(Doubles().dialogs->fileCalls.isEmpty());  // no save prompt
  EXPECT_EQ(Planes(doc), (QStringList{"Top основание", "Top КПК"}));
  EXPECT_TRUE(Extrusions(doc).isEmpty());
  // Only the two board configurations are made anew; the user's own stay.
  EXPECT_EQ(Configurations(doc), (QStringList{"По умолчанию", "Сборка", kUpper, kDrawing}));
  EXPECT_TRUE(doc->path().isEmpty());
  EXPECT_TRUE(ShownMessages().isEmpty()) << ShownMessages().join(" | ").toStdString();
}

TEST_F(SwPlateTest, ACancelledSavePromptStopsWithNothingAndTheToggleBack) {
  app->SetUserPreferenceToggle(249, true);
  Doubles().dialogs->files.clear();
  ElementSwitches on{};
  SwDocument* doc = static_cast<SwDocument*>(
      link.CreatePlate(on, colors, {}, {}, false, false, false, false, 0, 0, &status1, &status2));
  EXPECT_EQ(doc, nullptr);
  EXPECT_TRUE(App().bStopProcess);
  ASSERT_TRUE(link.ElemDoc[0]);
  EXPECT_TRUE(Extrusions(Sw(link.ElemDoc[0])).isEmpty());
  EXPECT_TRUE(app->toggles.value(249));
}

TEST_F(SwPlateTest, CopperInOneFileNeedsCopperAndBringsTheCompositeBoard) {
  PlateRun noCopper;
  noCopper.copper = true;
  noCopper.With({Elem::Board, Elem::MasksTop});
  SwDocument* part = Plate(noCopper);
  ASSERT_TRUE(part);
  EXPECT_EQ(part->type(), SwDocType::Part);  // no copper: no copper part, no composite board
  EXPECT_EQ(link.ElemDoc[Elem::MasksTop], part);

  PlateRun copper;
  copper.copper = true;
  copper.With({Elem::Board, Elem::WiresTop});
  SwDocument* main = Plate(copper, QStringLiteral("Board.sldasm"));
  ASSERT_TRUE(main);
  EXPECT_EQ(main->type(), SwDocType::Assembly);
  ASSERT_EQ(main->components.size(), 2);
  EXPECT_EQ(main->components[0].instanceName, kSubstrate + "-1");
  EXPECT_EQ(main->components[1].instanceName, "BOARD_COPPER-1");
  EXPECT_TRUE(QFileInfo::exists(Components("BOARD_COPPER.sldprt")));
}

TEST_F(SwPlateTest, EachElementGrowsInTheDocumentItsPlacementAndTheOneFileSwitchesChoose) {
  struct Case {
    const char* what;
    int element;
    const char* place;
    bool copper, top, bot;
    const char* document;  // "board", "copper", "top", "bottom" or "own"
  };
  const Case cases[] = {
      {"placed in the board part", Elem::PoursTop, "0", false, false, false, "board"},
      {"a part of its own", Elem::PoursTop, "1", false, false, false, "own"},
      {"the top elements' part", Elem::PoursTop, "1", false, true, false, "top"},
      {"copper goes to the copper part whatever its place", Elem::PoursTop, "0", true, true, false,
       "copper"},
      {"the bottom elements' part", Elem::MasksBot, "1", false, false, true, "bottom"},
      {"mask stays out of the copper part", Elem::MasksTop, "1", true, false, false, "own"},
      {"a bottom part of its own", Elem::WiresBot, "1", false, false, false, "own"},
      {"silkscreen in the top part", Elem::SilkTop, "1", false, true, false, "top"},
      {"components never in the top part", Elem::CompsTop, "1", false, true, false, "own"},
  };
  for (const Case& c : cases) {
    CloseBoard();
    SCOPED_TRACE(c.what);
    Settings().ElemExtrudePlace[size_t(c.element)] = QString::fromLatin1(c.place);
    PlateRun r;
    r.copper = c.copper;
    r.top = c.top;
    r.bot = c.bot;
    r.With({Elem::Board, c.element});
    // Copper brings the composite board with its assembly.
    const bool assembly = c.copper && c.element <= Elem::PolysBot;
    SwDocument* main = Plate(r, assembly ? "Board.sldasm" : "Board.sldprt");
    ASSERT_TRUE(main) << ShownMessages().join(" | ").toStdString();
    ISwModelDoc* doc = link.ElemDoc[size_t(c.element)];
    ASSERT_TRUE(doc);
    const QString want = QString::fromLatin1(c.document);
    if (want == "board") {
      EXPECT_EQ(doc, link.ElemDoc[0]);
    }
    if (want != "board") {
      EXPECT_NE(doc, link.ElemDoc[0]);
    }
    if (want == "own") {
      // A part of its own starts with its side's base plane.
      const bool top = c.element % 2 == 1;
      EXPECT_EQ(Planes(Sw(doc)).value(0), top ? "Top основание" : "Bottom основание");
      EXPECT_GE(link.ElemPlaneCount[size_t(c.element)], Planes(Sw(doc)).size());
    }
    if (want == "copper") {
      EXPECT_EQ(Planes(Sw(doc)).mid(0, 6),
                (QStringList{"Bottom основание", "Bottom КПК", "Bottom КППО", "Top основание",
                             "Top КПК", "Top КППО"}));
    }
    if (want == "top") {
      EXPECT_EQ(Planes(Sw(doc)).mid(0, 3), (QStringList{"Top основание", "Top КПК", "Top КППО"}));
    }
    if (want == "bottom") {
      EXPECT_EQ(Planes(Sw(doc)).mid(0, 3),
                (QStringList{"Bottom основание", "Bottom КПК", "Bottom КППО"}));
    }
    EXPECT_TRUE(ShownMessages().isEmpty()) << ShownMessages().join(" | ").toStdString();
    Settings().ElemExtrudePlace[size_t(c.element)] = QStringLiteral("0");
    Doubles().messages->shown.clear();
  }
}

TEST_F(SwPlateTest, MaskSlabsOnEachSideContinueTheirDocumentsPlaneNumbering) {
  PlateRun r;
  r.top = r.bot = true;
  r.With({Elem::Board, Elem::MasksTop, Elem::MasksBot});
  Settings().ElemExtrudePlace[Elem::MasksTop] = "1";
  Settings().ElemExtrudePlace[Elem::MasksBot] = "1";
  ASSERT_TRUE(Plate(r));
  SwDocument* top = Sw(link.ElemDoc[Elem::MasksTop]);
  SwDocument* bot = Sw(link.ElemDoc[Elem::MasksBot]);
  ASSERT_TRUE(top && bot && top != bot);
  // Planes made after those of the part's start: renamed, so the counter went on.
  EXPECT_EQ(Planes(top), (QStringList{"Top основание", "Top КПК", "Top КППО", "Top маски"}));
  EXPECT_EQ(Planes(bot),
            (QStringList{"Bottom основание", "Bottom КПК", "Bottom КППО", "Bottom маски"}));
  EXPECT_NEAR(top->FindPlane("Top маски")->Z(), 0.00152, 1e-12);
  EXPECT_NEAR(bot->FindPlane("Bottom маски")->Z(), -0.00002, 1e-12);
  EXPECT_EQ(Extrusions(top), QStringList{"Top  маска - 1"});
  EXPECT_EQ(Extrusions(bot), QStringList{"Bottom  маска - 1"});
  EXPECT_EQ(top->Find("Top  маска - 1")->color, 1011);
  EXPECT_TRUE(ShownMessages().isEmpty()) << ShownMessages().join(" | ").toStdString();
}

TEST_F(SwPlateTest, TopElementsPartIsSavedBeforeAnythingGrowsInIt) {
  PlateRun r;
  r.top = true;
  r.With({Elem::Board, Elem::MasksTop});
  Settings().ElemExtrudePlace[Elem::MasksTop] = "1";
  // The run stops at the first poll that finds the part's file written.
  QString tElem;
  Doubles().events->onPump = [&] {
    if (!tElem.isEmpty() && QFileInfo::exists(tElem)) App().bStopProcess = true;
  };
  tElem = dir.filePath("run1/ComponentsPCB/BOARD_T_ELEM.sldprt");
  EXPECT_TRUE(Plate(r));
  Doubles().events->onPump = nullptr;
  const auto file = ReadTextDocument(tElem, "solidworks");
  ASSERT_TRUE(file);
  EXPECT_TRUE(file->OfKind("extrusion").isEmpty());
  EXPECT_EQ(file->OfKind("plane").size(), 3 + 3);  // the standard planes and the three made
  EXPECT_FALSE(link.ElemDoc[Elem::MasksTop]);      // stopped before the elements' documents

  // A whole run grows the mask in it.
  CloseBoard();
  App().bStopProcess = false;
  ASSERT_TRUE(Plate(r));
  EXPECT_EQ(Extrusions(Sw(link.ElemDoc[Elem::MasksTop])), QStringList{"Top  маска - 1"});
}

TEST_F(SwPlateTest, HolesThroughTheBoardAndThePlatingDocument) {
  struct Case {
    const char* what;
    std::initializer_list<int> elements;
    bool comb, copper;
    const char* plating;  // where the plating grows: "main", "own", "copper", "" none
    bool holesCut;
  };
  const Case cases[] = {
      {"substrate only: no hole element, no cut", {Elem::Board}, false, false, "", false},
      {"pin holes plated in the board part", {Elem::PinHoles}, false, false, "main", true},
      {"composite board: a plating part", {Elem::Board, Elem::ViaHoles}, true, false, "own", true},
      {"copper part takes the plating",
       {Elem::Board, Elem::PadsTop, Elem::PinHoles},
       false,
       true,
       "copper",
       true},
  };
  for (const Case& c : cases) {
    CloseBoard();
    SCOPED_TRACE(c.what);
    PlateRun r;
    r.comb = c.comb;
    r.copper = c.copper;
    r.With(c.elements);
    const bool assembly = c.comb || c.copper;
    SwDocument* main = Plate(r, assembly ? "Board.sldasm" : "Board.sldprt");
    ASSERT_TRUE(main);
    SwDocument* board = Sw(link.ElemDoc[0]);
    const QStringList boardBodies = Extrusions(board);
    const bool cut = std::any_of(boardBodies.cbegin(), boardBodies.cend(),
                                 [](const QString& n) { return n.contains("отв."); });
    EXPECT_EQ(cut, c.holesCut);
    const QString plating = QString::fromLatin1(c.plating);
    auto plated = [](const SwDocument* d) {
      const QStringList names = Extrusions(d);
      return std::any_of(names.cbegin(), names.cend(),
                         [](const QString& n) { return n.startsWith("Металлизация"); });
    };
    if (plating == "main") {
      EXPECT_TRUE(plated(board));
    }
    if (plating == "") {
      EXPECT_FALSE(plated(board));
    }
    if (plating == "own") {
      EXPECT_FALSE(plated(board));
      ASSERT_EQ(main->components.size(), 2);
      EXPECT_EQ(main->components[1].instanceName, "BOARD_HOLES_METALL-1");
      const auto file = ReadTextDocument(Components("BOARD_HOLES_METALL.sldprt"), "solidworks");
      ASSERT_TRUE(file);
      EXPECT_FALSE(file->OfKind("extrusion").isEmpty());
    }
    if (plating == "copper") {
      // With copper no plating part goes in: the copper part holds it.
      QStringList instances;
      for (const SwComponent& comp : main->components) instances << comp.instanceName;
      EXPECT_EQ(instances, (QStringList{kSubstrate + "-1", "BOARD_COPPER-1"}));
      const auto file = ReadTextDocument(Components("BOARD_COPPER.sldprt"), "solidworks");
      ASSERT_TRUE(file);
      bool platedCopper = false;
      for (const TextRecord* e : file->OfKind("extrusion"))
        platedCopper = platedCopper || e->Text("name").startsWith("Металлизация");
      EXPECT_TRUE(platedCopper);
    }
    EXPECT_TRUE(ShownMessages().isEmpty()) << ShownMessages().join(" | ").toStdString();
  }
}

TEST_F(SwPlateTest, CompositeBoardSavesInsertsAndMatesEachPartOnce) {
  Elements().ElemThickness[1][Elem::PinHoles] = "0";
  Elements().ElemThickness[1][Elem::ViaHoles] = "0";
  Settings().ElemExtrudePlace[Elem::PoursTop] = "1";
  Settings().ElemExtrudePlace[Elem::MasksBot] = "1";
  Settings().ElemExtrudePlace[Elem::SilkBot] = "1";
  PlateRun r;
  r.comb = true;
  r.bot = true;  // the bottom mask and silkscreen share B_Elem
  r.With({Elem::Board, Elem::PoursTop, Elem::MasksBot, Elem::SilkBot, Elem::PinHoles});
  // The assembly file as it is when the substrate goes in: saved already, still empty.
  int componentsBefore = -1;
  Doubles().events->onPump = [&] {
    if (componentsBefore >= 0 || status2.Text() != "Вставка основания печатной платы...") return;
    const auto file = ReadTextDocument(dir.filePath("run1/Board.sldasm"), "solidworks");
    componentsBefore = file ? int(file->OfKind("component").size()) : -2;
  };
  SwDocument* main = Plate(r, "Board.sldasm");
  Doubles().events->onPump = nullptr;
  ASSERT_TRUE(main);
  EXPECT_EQ(componentsBefore, 0);
  EXPECT_EQ(link.MainDoc, main);
  EXPECT_EQ(main->path(), QDir::cleanPath(RunPath("Board.sldasm")));
  QStringList instances;
  for (const SwComponent& c : main->components) {
    instances << c.instanceName;
    EXPECT_FALSE(c.fixed) << c.instanceName.toStdString();
    EXPECT_EQ(c.transform[9] + c.transform[10] + c.transform[11], 0);
  }
  EXPECT_EQ(instances, (QStringList{kSubstrate + "-1", "BOARD_B_ELEM-1", "BOARD_T_POUR-1"}));
  EXPECT_EQ(main->components[0].path, QDir::cleanPath(Components("BOARD_SUBSTRATE.sldprt")));
  for (const char* file : {"BOARD_SUBSTRATE.sldprt", "BOARD_B_ELEM.sldprt", "BOARD_T_POUR.sldprt"})
    EXPECT_TRUE(QFileInfo::exists(Components(file))) << file;
  EXPECT_FALSE(QFileInfo::exists(Components("BOARD_HOLES_METALL.sldprt")));  // no plating

  // The parts are closed in SolidWorks; the assembly and the board part's file stay.
  for (SwDocument* d : app->Documents()) EXPECT_NE(d->type(), SwDocType::Part);
  // One point mate per part, from the assembly's origin to the instance's.
  QStringList mates;
  for (const auto& f : main->features())
    if (auto* g = dynamic_cast<SwGroupFeature*>(f.get()); g && g->kind() == SwFeatureKind::Mate)
      mates << g->members.join(" + ");
  EXPECT_EQ(
      mates,
      (QStringList{"Point1@Исходная точка + Point1@Исходная точка@Основание печатной платы-1@Board",
                   "Point1@Исходная точка + Point1@Исходная точка@BOARD_B_ELEM-1@Board",
                   "Point1@Исходная точка + Point1@Исходная точка@BOARD_T_POUR-1@Board"}));
  // Only the substrate shows in the board configurations; the active one shows everything.
  for (const QString& name : {kUpper, kDrawing})
    EXPECT_EQ(main->FindConfiguration(name)->suppressedComponents,
              (QStringList{"BOARD_B_ELEM-1", "BOARD_T_POUR-1"}));
  EXPECT_EQ(main->activeConfiguration, "По умолчанию");
  EXPECT_GE(main->rebuilds, 4);
  // Status texts, the Latin letters included.
  EXPECT_TRUE(status2.history.contains("Создание составной платы..."));
  EXPECT_TRUE(
      status2.history.contains(QString::fromUtf8("С") + "oхранение основания печатной платы..."));
  EXPECT_TRUE(status2.history.contains("Cохранение BOARD_B_ELEM..."));
  EXPECT_TRUE(status2.history.contains("Вставка BOARD_T_POUR..."));
  EXPECT_TRUE(status2.history.contains("Вставка основания печатной платы..."));
  // The assembly was saved with its parts.
  const auto file = ReadTextDocument(main->path(), "solidworks");
  ASSERT_TRUE(file);
  EXPECT_EQ(file->OfKind("component").size(), 3);
  EXPECT_TRUE(ShownMessages().isEmpty()) << ShownMessages().join(" | ").toStdString();
}

TEST_F(SwPlateTest, CompositeBoardMessages) {
  ISwModelDoc* none = nullptr;
  std::array<ISwModelDoc*, kElementCount> docs{};
  link.CreateCPCB(Library().ComponentsPcbFolder, none, docs, none, none, none, none, nullptr);
  EXPECT_EQ(ShownMessages().value(0), "Составная плата не доступна для сборки");
  ISwModelDoc* assembly = app->NewAssembly();
  EXPECT_EQ(link.CreateCPCB(dir.path(), assembly, docs, none, none, none, none, nullptr), assembly);
  EXPECT_EQ(ShownMessages().value(1), "Основание ПП недоступно для создания составной платы");

  // A substrate that SolidWorks does not insert ends the assembling.
  Sw(assembly)->SaveAs3(Path("A.sldasm"), 0, 0);
  docs[0] = app->NewPart();
  app->failures.FailAlways("AddComponent4", PlannedFailure::Nothing);
  link.CreateCPCB(dir.path(), assembly, docs, none, none, none, none, nullptr);
  EXPECT_EQ(ShownMessages().mid(2), (QStringList{"Не могу вставить \"Основание печатной платы\"",
                                                 "Основание ПП не вставлено в составную плату"}));
  // Another part not inserted is told and skipped.
  ISwModelDoc* other = app->NewPart();
  ISwComponent* c = link.AddExtrOccu(assembly, other, Path("Other.sldprt"), "Other", nullptr);
  EXPECT_EQ(c, nullptr);
  EXPECT_EQ(ShownMessages().last(), "Не могу вставить \"Other\"");
  EXPECT_TRUE(QFileInfo::exists(Path("Other.sldprt")));  // saved before the try
}

TEST_F(SwPlateTest, FailureTextsAndTheToggleRestoredOnEveryWayOut) {
  struct Case {
    const char* what;
    std::function<void(PlateRun&)> setup;
    QStringList messages;
    bool result;
  };
  const Case cases[] = {
      {"no new part",
       [&](PlateRun&) { app->failures.FailAlways("NewPart", PlannedFailure::Nothing); },
       {"Не могу создать файл детали."},
       false},
      {"no standard planes",
       [&](PlateRun& r) {
         auto* t = static_cast<SwDocument*>(app->NewPart());
         t->StandardPlane(SwPlane::Standard::Front)->SetName("Фронт");
         WriteTextDocument(Path("odd.prtdot"), t->ToText());
         app->Close(t);
         r.partTemplate = Path("odd.prtdot");
       },
       {"Не могу определить имена базовых плоскостей/"},
       false},
      {"no assembly",
       [&](PlateRun& r) {
         r.comb = true;
         app->failures.FailAlways("NewAssembly", PlannedFailure::Nothing);
       },
       {"Не могу создать файл сборки.", "Не могу определить имена базовых плоскостей/"},
       false},
      {"no outline: no substrate, no mask slab, the run goes on",
       [&](PlateRun& r) {
         Board().BoardLAC.clear();
         r.With({Elem::MasksTop});
       },
       {"Не могу выдавить основание печатной платы.", "Не могу выдавить Top маску."},
       true},
      {"an error",
       [&](PlateRun&) {
         app->failures.FailAlways("EditRebuild3", PlannedFailure::AutomationError);
       },
       {"CreatePlate:Automation error"},
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    app->toggles[249] = true;
    PlateRun r;
    c.setup(r);
    SwDocument* doc = Plate(r);
    EXPECT_EQ(doc != nullptr, c.result);
    QStringList expected;
    for (const QString& m : c.messages) expected << MessageText(m);
    EXPECT_EQ(ShownMessages(), expected) << ShownMessages().join(" | ").toStdString();
    EXPECT_TRUE(app->toggles.value(249));
    Doubles().messages->shown.clear();
    TearDown();  // a fresh SolidWorks and board
    SetUp();
  }
}

// A stop request at any poll ends the run there: the toggle comes back, nothing more is made
// and the result is the main document once it was set.
TEST_F(SwPlateTest, AStopAtEachPollEndsTheRun) {
  Settings().ElemExtrudePlace[Elem::PoursTop] = "1";
  PlateRun r;
  r.comb = true;
  r.top = true;
  r.With({Elem::Board, Elem::MasksTop, Elem::PoursTop, Elem::PinHoles});
  int polls = 0;
  Doubles().events->onPump = [&] { ++polls; };
  ASSERT_TRUE(Plate(r, "Full.sldasm"));
  const int fullPolls = polls;
  const int fullDocuments = int(app->Documents().size());
  ASSERT_GT(fullPolls, 10);
  for (int stopAt = 1; stopAt <= fullPolls; stopAt += 3) {
    SCOPED_TRACE(stopAt);
    StandInLifetime::End();
    cls = std::make_shared<SwStandInClass>(dir.path());
    InstallSolidWorksClass(cls);
    app = cls->Start();
    ASSERT_TRUE(link.IsSWOpen());
    app->toggles[249] = true;
    App().bStopProcess = false;
    polls = 0;
    Doubles().events->onPump = [&] {
      if (++polls == stopAt) App().bStopProcess = true;
    };
    SwDocument* doc = Plate(r, QStringLiteral("Stop%1.sldasm").arg(stopAt));
    Doubles().events->onPump = nullptr;
    EXPECT_TRUE(app->toggles.value(249));
    EXPECT_TRUE(doc == nullptr || doc == link.MainDoc);
    EXPECT_LE(int(app->Documents().size()), fullDocuments + 3);
    EXPECT_LE(polls, fullPolls);
  }
}

TEST_F(SwPlateTest, ClearanceCutsOnlyForAPositiveClearanceAndTheChosenKinds) {
  struct Case {
    double clearance;
    std::initializer_list<int> kinds;
    QStringList texts;
  };
  const Case cases[] = {
      {0, {Elem::PadsTop, Elem::WiresTop}, {}},
      {0.2,
       {Elem::PadsTop, Elem::WiresTop},
       {"Top вырезы для КПК...", "Top вырезы для проводников..."}},
      {0.2,
       {Elem::ViasTop, Elem::PolysTop},
       {"Top вырезы для КППО...", "Top вырезы в полигонах..."}},
  };
  for (const Case& c : cases) {
    CloseBoard();
    SCOPED_TRACE(c.clearance);
    PlateRun r;
    r.topClearance = c.clearance;
    r.With({Elem::Board, Elem::PoursTop});
    r.With(c.kinds);
    status2.history.clear();
    ASSERT_TRUE(Plate(r));
    QStringList cuts;
    for (const QString& t : status2.history)
      if (t.contains("вырезы")) cuts << t;
    cuts.removeDuplicates();  // a cut may show its text again while it draws
    EXPECT_EQ(cuts, c.texts) << cuts.join(" | ").toStdString();
  }
}

TEST_F(SwPlateTest, PlaneCountersFollowTheElementsDocument) {
  auto* a = app->NewPart();
  auto* b = app->NewPart();
  auto* own = app->NewPart();
  link.ElemDoc[0] = app->NewPart();
  struct Case {
    ISwModelDoc* doc;
    int picked;
  };
  const Case cases[] = {{a, 1}, {b, 2}, {link.ElemDoc[0], 3}, {own, 4}};
  for (const Case& c : cases) {
    link.ElemDoc[7] = c.doc;
    EXPECT_EQ(link.PickByElemDoc(a, b, 1, 2, 3, 4, 7), c.picked);
    int va = 0, vb = 0, vBoard = 0, vOwn = 0, value = 9;
    link.StoreByElemDoc(value, a, b, va, vb, vBoard, vOwn, 7);
    EXPECT_EQ(value, 0);
    EXPECT_EQ((QVector<int>{va, vb, vBoard, vOwn})[c.picked - 1], 9);
    EXPECT_EQ(va + vb + vBoard + vOwn, 9);
  }
}

TEST_F(SwPlateTest, BoardConfigurationsReduceTheOthersAndShowOnlyTheSubstrate) {
  // A part with three configurations of arbitrary names, the first active.
  auto* part = static_cast<SwDocument*>(
      app->NewDocument(TemplateWithConfigurations({"Первая", "Вторая", "Третья"}), 0, 0, 0));
  ASSERT_TRUE(part);
  ISwModelDoc* p = part;
  link.CreatePlateConfigurations(p, kUpper, kDrawing);
  EXPECT_EQ(Configurations(part), (QStringList{"Первая", kUpper, kDrawing}));
  EXPECT_EQ(part->activeConfiguration, kDrawing);  // a part is not switched back
  EXPECT_EQ(part->FindConfiguration(kUpper)->options, 128);
  EXPECT_TRUE(part->FindConfiguration(kUpper)->suppressedComponents.isEmpty());

  // A composite board assembly: only the substrate stays unsuppressed, twice in a row.
  Settings().ElemExtrudePlace[Elem::MasksBot] = "1";
  PlateRun comp;
  comp.comb = comp.top = true;
  comp.With({Elem::Board, Elem::PoursTop, Elem::MasksTop, Elem::MasksBot});
  SwDocument* main = Plate(comp, "Board.sldasm");
  ASSERT_TRUE(main);
  ISwModelDoc* m = main;
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    link.CreatePlateConfigurations(m, kUpper, kDrawing);
    EXPECT_EQ(Configurations(main), (QStringList{"По умолчанию", kUpper, kDrawing}));
    for (const QString& name : {kUpper, kDrawing})
      EXPECT_EQ(main->FindConfiguration(name)->suppressedComponents,
                (QStringList{"BOARD_T_ELEM-1", "BOARD_B_MASK-1"}));
    EXPECT_EQ(main->activeConfiguration, "По умолчанию");
  }
}

TEST_F(SwPlateTest, AssemblyConfigurationsAreClearedOrMarkedAndDerivedAgain) {
  auto* a = static_cast<SwDocument*>(app->NewAssembly());
  ISwModelDoc* doc = a;
  const QString def = a->activeConfiguration;
  // "Для сборочного чертежа" is a top-level one; "Для верхней сборки" derived from the active.
  a->AddConfiguration3("Для сборочного чертежа", {}, {}, 128);
  a->ShowConfiguration2(def);
  a->ConfigurationManager()->AddConfiguration(kUpper, {}, {}, 192, def, {}, false);
  a->ShowConfiguration2(def);
  link.AddAsmConfigurations(doc);
  EXPECT_EQ(Configurations(a), (QStringList{def, "Для сборочного чертежа Удалить!"}));
  link.SetAsmConfigurationsParams(doc);
  EXPECT_EQ(Configurations(a), (QStringList{def, "Для сборочного чертежа Удалить!", kUpper,
                                            "Для сборочного чертежа"}));
  EXPECT_EQ(a->FindConfiguration(kUpper)->parent, def);
  EXPECT_EQ(a->FindConfiguration("Для сборочного чертежа")->parent, def);
  EXPECT_EQ(a->FindConfiguration(kUpper)->options, 192);
  // Derived from a configuration that is not active: its parent is shown first.
  a->ShowConfiguration2(kUpper);
  link.AddAsmConfigurations(doc);
  EXPECT_FALSE(a->FindConfiguration(kUpper));
  EXPECT_FALSE(a->FindConfiguration("Для сборочного чертежа"));
}

TEST_F(SwPlateTest, TwoPlanesOfTwoInstancesAreMated) {
  auto* lower = static_cast<SwDocument*>(app->NewPart());
  lower->AddPlane("Top основание", lower->StandardPlane(SwPlane::Standard::Front)->name(), 0.0015,
                  false);
  auto* upper = static_cast<SwDocument*>(app->NewPart());
  upper->AddPlane("Bottom основание", upper->StandardPlane(SwPlane::Standard::Front)->name(), 0,
                  false);
  auto* pair = static_cast<SwDocument*>(app->NewAssembly());
  ASSERT_EQ(pair->SaveAs3(Path("Pair.sldasm"), 0, 0), 0);
  ISwModelDoc* a = pair;
  ISwModelDoc* l = lower;
  ISwModelDoc* u = upper;
  ASSERT_TRUE(link.AddExtrOccu(a, l, Path("Lower.sldprt"), "Низ", nullptr));
  ASSERT_TRUE(link.AddExtrOccu(a, u, Path("Upper.sldprt"), "Верх", nullptr));
  auto* mate = dynamic_cast<SwGroupFeature*>(
      link.ConstraintTwoPlanes(a, "Top основание", "Bottom основание", "Низ", "Верх"));
  ASSERT_TRUE(mate);
  EXPECT_EQ(mate->mateType, 0);
  EXPECT_EQ(mate->members,
            (QStringList{"Top основание@Низ-1@Pair", "Bottom основание@Верх-1@Pair"}));
  EXPECT_NEAR(pair->components[1].transform[11], 0.0015, 1e-12);
  // A plane that is not there makes no mate.
  EXPECT_EQ(link.ConstraintTwoPlanes(a, "Нет", "Bottom основание", "Низ", "Верх"), nullptr);
  EXPECT_TRUE(ShownMessages().isEmpty());
}

// Each step that finds its layer plane by name counts it again, so a document's counter runs
// ahead of SolidWorks' own plane numbers; a plane made then is still named.
TEST_F(SwPlateTest, ACounterAheadOfThePlaneNumbersStillNamesTheNewPlane) {
  auto* part = static_cast<SwDocument*>(app->NewPart());
  ISwModelDoc* doc = part;
  const QString front = part->StandardPlane(SwPlane::Standard::Front)->name();
  int count = 0;
  ASSERT_TRUE(link.GetRefPlane(doc, count, front, "Top основание", 0.0015));
  ASSERT_TRUE(link.GetRefPlane(doc, count, "Top основание", "Top маски", 0.00002));
  for (int i = 0; i < 5; ++i) link.GetRefPlane(doc, count, "Top основание", "Top маски", 0.00002);
  EXPECT_EQ(count, 7);
  EXPECT_TRUE(link.GetRefPlane(doc, count, "Top основание", "Top маркировки", 0.00003));
  EXPECT_TRUE(part->FindPlane("Top маркировки"));
  EXPECT_EQ(count, 3);  // back at the number SolidWorks gave the plane
  EXPECT_TRUE(link.GetRefPlane(doc, count, "Top основание", "Top заливки", 0.00004));
  EXPECT_EQ(count, 4);
  EXPECT_TRUE(ShownMessages().isEmpty()) << ShownMessages().join(" | ").toStdString();
}

// The mask windows are cut in the substrate's colour; the clearance cuts in a pour are grown only
// for a positive clearance.
TEST_F(SwPlateTest, MaskWindowsInTheSubstratesColourAndClearanceCutsInThePour) {
  auto rect = [](double x0, double y0, double x1, double y1) {
    return EntityArray{NewLineEntity(1, x0, y0, x1, y0), NewLineEntity(1, x1, y0, x1, y1),
                       NewLineEntity(1, x1, y1, x0, y1), NewLineEntity(1, x0, y1, x0, y0)};
  };
  BoardModel& b = Board();
  AddPolygon(b.MasksTop, rect(5, 5, 10, 10), 1, 0, QString(), false);
  AddPolygon(b.PoursTop, rect(2, 2, 38, 28), 1, 0, QString(), false);
  EntityPtr track = NewLineEntity(1, 15, 15, 25, 15);
  track->SetLineWidth(0.3);
  b.WiresTop = {track};
  auto prefixed = [](const SwDocument* d, const QString& prefix) {
    QVector<const SwFeature*> out;
    for (const auto& f : d->features())
      if (f->kind() == SwFeatureKind::Extrusion && f->name().startsWith(prefix)) out << f.get();
    return out;
  };
  for (const double clearance : {0.0, 0.25}) {
    CloseBoard();
    SCOPED_TRACE(clearance);
    PlateRun r;
    r.topClearance = clearance;
    r.With({Elem::Board, Elem::MasksTop, Elem::PoursTop, Elem::WiresTop});
    SwDocument* part = Plate(r);
    ASSERT_TRUE(part);
    const auto windows = prefixed(part, "Top  окно");
    ASSERT_EQ(windows.size(), 1);
    EXPECT_EQ(windows[0]->color, 1000);  // the substrate's
    EXPECT_FALSE(dynamic_cast<const SwExtrusion*>(windows[0])->boss);
    EXPECT_EQ(prefixed(part, "Top  заливка").size(), 1);
    EXPECT_EQ(prefixed(part, "Top вырезы для проводников").size(), clearance > 0 ? 1 : 0);
    EXPECT_TRUE(prefixed(part, "Top вырезы для КПК").isEmpty());  // pads not chosen
    EXPECT_TRUE(ShownMessages().isEmpty()) << ShownMessages().join(" | ").toStdString();
  }
}

namespace {

EntityArray Rect(double x0, double y0, double x1, double y1) {
  return {NewLineEntity(1, x0, y0, x1, y0), NewLineEntity(1, x1, y0, x1, y1),
          NewLineEntity(1, x1, y1, x0, y1), NewLineEntity(1, x0, y1, x0, y0)};
}

// A little of every element on both sides of the 40 x 30 mm board: a track, a pour, a polygon,
// a mask window, a component pad, a via pad and a silkscreen stroke.
void FillBothSides() {
  BoardModel& b = Board();
  for (const double side : {1.0, -1.0}) {
    const bool top = side > 0;
    EntityPtr track = NewLineEntity(side, 2, 5, 20, 5);
    track->SetLineWidth(0.3);
    (top ? b.WiresTop : b.WiresBot) = {track};
    AddPolygon(top ? b.PoursTop : b.PoursBot, Rect(22, 2, 38, 12), side, 0, QString(), false);
    AddPolygon(top ? b.PolysTop : b.PolysBot, Rect(2, 12, 8, 16), side, 0, QString(), false);
    AddPolygon(top ? b.MasksTop : b.MasksBot, Rect(4, 18, 8, 22), side, 0, QString(), false);
    AddPad(b, LoadContext(), true, top ? b.CPadsTop : b.CPadsBot, side, false, false, false, 2, 2,
           10, 10, 0, true, false, 0.8, "R1", "1", "N1", "c1", false);
    AddPad(b, LoadContext(), true, top ? b.VPadsTop : b.VPadsBot, side, true, false, false, 1, 1,
           20, 20, 0, false, true, 0.3, "", "", "N1", "", false);
    EntityPtr silk = NewLineEntity(side, 2, 27, 12, 27);
    silk->SetLineWidth(0.2);
    (top ? b.SilkTop : b.SilkBot) = {silk};
  }
}

}  // namespace

// Every call of a composite board with all its elements, a pour in a part of its own and the
// pour clearances, given as nothing in turn, once and for good: no crash, the toggle back and the
// window drawing free after each, and what was not made told.
TEST_F(SwPlateTest, NoCallGivingNothingEndsTheProgram) {
  FillBothSides();
  Settings().ElemExtrudePlace[Elem::PoursTop] = "1";
  PlateRun r;
  r.comb = true;
  r.topClearance = r.botClearance = 0.2;
  r.on.fill(true);
  QTemporaryDir files(SweepFilesBase() + QStringLiteral("/velmora-plate-XXXXXX"));
  runsBase = files.path();
  NothingSweep sweep;
  sweep.failing = true;
  sweep.prepare = [&] {
    for (SwDocument* d : app->Documents()) app->Close(d);
    app->toggles[249] = true;
  };
  sweep.act = [&] { Plate(r, "Board.sldasm"); };
  sweep.after = [&](const QString&) {
    EXPECT_TRUE(app->toggles.value(249));
    EXPECT_EQ(Doubles().events->locked, nullptr);
  };
  sweep.work = [&] { return MadeInSolidWorks(app, runDir); };
  const QStringList calls = SweepCallsGivingNothing(*app, sweep);
  std::cout << sweep.runs << " runs over " << calls.size() << " calls\n";
  for (const char* call : {"NewPart", "NewAssembly", "AddComponent4", "FeatureCut", "AddMate2"})
    EXPECT_TRUE(calls.contains(call)) << call;
}

// A copper polygon with a hole, lying in a pour, with a 0.3 mm clearance: the cut around it grows
// the polygon as a whole, its outline outwards ([9.7 … 20.3]) and its hole inwards
// ([13.3 … 16.7]), where only the last contour, the hole, was grown ([12.7 … 17.3]) and the pour
// stayed under the polygon.
TEST_F(SwPlateTest, AClearanceAroundAPolygonWithAHoleGrowsEveryContour) {
  BoardModel& b = Board();
  AddPolygon(b.PoursTop, Rect(2, 2, 38, 28), 1, 0, QString(), false);
  EntityArray polygon = Rect(10, 10, 20, 20);
  for (const EntityPtr& e : Rect(13, 13, 17, 17)) {
    e->LoopNumber = 1;
    polygon.push_back(e);
  }
  AddPolygon(b.PolysTop, polygon, 1, 0, QString(), false);
  PlateRun r;
  r.topClearance = 0.3;
  r.With({Elem::Board, Elem::PoursTop, Elem::PolysTop});
  SwDocument* part = Plate(r);
  ASSERT_TRUE(part);
  // The spans in X of the cuts' contours, mm to 0.01.
  QStringList spans;
  for (const TopViewArea& a : part->TopView().areas)
    if (a.cut)
      for (const QVector<QPointF>& outline : a.outlines) {
        double lo = 1e9, hi = -1e9;
        for (const QPointF& p : outline) lo = std::min(lo, p.x()), hi = std::max(hi, p.x());
        spans << QString::number(lo, 'f', 2) + "…" + QString::number(hi, 'f', 2);
      }
  EXPECT_TRUE(spans.contains("9.70…20.30")) << spans.join(" | ").toStdString();
  EXPECT_TRUE(spans.contains("13.30…16.70")) << spans.join(" | ").toStdString();
  EXPECT_FALSE(spans.contains("12.70…17.30")) << spans.join(" | ").toStdString();
  EXPECT_TRUE(ShownMessages().isEmpty()) << ShownMessages().join(" | ").toStdString();
}
