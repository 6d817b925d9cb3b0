#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cmath>
#include <numbers>
#include <utility>

#include "common/test_support.h"
#include "ecad/idf/idf_board_reader.h"
#include "ecad/idf/idf_layer_outline_reader.h"
#include "ecad/idf/idf_load.h"
#include "ecad/idf/idf_records.h"
#include "ecad/idf/idf_test_print.h"
#include "ecad/idf/idf_test_state.h"
#include "model/board_model.h"
#include "model/component_pcb.h"
#include "model/polygon.h"
#include "shell/app_state.h"
#include "shell/elements.h"
#include "shell/load_context.h"
#include "shell/load_state.h"
#include "shell/messages.h"
#include "shell/settings.h"
#include "shell/sinks.h"
#include "shell/vb.h"

namespace {

constexpr double kPi = std::numbers::pi;

class IdfReaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetIdfTestState();
    Load().ElemLoaded.fill(true);
    Load().SourceIDF = true;
  }

  // Points the load at a board file and, when given, its library file.
  void UseFiles(const QString& board, const QString& library = QString()) {
    Load().IdfFiles = {QFileInfo(board).fileName(), board,
                       library.isEmpty() ? QString() : QFileInfo(library).fileName(), library};
  }
  void UseFixture(const QString& board, const QString& library = QString()) {
    const QString dir = TestDataDir() + "/idf/";
    UseFiles(dir + board, library.isEmpty() ? QString() : dir + library);
  }
  // Writes a file into the test's temporary folder and returns its path.
  QString Write(const QString& name, const QString& text) {
    const QString path = tmp_.filePath(name);
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text.toUtf8());
    return path;
  }
  QStringList Shown() const {
    QStringList out;
    for (const RecordedMessage& m : Doubles().messages->shown) out << m.text;
    return out;
  }
  static ComponentPtr Find(const ComponentArray& a, const QString& refDes) {
    for (const ComponentPtr& c : a)
      if (c && c->RefDes == refDes) return c;
    return nullptr;
  }
  // Designators of an array, sorted (the final sorting puts them in designator order).
  static QStringList RefDes(const ComponentArray& a) {
    QStringList out;
    for (const ComponentPtr& c : a) out << (c ? c->RefDes : QString("<empty>"));
    out.sort();
    return out;
  }
  static QStringList Column(const HoleTable& t, int field) {
    QStringList out;
    for (const HoleRow& r : t)
      if (!r[HoleField::Diameter].isEmpty()) out << r[field];
    return out;
  }

  QTemporaryDir tmp_;
};

const char* kHeaderMm = ".HEADER\nBOARD_FILE 3.0 \"T\" 2024/01/01.00:00:00 1\nB MM\n.END_HEADER\n";
const char* kSquare =
    ".BOARD_OUTLINE ECAD\n1.6\n0 0 0 0\n0 10 0 0\n0 10 10 0\n0 0 10 0\n0 0 0 0\n"
    ".END_BOARD_OUTLINE\n";

TEST_F(IdfReaderTest, LoadsTheHandBoardWithEverythingMovedToTheOrigin) {
  UseFixture("hand.emn", "hand.emp");
  RecordingStatus panel;
  ReadIdfData(&panel);
  const BoardModel& b = Board();

  // Outline: 5 segments of the outer loop, the circle cut-out, 4 of the second cut-out.
  EXPECT_DOUBLE_EQ(b.BoardMinX, -10);
  EXPECT_DOUBLE_EQ(b.BoardMinY, 5);
  EXPECT_EQ(b.BoardLAC.size(), 10u);
  int circles = 0, arcs = 0;
  for (const EntityPtr& e : b.BoardLAC) {
    ASSERT_TRUE(e);
    if (e->IsCircle()) {
      ++circles;
      EXPECT_NEAR(e->Xc, 20, 1e-9);
      EXPECT_NEAR(e->Yc, 30, 1e-9);
      EXPECT_NEAR(e->Rc, 2, 1e-9);
    } else if (e->IsArc()) {
      ++arcs;
    }
    EXPECT_GE(std::min(e->Xs, e->Xe), -1e-9);
    EXPECT_GE(std::min(e->Ys, e->Ye), -1e-9);
  }
  EXPECT_EQ(circles, 1);
  EXPECT_EQ(arcs, 2);

  EXPECT_EQ(Elements().ElemThickness[1][0], "1.6");
  EXPECT_FALSE(Elements().ElemThickness[0][0].isEmpty());  // the other units recomputed

  // Holes: pin holes sorted by owner, a numeric owner marked; every free hole a mounting hole.
  EXPECT_EQ(Column(b.PinHoles, HoleField::Owner), (QStringList{"@12", "R1", "U1", "U1"}));
  EXPECT_EQ(Column(b.PinHoles, HoleField::Kind), (QStringList{"PIN", "PIN", "PIN", "PIN"}));
  EXPECT_EQ(Column(b.PinHoles, HoleField::X), (QStringList{"30", "15", "10", "12.54"}));
  EXPECT_EQ(Column(b.PinHoles, HoleField::Y), (QStringList{"5", "5", "5", "5"}));
  EXPECT_EQ(Column(b.ViaHoles, HoleField::Owner), QStringList{"Vias"});
  EXPECT_EQ(Column(b.ViaHoles, HoleField::Diameter), QStringList{"0.3"});
  EXPECT_EQ(Column(b.MountHoles, HoleField::Kind), (QStringList{"MTG", "MTG", "MTG", "MTG"}));
  EXPECT_EQ(Column(b.MountHoles, HoleField::Diameter), (QStringList{"3.2", "1.5", "2", "2.5"}));
  EXPECT_EQ(Column(b.MountHoles, HoleField::Owner).value(0), "Монтажн. отверстия");
  EXPECT_EQ(Column(b.MountHoles, HoleField::X), (QStringList{"5", "95", "50", "55"}));

  // Colour notes change this load only; the settings store is not written.
  EXPECT_EQ(Settings().ElemExtrudeColor[19], 255);
  EXPECT_EQ(Settings().ElemExtrudeColor[18], 65280);
  EXPECT_TRUE(Doubles().settings->writes.isEmpty());

  // Placements: skipped ones gone, components without library data removed and listed; the
  // placement without designator is numbered.
  EXPECT_EQ(RefDes(b.CompsTop), (QStringList{"12", "C1", "C2", "NOREFDES1", "R1", "R2", "R4"}));
  EXPECT_EQ(RefDes(b.CompsBot), (QStringList{"R3", "U1"}));
  EXPECT_EQ(Shown(),
            QStringList{MessageText("Не найдены библиотечные данные компонентов:\r\nX1, X2")});

  const ComponentPtr r1 = Find(b.CompsTop, "R1");
  EXPECT_DOUBLE_EQ(r1->Pad1X, 20);
  EXPECT_DOUBLE_EQ(r1->Pad1Y, 15);
  EXPECT_DOUBLE_EQ(r1->RotationAng, kPi / 2);
  EXPECT_DOUBLE_EQ(r1->SignSide, 1);
  EXPECT_DOUBLE_EQ(r1->Height(), 0.6);  // the first record of a package wins
  EXPECT_DOUBLE_EQ(r1->HeightTotal, 0.6);
  EXPECT_TRUE(r1->Checked);
  EXPECT_TRUE(r1->FromIDF());
  EXPECT_TRUE(r1->IsComp());
  EXPECT_EQ(r1->GraphicName, "R0805");
  EXPECT_EQ(r1->PartNumber, "10K");
  EXPECT_EQ(r1->ContourLib().size(), 4u);
  const ComponentPtr r2 = Find(b.CompsTop, "R2");
  EXPECT_DOUBLE_EQ(r2->Offset, 0.5);
  EXPECT_DOUBLE_EQ(r2->RotationAng, -kPi / 2);
  EXPECT_EQ(Find(b.CompsTop, "R4")->PartNumber, "10k");  // matched without regard to case
  EXPECT_DOUBLE_EQ(Find(b.CompsTop, "R4")->Height(), 0.6);
  const ComponentPtr u1 = Find(b.CompsBot, "U1");
  EXPECT_EQ(u1->GraphicName, "SO 8");
  EXPECT_EQ(u1->PartNumber, "LM 358");
  EXPECT_DOUBLE_EQ(u1->HeightTotal, 2.54);  // 100 thou
  EXPECT_DOUBLE_EQ(u1->SignSide, -1);
  EXPECT_DOUBLE_EQ(u1->Pad1X, 60);
  const ComponentPtr c1 = Find(b.CompsTop, "C1");  // two half arcs become one circle
  EXPECT_TRUE(c1->IsCircle);
  EXPECT_DOUBLE_EQ(c1->Radius, 2.5);
  EXPECT_EQ(c1->ContourLib().size(), 1u);
  const ComponentPtr c2 = Find(b.CompsTop, "C2");  // a 360-degree library record is a circle
  EXPECT_TRUE(c2->IsCircle);
  EXPECT_DOUBLE_EQ(c2->Radius, 3);
  EXPECT_DOUBLE_EQ(c2->Height(), 7.5);
  EXPECT_DOUBLE_EQ(Find(b.CompsTop, "R4")->Radius, 0);

  // The .MECHANICAL section is a record too; its package was listed before, so it serves no
  // placement.
  EXPECT_EQ(b.IdfLibComps.size(), 6u);
  // Only the records that placements take are made by the load, and their placements share
  // their outlines; the others stay as their lines until asked for. Then each is made as it was
  // read, with the identifiers it took then, the object counter left where it is, and stays
  // one object.
  for (std::size_t k : {0u, 2u, 3u, 4u}) EXPECT_TRUE(b.IdfLibComps.Text(k).isEmpty()) << k;
  EXPECT_EQ(r1->ContourLib(), b.IdfLibComps[0]->ContourLib());
  for (std::size_t k : {1u, 5u}) EXPECT_FALSE(b.IdfLibComps.Text(k).isEmpty()) << k;
  const int counter = ObjectIds().ObjectIdCounter;
  const ComponentPtr late = b.IdfLibComps[5];
  EXPECT_EQ(ObjectIds().ObjectIdCounter, counter);
  EXPECT_EQ(b.IdfLibComps[5], late);
  EXPECT_TRUE(b.IdfLibComps.Text(5).isEmpty());
  EXPECT_DOUBLE_EQ(late->Height(), 9.9);
  ASSERT_EQ(late->ContourLib().size(), 1u);
  ASSERT_EQ(late->ContourPcb().size(), 1u);
  EXPECT_GT(late->ItemId.Number(), b.IdfLibComps[4]->ItemId.Number());
  EXPECT_LT(late->ContourPcb()[0]->ItemId.Number(), r1->ContourPcb()[0]->ItemId.Number());
  ASSERT_FALSE(panel.history.isEmpty());
  EXPECT_TRUE(panel.history.contains("Считывание параметров основания платы..."));
  EXPECT_TRUE(panel.history.contains("Считывание библиотечных данных..."));
  EXPECT_TRUE(panel.history.contains("Проверка библиотечных данных..."));
  EXPECT_EQ(panel.Text(), "");  // the final sorting ran and cleared the panel
}

// The main window's statistics follow an IDF load as they follow the other readers: the
// components kept, the area of their outlines' boxes, and all of them without a mass.
TEST_F(IdfReaderTest, FillsTheComponentStatisticsOfTheComponentsKept) {
  UseFixture("hand.emn", "hand.emp");
  RecordingStatistics stats;
  ProgramLoad().statistics = &stats;
  ReadIdfData(nullptr);
  ProgramLoad().statistics = nullptr;
  const BoardModel& b = Board();
  const size_t kept = b.CompsTop.size() + b.CompsBot.size();
  ASSERT_GT(kept, 0u);
  double boxes = 0;
  for (const ComponentArray* side : {&b.CompsTop, &b.CompsBot})
    for (const ComponentPtr& c : *side) boxes += c->BoundRectArea();
  ASSERT_GT(boxes, 1);
  EXPECT_EQ(stats.Stat("compscount"), QString::number(kept));
  EXPECT_EQ(stats.Stat("compsarea"), Format(boxes, "0"));
  EXPECT_EQ(stats.Stat("compsmass0"), QString::number(kept));
}

TEST_F(IdfReaderTest, MechanicalPartsLoadAndUnnamedPlacementsAreNumbered) {
  // Heat sinks and a logo placed as "NOREFDES" with .MECHANICAL library entries load with that
  // outline and height; each unnamed placement is numbered in file order (the unplaced third
  // one counts too), whatever the sides chosen.
  UseFixture("mechanical.emn", "mechanical.emp");
  ReadIdfData(nullptr);
  EXPECT_TRUE(Shown().isEmpty()) << Shown().join("\n").toStdString();
  const BoardModel& b = Board();
  EXPECT_EQ(RefDes(b.CompsTop), (QStringList{"NOREFDES1", "NOREFDES2", "R1"}));
  EXPECT_EQ(RefDes(b.CompsBot), (QStringList{"NOREFDES4"}));
  for (const char* name : {"NOREFDES1", "NOREFDES2"}) {
    const ComponentPtr hs = Find(b.CompsTop, name);
    ASSERT_TRUE(hs);
    EXPECT_EQ(hs->GraphicName, "HEATSINK");
    EXPECT_EQ(hs->PartNumber, "HS-1");
    EXPECT_DOUBLE_EQ(hs->Height(), 12.5);
    EXPECT_EQ(hs->ContourLib().size(), 4u);
  }
  EXPECT_DOUBLE_EQ(Find(b.CompsTop, "NOREFDES2")->Pad1X, 40);
  const ComponentPtr logo = Find(b.CompsBot, "NOREFDES4");
  EXPECT_DOUBLE_EQ(logo->HeightTotal, 0.1016);  // 4 thou
  EXPECT_EQ(logo->ContourLib().size(), 4u);

  SetUp();
  Load().ElemLoaded[15] = false;
  UseFixture("mechanical.emn", "mechanical.emp");
  ReadIdfData(nullptr);
  EXPECT_TRUE(Board().CompsTop.empty());
  EXPECT_EQ(RefDes(Board().CompsBot), (QStringList{"NOREFDES4"}));
}

TEST_F(IdfReaderTest, WritesTheThicknessWithTheLocaleDecimalSign) {
  App().DecimalSign = ",";
  UseFiles(Write("t.emn", QString(kHeaderMm).replace("MM", "THOU") +
                              ".BOARD_OUTLINE ECAD\n62\n0 0 0 0\n0 1000 0 0\n0 1000 1000 0\n"
                              "0 0 0 0\n.END_BOARD_OUTLINE\n"));
  ReadIdfData(nullptr);
  EXPECT_EQ(Elements().ElemThickness[1][0], "1,5748");
  EXPECT_DOUBLE_EQ(Board().BoardMaxX, 25.4);
}

TEST_F(IdfReaderTest, RefusesFilesWhoseHeaderIsNotIdf30) {
  const QString notIdf = MessageText("Запись не соответствует спецификации IDF 3.0.");
  const QString cases[] = {
      QString(kHeaderMm).replace("MM", "mm") + kSquare,
      QString(kHeaderMm).replace("3.0", "2.0") + kSquare,
      QString(kHeaderMm).replace(" 1\n", "\n") + kSquare,
      QString(kHeaderMm).replace("BOARD_FILE", "LIBRARY_FILE") + kSquare,
      QString(kHeaderMm).replace(".END_HEADER", ".END") + kSquare,
      QString(kHeaderMm) + ".PANEL_OUTLINE ECAD\n1.6\n.END_PANEL_OUTLINE\n" + kSquare,
      QString(kHeaderMm) + QString(kSquare).replace("ECAD", "NOBODY"),
      QString(kSquare),  // no header: never read with the unit of an earlier file
  };
  int n = 0;
  for (const QString& text : cases) {
    SCOPED_TRACE(text.toStdString());
    Doubles().messages->shown.clear();
    Board().reset();
    UseFiles(Write(QString("h%1.emn").arg(n++), text));
    ReadIdfData(nullptr);
    EXPECT_EQ(Shown(), QStringList{notIdf});
    EXPECT_TRUE(Board().BoardLAC.empty());
  }
}

TEST_F(IdfReaderTest, BuildsLinesArcsAndCirclesFromLoopRecords) {
  IdfReaderState state;
  state.IdfUnitFactor = 1;
  IdfLines lines = SplitIdfText(
      "0 0 0 0\n0 10 0 0\n0 10 10 -90\n0 10 20 400\n1 50 50 0\n1 52 50 360\n.END_BOARD_OUTLINE");
  EntityArray loop;
  bool first = true;
  int i = 0;
  while (!lines.text[i].contains(".END_BOARD_OUTLINE") &&
         ReadIdfLoopRecord(state, lines, i, first, loop, ".END_BOARD_OUTLINE"))
    ++i;
  EXPECT_EQ(lines.text[i], ".END_BOARD_OUTLINE");
  ASSERT_EQ(loop.size(), 3u);  // line, clockwise arc, (400: nothing), circle; loops not joined
  EXPECT_TRUE(loop[0]->IsLine());
  EXPECT_TRUE(loop[1]->IsArc());
  EXPECT_EQ(loop[1]->DirectionArc(), -1);
  EXPECT_NEAR(loop[1]->Rc, 5 * std::sqrt(2.0), 1e-9);
  EXPECT_TRUE(loop[2]->IsCircle());
  EXPECT_DOUBLE_EQ(loop[2]->Xc, 50);
  EXPECT_DOUBLE_EQ(loop[2]->Rc, 2);
  EXPECT_EQ(loop[2]->LoopNumber, 1);
  EXPECT_EQ(loop[0]->LoopNumber, 0);
}

TEST_F(IdfReaderTest, FiltersPlacementsBySideAndDesignator) {
  const QString placement =
      ".PLACEMENT\nP A R1\n1 1 0 0 TOP PLACED\nP A R2\n1 1 0 0 BOTTOM PLACED\n"
      "P A 12\n1 1 0 0 TOP PLACED\nP A R3\n1 1 0 0 TOP MCAD\nP A R4\n1 1 0 0 TOP UNPLACED\n"
      "P A BOARD\n1 1 0 0 TOP PLACED\nP A UNPLACED\n1 1 0 0 TOP PLACED\n.END_PLACEMENT\n";
  UseFiles(Write("p.emn", QString(kHeaderMm) + kSquare + placement));
  Load().ElemLoaded[16] = false;
  ReadIdfData(nullptr);
  EXPECT_EQ(RefDes(Board().CompsTop), (QStringList{"12", "R1", "R3"}));
  EXPECT_TRUE(Board().CompsBot.empty());

  Board().reset();
  Load().ElemLoaded[16] = true;
  Settings().LoadRefDesByGOST = true;
  ReadIdfData(nullptr);
  EXPECT_EQ(RefDes(Board().CompsTop), (QStringList{"R1", "R3"}));
  EXPECT_EQ(RefDes(Board().CompsBot), QStringList{"R2"});
}

TEST_F(IdfReaderTest, StopRequestEndsTheReadingAfterTheCurrentEntry) {
  const QString placement =
      ".PLACEMENT\nP A R1\n1 1 0 0 TOP PLACED\nP A R2\n2 2 0 0 TOP PLACED\n.END_PLACEMENT\n";
  UseFiles(Write("s.emn", QString(kHeaderMm) + kSquare + placement));
  // The stop button is pressed while the first entry's events run.
  Doubles().events->onPump = [] { App().bStopProcess = true; };
  ReadIdfData(nullptr);
  EXPECT_EQ(RefDes(Board().CompsTop), QStringList{"R1"});
  EXPECT_EQ(Board().BoardLAC.size(), 4u);  // what was read stays
  App().bStopProcess = false;
}

TEST_F(IdfReaderTest, UnreadableFilesAreReportedWithoutAHalfLoadedBoard) {
  const QString board = Write("ok.emn", QString(kHeaderMm) + kSquare);
  const QString cases[][2] = {{tmp_.filePath("none.emn"), QString()},
                              {board, tmp_.filePath("none.emp")}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c[0].toStdString());
    Doubles().messages->shown.clear();
    Board().reset();
    UseFiles(c[0], c[1]);
    Load().ElemLoaded.fill(true);
    ReadIdfData(nullptr);
    ASSERT_EQ(Shown().size(), 1);
    EXPECT_TRUE(Shown()[0].startsWith(MessageText("ReadIdfData:")));
    EXPECT_TRUE(Board().BoardLAC.empty());
  }
}

TEST_F(IdfReaderTest, TakesHolesOnlyOfTheChosenClasses) {
  const QString holes =
      ".DRILLED_HOLES\n1 1 1 PTH U1 PIN ECAD\n0.3 2 2 PTH BOARD VIA ECAD\n"
      "3 3 3 NPTH BOARD MTG UNOWNED\n3 4 4 NPTH BOARD TOOL UNOWNED\n"
      "2 5 5 NPTH BOARD FIXING UNOWNED\n.END_DRILLED_HOLES\n";
  UseFiles(Write("d.emn", QString(kHeaderMm) + kSquare + holes));
  Load().ElemLoaded.fill(false);
  Load().ElemLoaded[19] = true;
  ReadIdfData(nullptr);
  EXPECT_EQ(Column(Board().PinHoles, HoleField::Owner), QStringList{});
  EXPECT_EQ(Column(Board().ViaHoles, HoleField::Owner), QStringList{});
  EXPECT_EQ(Column(Board().MountHoles, HoleField::Diameter), (QStringList{"3", "3", "2"}));

  Board().reset();
  Load().ElemLoaded[19] = false;
  Load().ElemLoaded[18] = true;
  ReadIdfData(nullptr);
  EXPECT_EQ(Column(Board().ViaHoles, HoleField::Diameter), QStringList{"0.3"});
  // A hole type outside the list is always kept, as a mounting hole.
  EXPECT_EQ(Column(Board().MountHoles, HoleField::Diameter), QStringList{"2"});

  // Pin holes need their own switch beside the components'.
  Board().reset();
  Load().ElemLoaded.fill(true);
  Load().ElemLoaded[17] = false;
  ReadIdfData(nullptr);
  EXPECT_EQ(Column(Board().PinHoles, HoleField::Owner), QStringList{});
  Board().reset();
  Load().ElemLoaded[17] = true;
  ReadIdfData(nullptr);
  EXPECT_EQ(Column(Board().PinHoles, HoleField::Owner), QStringList{"U1"});
}

// A board of every section kind with a library, each section holding two good records. A case
// puts one bad record into one section: `insert` after the text `after`, or in place of `replace`.
struct BadRecordCase {
  const char* what;
  bool inLibrary;
  QString after, insert, replace;
  int line;           // the file line named for it
  QString described;  // what the message says about it
};

const char* kBoardOfEveryKind =
    ".HEADER\nBOARD_FILE 3.0 \"T\" 2024/01/01.00:00:00 1\nB MM\n.END_HEADER\n"
    ".BOARD_OUTLINE ECAD\n1.6\n0 0 0 0\n0 10 0 0\n0 10 10 0\n0 0 10 0\n0 0 0 0\n"
    ".END_BOARD_OUTLINE\n"                                                          // lines 5-12
    ".OTHER_OUTLINE UNOWNED\nTVP31 0.035 TOP\n0 5 5 0\n0 4.7 5 360\n"               // lines 13-16
    ".END_OTHER_OUTLINE\n"                                                          // line 17
    ".DRILLED_HOLES\n1 1 1 PTH U1 PIN ECAD\n0.3 2 2 PTH BOARD VIA ECAD\n"           // lines 18-20
    ".END_DRILLED_HOLES\n"                                                          // line 21
    ".NOTES\n0 0 3.5 10 \"COLOR_T_CPAD 255\"\n0 0 3.5 10 \"COLOR_B_CPAD 65280\"\n"  // lines 22-24
    ".END_NOTES\n"                                                                  // line 25
    ".PLACEMENT\nP A R1\n1 1 0 0 TOP PLACED\nP A R2\n2 2 0 0 TOP PLACED\n"          // lines 26-30
    ".END_PLACEMENT\n";                                                             // line 31
const char* kLibraryOfEveryKind =
    ".HEADER\nLIBRARY_FILE 3.0 x y 1\n.END_HEADER\n"
    ".ELECTRICAL\nP A MM 1\n0 0 0 0\n0 1 0 0\n0 1 1 0\n.END_ELECTRICAL\n"  // lines 4-9
    ".MECHANICAL\nM B MM 2\n0 0 0 0\n0 2 0 0\n.END_MECHANICAL\n";          // lines 10-14

TEST_F(IdfReaderTest, ABadRecordOfAnySectionIsSkippedWithItsLineAndTheBoardLoadsWithTheRest) {
  const BadRecordCase cases[] = {
      {"board thickness", false, {}, "1.6x\n", "1.6\n", 6, "толщина платы «1.6x» не число"},
      {"board outline point", false, "0 10 0 0\n", "0 x 5 0\n", {}, 9, "«0 x 5 0» не число"},
      {"layer outline point short", false, "0 5 5 0\n", "0 2\n", {}, 16, "«0 2» меньше четырёх"},
      {"layer outline point", false, "0 5 5 0\n", "0 2 x 0\n", {}, 16, "«0 2 x 0» не число"},
      {"hole of five fields",
       false,
       "1 1 1 PTH U1 PIN ECAD\n",
       "1 1 1 PTH U1\n",
       {},
       20,
       "«1 1 1 PTH U1» меньше шести полей"},
      {"hole size",
       false,
       "1 1 1 PTH U1 PIN ECAD\n",
       "1 z 1 PTH U1 PIN ECAD\n",
       {},
       20,
       "не число"},
      // Quoted by its beginning only: a message of the whole would hold the window for minutes.
      {"hole with a field of a megabyte",
       false,
       "1 1 1 PTH U1 PIN ECAD\n",
       "1 " + QString(1 << 20, 'z') + " 1 PTH U1 PIN ECAD\n",
       {},
       20,
       "«1 " + QString(77, 'z') + "…» не число"},
      {"colour note",
       false,
       "\"COLOR_T_CPAD 255\"\n",
       "0 0 3.5 10 \"COLOR_T_WIRE red\"\n",
       {},
       24,
       "цвет не целое число"},
      {"placement record 2 short",
       false,
       "2 2 0 0 TOP PLACED\n",
       "P A R3\n1 1 0 0 TOP\n",
       {},
       32,
       "не шесть полей"},
      {"placement record 1 quote",
       false,
       "2 2 0 0 TOP PLACED\n",
       "P \"A R3\n3 3 0 0 TOP PLACED\n",
       {},
       31,
       "непарная кавычка"},
      {"placement number",
       false,
       "2 2 0 0 TOP PLACED\n",
       "P A R3\n1 y 0 0 TOP PLACED\n",
       {},
       32,
       "координата Y «y» не число"},
      {"placement record 2 missing",
       false,
       "2 2 0 0 TOP PLACED\n",
       "P A R3\n",
       {},
       31,
       "без второй записи"},
      {"electrical record 2",
       true,
       ".END_MECHANICAL\n",
       ".ELECTRICAL\nQ B MM high\n0 0 0 0\n"
       "0 1 0 0\n.END_ELECTRICAL\n",
       {},
       16,
       "высота «high» не число"},
      {"library outline point", true, "0 1 0 0\n", "0 1\n", {}, 8, "«0 1» меньше четырёх"},
      {"mechanical record 2",
       true,
       ".END_MECHANICAL\n",
       ".MECHANICAL\n\"Q B MM 2\n0 0 0 0\n"
       "0 1 0 0\n.END_MECHANICAL\n",
       {},
       16,
       "непарная кавычка"},
  };
  for (const BadRecordCase& c : cases) {
    SCOPED_TRACE(c.what);
    ResetIdfTestState();
    Load().ElemLoaded.fill(true);
    Load().SourceIDF = true;
    Doubles().messages->shown.clear();
    QString board = kBoardOfEveryKind, library = kLibraryOfEveryKind;
    QString& target = c.inLibrary ? library : board;
    if (!c.replace.isEmpty()) {
      target.replace(c.replace, c.insert);
    } else {
      ASSERT_TRUE(target.contains(c.after));
      target.insert(target.indexOf(c.after) + c.after.size(), c.insert);
    }
    QTemporaryDir dir;
    const QString boardPath = dir.filePath("m.emn");
    const QString libraryPath = dir.filePath("m.emp");
    for (const auto& [path, text] : {std::pair{boardPath, board}, {libraryPath, library}}) {
      QFile f(path);
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
      f.write(text.toUtf8());
    }
    UseFiles(boardPath, libraryPath);
    Load().EcadFilePath = "/elsewhere/earlier.PcbDoc";  // the report goes beside the board file
    Settings().CreateLogFile = true;
    ReadIdfData(nullptr);

    // One message, for the file of the bad record, naming its line.
    const QString file = c.inLibrary ? "m.emp" : "m.emn";
    ASSERT_EQ(Shown().size(), 1) << Shown().join("|").toStdString();
    const QString head =
        MessageText("В файле " + file + " пропущены записи, которые не удалось прочитать:\r\n");
    EXPECT_TRUE(Shown()[0].startsWith(head + QString("строка %1 — ").arg(c.line)))
        << Shown()[0].toStdString();
    EXPECT_TRUE(Shown()[0].contains(c.described)) << Shown()[0].toStdString();
    EXPECT_EQ(Shown()[0].count("строка"), 1);
    // The load report beside the board lists it with its file.
    const QStringList reports = QDir(dir.path()).entryList({"m_*.log"}, QDir::Files);
    ASSERT_EQ(reports.size(), 1);
    QFile report(dir.filePath(reports[0]));
    ASSERT_TRUE(report.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(report.readAll())
                    .contains(QString("Файл %1, строка %2 — ").arg(file).arg(c.line)));

    // Everything else of the board is there.
    const BoardModel& b = Board();
    // The square whole: a skipped point leaves the loop where the point before it left it.
    ASSERT_EQ(b.BoardLAC.size(), 4u);
    double length = 0;
    for (const EntityPtr& e : b.BoardLAC) length += std::hypot(e->Xe - e->Xs, e->Ye - e->Ys);
    EXPECT_NEAR(length, 40, 1e-9);
    EXPECT_EQ(b.VPadsTop.size(), 1u);
    EXPECT_EQ(Column(b.PinHoles, HoleField::Owner), QStringList{"U1"});
    EXPECT_EQ(Column(b.ViaHoles, HoleField::Owner), QStringList{"Vias"});
    EXPECT_EQ(Settings().ElemExtrudeColor[1], 255);
    EXPECT_EQ(Settings().ElemExtrudeColor[2], 65280);
    EXPECT_EQ(RefDes(b.CompsTop), (QStringList{"R1", "R2"}));
    for (const ComponentPtr& comp : b.CompsTop) EXPECT_EQ(comp->ContourLib().size(), 2u);
    EXPECT_EQ(b.IdfLibComps.size(), 2u);
  }
}

TEST_F(IdfReaderTest, BadRecordsAreShownInOneMessagePerFile) {
  QString board = kBoardOfEveryKind;
  board.replace("1 1 1 PTH U1 PIN ECAD\n", "1 1 1 PTH U1 PIN ECAD\n1 1 1 PTH U1\n");
  board.replace("0 0 3.5 10 \"COLOR_T_CPAD 255\"\n", "0 0 3.5 10 \"COLOR_T_CPAD 255\"\n\"x\n");
  QString library = kLibraryOfEveryKind;
  library.replace("0 1 0 0\n", "0 1 0 0\n0 1\n");
  UseFiles(Write("two.emn", board), Write("two.emp", library));
  ReadIdfData(nullptr);
  const QStringList shown = Shown();
  ASSERT_EQ(shown.size(), 2) << shown.join("|").toStdString();
  EXPECT_EQ(shown[0], MessageText("В файле two.emn пропущены записи, которые не удалось прочитать:"
                                  "\r\nстрока 20 — в записи отверстия «1 1 1 PTH U1» меньше шести "
                                  "полей\r\nстрока 25 — Есть непарная кавычка"));
  EXPECT_EQ(shown[1], MessageText("В файле two.emp пропущены записи, которые не удалось прочитать:"
                                  "\r\nстрока 8 — в записи точки контура «0 1» меньше четырёх "
                                  "полей"));
  EXPECT_EQ(RefDes(Board().CompsTop), (QStringList{"R1", "R2"}));
}

TEST_F(IdfReaderTest, APlacementLineMissingOrTooManyLosesOnlyItsOwnEntry) {
  // The example pair's placement section, an entry broken in each case: the entries after it are
  // read in step again, and the message names the line at fault.
  QFile example(QStringLiteral(VELMORA_EXAMPLES "/demo_board_idf.emn"));
  ASSERT_TRUE(example.open(QIODevice::ReadOnly));
  const QStringList lines = QString::fromLatin1(example.readAll()).split("\r\n");
  const int r1 = lines.indexOf("TopComp1 R0805 R1");  // R1's first record; its second follows
  ASSERT_GT(r1, 0);
  ASSERT_TRUE(lines[r1 + 1].endsWith(" TOP PLACED"));
  const QStringList all{"C1-", "D1-", "J1+", "R1+", "U1+"};
  const QStringList withoutR1{"C1-", "D1-", "J1+", "U1+"};
  const struct {
    const char* what;
    int remove;        // index of the line taken out, or -1
    int insertBefore;  // index of the line "GARBAGE LINE" goes before, or -1
    QStringList loaded;
    QStringList shown;  // per message line: file line and what it says
  } cases[] = {
      {"second record missing",
       r1 + 1,
       -1,
       withoutR1,
       {QString("строка %1 — размещение компонента без второй записи").arg(r1 + 1)}},
      {"first record missing",
       r1,
       -1,
       withoutR1,
       {QString("строка %1 — вторая запись размещения без первой: «%2»")
            .arg(r1 + 1)
            .arg(lines[r1 + 1])}},
      {"extra line between two entries",
       -1,
       r1 + 2,
       all,
       {QString("строка %1 — в первой записи размещения не три поля: «GARBAGE LINE»").arg(r1 + 3)}},
      {"extra line inside an entry",
       -1,
       r1 + 1,
       withoutR1,
       {QString("строка %1 — размещение компонента без второй записи").arg(r1 + 1),
        QString("строка %1 — в первой записи размещения не три поля: «GARBAGE LINE»").arg(r1 + 2)}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ResetIdfTestState();
    Load().ElemLoaded.fill(true);
    Load().SourceIDF = true;
    Doubles().messages->shown.clear();
    QStringList broken = lines;
    if (c.remove >= 0) broken.removeAt(c.remove);
    if (c.insertBefore >= 0) broken.insert(c.insertBefore, "GARBAGE LINE");
    const QString board = Write("m.emn", broken.join("\r\n"));
    const QString library = tmp_.filePath("m.emp");
    QFile::remove(library);
    ASSERT_TRUE(QFile::copy(QStringLiteral(VELMORA_EXAMPLES "/demo_board_idf.emp"), library));
    UseFiles(board, library);
    ReadIdfData(nullptr);
    QStringList loaded;
    for (const ComponentPtr& comp : Board().CompsTop) loaded << comp->RefDes + '+';
    for (const ComponentPtr& comp : Board().CompsBot) loaded << comp->RefDes + '-';
    loaded.sort();
    EXPECT_EQ(loaded, c.loaded);
    EXPECT_EQ(Shown(), QStringList{MessageText(
                           "В файле m.emn пропущены записи, которые не удалось прочитать:\r\n" +
                           c.shown.join("\r\n"))});
  }
}

TEST_F(IdfReaderTest, EarlyEndsStillMoveComponentsAndRunTheFinalSorting) {
  const QString placement = ".PLACEMENT\nP A R1\n15 25 0 0 TOP PLACED\n.END_PLACEMENT\n";
  const QString board = QString(kHeaderMm) +
                        QString(kSquare)
                            .replace("0 0 0 0", "0 10 20 0")
                            .replace("0 10 0 0", "0 20 20 0")
                            .replace("0 10 10 0", "0 20 30 0")
                            .replace("0 0 10 0", "0 10 30 0") +
                        placement;
  const QString path = Write("e.emn", board);
  const QString emptyLib = Write("e.emp", ".HEADER\nLIBRARY_FILE 3.0 x y 1\n.END_HEADER\n");
  for (int variant = 0; variant < 2; ++variant) {
    SCOPED_TRACE(variant);
    Board().reset();
    UseFiles(path, variant == 0 ? QString() : emptyLib);
    RecordingStatus panel;
    ReadIdfData(&panel);
    ASSERT_EQ(Board().CompsTop.size(), 1u);
    EXPECT_DOUBLE_EQ(Board().CompsTop[0]->Pad1X, 5);
    EXPECT_DOUBLE_EQ(Board().CompsTop[0]->Pad1Y, 5);
    EXPECT_TRUE(Board().CompsTop[0]->Checked);
    EXPECT_EQ(panel.Text(), "");  // the final sorting ran
  }
}

TEST_F(IdfReaderTest, LibraryRecordWithUnknownUnitIsSkippedAndItsComponentsReported) {
  const QString placement = ".PLACEMENT\nP A R1\n1 1 0 0 TOP PLACED\n.END_PLACEMENT\n";
  UseFiles(Write("u.emn", QString(kHeaderMm) + kSquare + placement),
           Write("u.emp",
                 ".HEADER\nLIBRARY_FILE 3.0 x y 1\n.END_HEADER\n.ELECTRICAL\nP A INCH 1\n"
                 "0 0 0 0\n0 1 0 0\n.END_ELECTRICAL\n.ELECTRICAL\nQ B MM 1\n0 0 0 0\n0 1 0 0\n"
                 ".END_ELECTRICAL\n"));
  ReadIdfData(nullptr);
  EXPECT_EQ(Shown(), (QStringList{MessageText("В строке 5 не определена единица измерения"),
                                  MessageText("Не найдены библиотечные данные "
                                              "компонентов:\r\nR1")}));
  EXPECT_EQ(Board().IdfLibComps.size(), 1u);
}

TEST_F(IdfReaderTest, ReadsTheProgramsLayerOutlines) {
  UseFixture("layers.emn");
  Load().ElemLoaded[5] = true;
  ReadIdfData(nullptr);
  const BoardModel& b = Board();

  ASSERT_EQ(b.CPadsTop.size(), 2u);
  const ComponentPtr round = b.CPadsTop[0];
  EXPECT_TRUE(round->IsCircle);
  EXPECT_TRUE(round->IsCompPad());
  EXPECT_DOUBLE_EQ(round->Radius, 1);
  EXPECT_NEAR(round->PadHoleDiam, 0.4, 1e-9);
  EXPECT_EQ(round->RefDes, "R1");
  EXPECT_EQ(round->PinNumber, "1");
  EXPECT_EQ(round->NetName, "GND");
  const ComponentPtr rect = b.CPadsTop[1];
  EXPECT_FALSE(rect->IsCircle);
  EXPECT_DOUBLE_EQ(rect->Pad1X, 20);
  EXPECT_DOUBLE_EQ(rect->Pad1Y, 10);
  EXPECT_NEAR(rect->PadLenX0, 2, 1e-9);
  EXPECT_NEAR(rect->PadLenY0, 2, 1e-9);
  EXPECT_DOUBLE_EQ(rect->RotationAng, kPi / 2);
  EXPECT_EQ(rect->NetName, "");  // four parts: no net
  ASSERT_EQ(b.CPadsBot.size(), 1u);
  EXPECT_EQ(b.CPadsBot[0]->NetName, "No Net");
  EXPECT_EQ(b.CPadsBot[0]->RefDes, "U2");

  ASSERT_EQ(b.VPadsTop.size(), 1u);
  EXPECT_TRUE(b.VPadsTop[0]->IsViaPad());
  EXPECT_EQ(b.VPadsTop[0]->NetName, "");
  EXPECT_NEAR(b.VPadsTop[0]->PadHoleDiam, 0.3, 1e-9);
  ASSERT_EQ(b.VPadsBot.size(), 1u);
  EXPECT_EQ(b.VPadsBot[0]->NetName, "VCC");
  EXPECT_DOUBLE_EQ(b.VPadsBot[0]->PadHoleDiam, 0);

  ASSERT_EQ(b.WiresTop.size(), 1u);  // the centre line between the end caps
  EXPECT_TRUE(b.WiresTop[0]->IsLine());
  EXPECT_NEAR(b.WiresTop[0]->Xs, 0, 1e-9);
  EXPECT_NEAR(b.WiresTop[0]->Ys, 20, 1e-9);
  EXPECT_NEAR(b.WiresTop[0]->Xe, 10, 1e-9);
  EXPECT_DOUBLE_EQ(b.WiresTop[0]->LineWidth(), 0.254);
  EXPECT_EQ(b.WiresTop[0]->NetName(), "NET12");
  ASSERT_EQ(b.WiresBot.size(), 2u);  // a ring track: two half arcs on the centre line
  EXPECT_NEAR(b.WiresBot[0]->Rc, 4.5, 1e-9);
  EXPECT_EQ(b.WiresBot[0]->NetName(), "No Net");

  ASSERT_EQ(b.PoursTop.size(), 2u);  // flooded mark F and T give the same polygon
  EXPECT_EQ(b.PoursTop[0]->NetName, "GND");
  EXPECT_EQ(b.PoursTop[0]->PolyLAC().size(), b.PoursTop[1]->PolyLAC().size());
  EXPECT_DOUBLE_EQ(b.PoursTop[0]->PolyLAC()[0]->LineWidth(), 0.2);
  ASSERT_EQ(b.PolysBot.size(), 1u);
  EXPECT_EQ(b.PolysBot[0]->NetName, "No Net");
  ASSERT_EQ(b.MasksTop.size(), 1u);
  EXPECT_EQ(b.MasksTop[0]->NetName, "No Net");  // "NO_NET" in any letter case
  // A silkscreen disc (one circle): its outline is the outer edge, the stroke's two half arcs
  // lie half its width inside.
  ASSERT_EQ(b.SilkTop.size(), 2u);
  EXPECT_TRUE(b.SilkTop[0]->IsArc());
  EXPECT_DOUBLE_EQ(b.SilkTop[0]->Rc, 2 - 0.15 / 2);

  EXPECT_EQ(Elements().ElemThickness[1][1], "0.035");
  EXPECT_EQ(Elements().ElemThickness[1][2], "0.05");
  EXPECT_EQ(Elements().ElemThickness[1][13], "0.01");
  // Only the identifier without its width part is reported; the reading goes on.
  ASSERT_EQ(Shown().size(), 1);
  EXPECT_TRUE(Shown()[0].startsWith(MessageText("OtherOutlineToArray:")));
}

TEST_F(IdfReaderTest, AnArcStrokeComesBackFromItsRimsAndTheCentresOfItsEnds) {
  // A quarter of radius 2.54 mm, 0.3048 mm wide, as the demo board carries it: its identifier
  // gives the width rounded to 0.305, and the inner rim's radius plus half that width put the
  // stroke 0.1 micrometre out. Its radius and angles come from the centres of its ends, half way
  // between the rims' ends; a sector's (an arc stroke whose inner edge has shrunk to its centre,
  // of 1.04 degrees) from where its ends meet and its rim's ends, where the rim alone, rebuilt
  // from a chord of 0.03 mm, turned it.
  const QString board =
      Write("strokes.emn", QString(kHeaderMm) + kSquare +
                               ".OTHER_OUTLINE UNOWNED\nTWR1---0_305---OUT 0.030 TOP\n"
                               "0 45.72 29.3624 0.0\n0 43.3324 31.75 -90.0\n0 43.0276 31.75 180.0\n"
                               "0 45.72 29.0576 90.0\n0 45.72 29.3624 180.0\n.END_OTHER_OUTLINE\n"
                               ".OTHER_OUTLINE UNOWNED\nTSL2---1_517 0.01 TOP\n"
                               "0 5.0 5.0 0.0\n0 6.5185 5.0 180.0\n0 6.51825 5.02756 1.04\n"
                               "0 5.0 5.0 180.0\n.END_OTHER_OUTLINE\n");
  UseFiles(board);
  ReadIdfData(nullptr);
  const BoardModel& b = Board();
  ASSERT_EQ(b.WiresTop.size(), 1u);
  const clsEntity& strip = *b.WiresTop[0];
  ASSERT_TRUE(strip.IsArc());
  EXPECT_NEAR(strip.Rc, 2.54, 1e-6);
  EXPECT_NEAR(strip.Xc, 45.72 - b.BoardMinX, 1e-6);
  EXPECT_NEAR(strip.Yc, 31.75 - b.BoardMinY, 1e-6);
  EXPECT_NEAR(strip.As_rad, kPi, 1e-6);
  EXPECT_NEAR(strip.Ae_rad, 1.5 * kPi, 1e-6);
  ASSERT_EQ(b.SilkTop.size(), 1u);
  const clsEntity& sector = *b.SilkTop[0];
  ASSERT_TRUE(sector.IsArc());
  EXPECT_NEAR(sector.Xc, 5 - b.BoardMinX, 1e-6);
  EXPECT_NEAR(sector.Yc, 5 - b.BoardMinY, 1e-6);
  EXPECT_NEAR(sector.Rc, 0.76, 1e-4);
  EXPECT_NEAR(sector.As_rad, 0, 1e-5);
  EXPECT_NEAR(sector.Ae_rad, 1.04 * kPi / 180, 1e-4);
}

TEST_F(IdfReaderTest, LayerOutlinesOfUnchosenElementsAndFilledThicknessesAreLeftAlone) {
  UseFixture("layers.emn");
  Load().ElemLoaded[5] = false;
  Elements().ElemThickness[1][1] = "0.07";
  ReadIdfData(nullptr);
  EXPECT_TRUE(Board().WiresTop.empty());
  EXPECT_EQ(Elements().ElemThickness[1][1], "0.07");
  EXPECT_EQ(Elements().ElemThickness[1][5], "");
  EXPECT_TRUE(Shown().isEmpty());
}

TEST(IdfLayerNames, NetAndNumberFieldsOfIdentifiers) {
  EXPECT_EQ(IdfNetName(""), "No Net");
  EXPECT_EQ(IdfNetName("No_Net"), "No Net");
  EXPECT_EQ(IdfNetName("NO_NET"), "No Net");
  EXPECT_EQ(IdfNetName("GND"), "GND");
  const double unit = 0.0254;
  EXPECT_DOUBLE_EQ(IdfIdNumber("45_5", true, unit), 45.5);
  EXPECT_DOUBLE_EQ(IdfIdNumber("10", false, unit), 0.254);
  EXPECT_DOUBLE_EQ(IdfIdNumber("", false, unit), 0);
}

TEST(IdfMerge, ArcsRoundOneCircleBecomeOneCircle) {
  IdfReaderState state;
  state.IdfUnitFactor = 1;
  const IdfLines lines = SplitIdfText("0 2.5 0 0\n0 -2.5 0 180\n0 2.5 0 180\n.END_ELECTRICAL");
  EntityArray outline;
  bool first = true;
  int i = 0;
  while (!lines.text[i].contains(".END") &&
         ReadIdfLoopRecord(state, lines, i, first, outline, ".END_ELECTRICAL"))
    ++i;
  ASSERT_EQ(outline.size(), 2u);
  MergeArcsToCircle(outline);
  ASSERT_EQ(outline.size(), 1u);
  EXPECT_TRUE(outline[0]->IsCircle());
  EXPECT_DOUBLE_EQ(outline[0]->Rc, 2.5);

  const IdfLines rect = SplitIdfText("0 0 0 0\n0 1 0 0\n0 1 1 0\n0 0 1 0\n0 0 0 0\n.END");
  EntityArray lines4;
  first = true;
  i = 0;
  while (!rect.text[i].contains(".END") && ReadIdfLoopRecord(state, rect, i, first, lines4, ".END"))
    ++i;
  MergeArcsToCircle(lines4);
  EXPECT_EQ(lines4.size(), 4u);
}

TEST(IdfCompact, KeepsOrderAndLeavesNoGap) {
  ComponentArray a{std::make_shared<clsComponentPCB>(), nullptr,
                   std::make_shared<clsComponentPCB>(), nullptr};
  a[0]->RefDes = "A";
  a[2]->RefDes = "B";
  CompactComponentArray(a);
  ASSERT_EQ(a.size(), 2u);
  EXPECT_EQ(a[1]->RefDes, "B");
}

// Real boards of other tools, counted by hand from the files.
class IdfRealData : public IdfReaderTest {};

TEST_F(IdfRealData, LoadsTheBeagleboneBoardWhole) {
  const QString dir = RealDataDir();
  if (dir.isEmpty()) GTEST_SKIP() << "../shared/realdata is not beside the project";
  UseFiles(dir + "/beaglebone.emn", dir + "/beaglebone.emp");
  ReadIdfData(nullptr);
  EXPECT_TRUE(Shown().isEmpty()) << Shown().join("|").toStdString();
  // 447 placements, all PLACED: 167 top, 280 bottom; 98 library records cover every package.
  EXPECT_EQ(Board().CompsTop.size(), 167u);
  EXPECT_EQ(Board().CompsBot.size(), 280u);
  EXPECT_EQ(Board().IdfLibComps.size(), 98u);
  // 961 drilled holes: 134 pin holes, 827 vias.
  EXPECT_EQ(Column(Board().PinHoles, HoleField::Owner).size(), 134);
  EXPECT_EQ(Column(Board().ViaHoles, HoleField::Owner).size(), 827);
  EXPECT_EQ(Column(Board().MountHoles, HoleField::Owner).size(), 0);
  // Outline: 9 points of one loop (4 lines, 4 rounded corners), 3400 x 2150 thou.
  EXPECT_EQ(Board().BoardLAC.size(), 8u);
  EXPECT_NEAR(Board().BoardMaxX - Board().BoardMinX, 86.36, 1e-9);
  EXPECT_NEAR(Board().BoardMaxY - Board().BoardMinY, 54.61, 1e-9);
  EXPECT_EQ(Elements().ElemThickness[1][0], "2.0625");  // 81.20 thou
  for (const ComponentPtr& c : Board().CompsTop) EXPECT_TRUE(c->Checked);
}

TEST_F(IdfRealData, LoadsTheEspBoardWhole) {
  const QString dir = RealDataDir();
  if (dir.isEmpty()) GTEST_SKIP() << "../shared/realdata is not beside the project";
  UseFiles(dir + "/esp.emn", dir + "/esp.emp");
  ReadIdfData(nullptr);
  EXPECT_TRUE(Shown().isEmpty()) << Shown().join("|").toStdString();
  // 218 placements: 74 top PLACED + 14 top MCAD, 129 bottom PLACED + 1 bottom MCAD.
  EXPECT_EQ(Board().CompsTop.size(), 88u);
  EXPECT_EQ(Board().CompsBot.size(), 130u);
  EXPECT_EQ(Board().IdfLibComps.size(), 30u);
  // 452 drilled holes: 118 pin holes, 334 vias.
  EXPECT_EQ(Column(Board().PinHoles, HoleField::Owner).size(), 118);
  EXPECT_EQ(Column(Board().ViaHoles, HoleField::Owner).size(), 334);
  // A 100 x 58 mm rectangle and four round cut-outs given as 360-degree records.
  EXPECT_EQ(Board().BoardLAC.size(), 8u);
  int circles = 0;
  for (const EntityPtr& e : Board().BoardLAC) circles += e->IsCircle() ? 1 : 0;
  EXPECT_EQ(circles, 4);
  EXPECT_DOUBLE_EQ(Board().BoardMaxX, 100);
  EXPECT_DOUBLE_EQ(Board().BoardMaxY, 58);
}

}  // namespace
