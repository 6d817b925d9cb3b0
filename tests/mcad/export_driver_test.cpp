// The export dialog's execute command and the export's steps on a recording link.

#include <gtest/gtest.h>

#include <functional>

#include "mcad/catia/ca_link.h"
#include "mcad/export_fixture.h"
#include "mcad/export_road_host.h"
#include "mcad/inventor/ai_link.h"
#include "mcad/solidworks/sw_link.h"
#include "mcad/stand_in_job_fixture.h"
#include "shell/app_state.h"
#include "shell/load_state.h"
#include "shell/messages.h"
#include "shell/settings.h"

namespace {

using ExecuteTest = ExportTest;

TEST_F(ExecuteTest, ChecksRunInOrderAndTheFirstFailureKeepsTheDialogOpen) {
  ExportChoices blank;
  Board().BoardLAC.clear();
  blank.plateThickInvalid = true;
  // Each row mends the previous failure; the next check then speaks.
  const std::vector<std::pair<std::function<void()>, QString>> steps = {
      {[] {}, kNothingToDo},
      {[&] { blank.action = 2; }, kNoMcadChosen},
      {[&] { blank.mcad = kMcadSolidWorks; }, kNoBoardOutline},
      {[&] { Board().BoardLAC.push_back(std::make_shared<clsEntity>()); }, kNoPlateThick},
      {[&] { blank.plateThickInvalid = false; }, kWhatToRun},
  };
  for (const auto& [mend, message] : steps) {
    mend();
    Messages().shown.clear();
    RecordingStatus sb;
    EXPECT_FALSE(ExportDriver(blank).cmdExecute(&sb)) << message.toStdString();
    EXPECT_EQ(MessageTexts(), QStringList{message});
    EXPECT_TRUE(sb.history.isEmpty());
  }
  EXPECT_TRUE(Link().log.isEmpty());

  // Any one wish is enough: an element row on and loaded, a drawing, notes, mounting views or
  // components with their 3D texts.
  const std::vector<std::function<void(ExportChoices&)>> wishes = {
      [](ExportChoices& x) { x.gridOn[5] = true; },
      [](ExportChoices& x) { x.drawAsseOn = true; },
      [](ExportChoices& x) { x.drawPlateOn = true; },
      [](ExportChoices& x) { x.action = 5; },
      [](ExportChoices& x) { x.createMVOn = true; },
      [](ExportChoices& x) { x.replaceMVOn = true; },
      // (into the active assembly: a new one with no board part would hold nothing to carry them)
      [](ExportChoices& x) {
        x.gridOn[15] = true;
        x.attr3DExecOn = true;
        x.action = 4;
      },
  };
  for (const auto& wish : wishes) {
    ExportChoices x = blank;
    Load().ElemChecked.fill(false);
    wish(x);
    Messages().shown.clear();
    EXPECT_TRUE(ExportDriver(x).cmdExecute(nullptr));
    EXPECT_TRUE(Messages().shown.isEmpty());
  }
  // An element row on but not loaded asks for nothing.
  Load().ElemChecked.fill(false);
  blank.gridOn[5] = true;
  Load().ElemLoaded[5] = false;
  EXPECT_FALSE(ExportDriver(blank).cmdExecute(nullptr));
  EXPECT_EQ(MessageTexts(), QStringList{kWhatToRun});
}

// Components are placed on the board part of the new assembly: with none of its elements chosen
// the job would make nothing and still end "Готово!", so the dialog says why and stays open.
TEST_F(ExecuteTest, ANewAssemblyOfComponentsWithoutABoardPartIsRefused) {
  struct Case {
    const char* what;
    int action;
    std::vector<int> rows;
    bool drawings;
    bool refused;
    bool texts3D = false;
  };
  const std::vector<Case> cases = {
      {"top components only", 2, {15}, false, true},
      {"both sides' components, with drawings", 2, {15, 16}, true, true},
      {"bottom components and the board", 2, {0, 16}, false, false},
      {"components on a board part of tracks", 2, {5, 15}, false, false},
      {"drawings only", 2, {}, true, false},
      {"components into the active assembly", 3, {15}, false, false},
      {"components grown in one part", 0, {15}, false, false},
      {"3D texts only", 2, {}, false, true, true},
      {"3D texts on the board's components", 2, {0, 15}, false, false, true},
      {"3D texts on components added to the active assembly", 4, {16}, false, false, true},
  };
  for (const Case& k : cases) {
    c.action = k.action;
    c.gridOn = {};
    for (int row : k.rows) c.gridOn[row] = true;
    Load().ElemChecked = c.gridOn;
    c.drawAsseOn = k.drawings;
    c.attr3DExecOn = k.texts3D;
    Messages().shown.clear();
    Link().log.clear();
    RecordingStatus sb;
    EXPECT_EQ(ExportDriver(c).cmdExecute(&sb), !k.refused) << k.what;
    if (k.refused) {
      EXPECT_EQ(MessageTexts(), QStringList{kNoBoardForAssembly}) << k.what;
      EXPECT_TRUE(Link().log.isEmpty()) << k.what;
    } else {
      EXPECT_TRUE(Messages().shown.isEmpty()) << k.what;
    }
  }
  // A component row with nothing loaded grows nothing: not a reason to refuse.
  c.action = 2;
  c.attr3DExecOn = false;
  c.gridOn = {};
  GridOn({15});
  c.drawAsseOn = true;
  Load().ElemLoaded[15] = false;
  Messages().shown.clear();
  EXPECT_TRUE(ExportDriver(c).cmdExecute(nullptr));
  EXPECT_TRUE(Messages().shown.isEmpty());
}

// A job that would run no step of the chosen action is refused with the dialog open, the link
// not even asked whether its program runs: what counts is what the action runs of the rows as
// the grid shows them, never a switch an earlier export stored, and 3D texts alone grow nothing.
TEST_F(ExecuteTest, AJobThatWouldRunNoStepIsRefused) {
  struct Case {
    const char* what;
    int action;
    std::vector<int> rows;
    bool texts3D;
    bool refused;
  };
  const std::vector<Case> cases = {
      {"3D texts alone in a new part", 0, {}, true, true},
      {"3D texts alone in the active part", 1, {}, true, true},
      {"a new part of no element row", 0, {}, false, true},
      {"an add of no component row", 4, {}, false, true},
      {"an add of 3D texts alone", 4, {}, true, true},
      {"a replace of no component row", 3, {}, false, true},
      {"a replace of the substrate row", 3, {0}, false, true},
      {"a new part of the substrate", 0, {0}, false, false},
      {"a new part of components with their texts", 0, {15}, true, false},
      {"a replace of the bottom components", 3, {16}, false, false},
  };
  for (const Case& k : cases) {
    c.action = k.action;
    c.gridOn = {};
    for (int row : k.rows) c.gridOn[row] = true;
    c.attr3DExecOn = k.texts3D;
    // Every row stored on by an earlier export.
    Load().ElemChecked.fill(true);
    Messages().shown.clear();
    Link().log.clear();
    EXPECT_EQ(ExportDriver(c).cmdExecute(nullptr), !k.refused) << k.what;
    if (k.refused) {
      EXPECT_EQ(MessageTexts(), QStringList{kWhatToRun}) << k.what;
      EXPECT_TRUE(Link().log.isEmpty()) << k.what;
    } else {
      EXPECT_TRUE(Messages().shown.isEmpty()) << k.what;
    }
  }
}

// The board outline drawn as a bow-tie, one loop crossing itself at (20, 15).
EntityArray BowTie() {
  EntityArray loop = {NewLineEntity(1, 0, 0, 40, 30), NewLineEntity(1, 40, 30, 40, 0),
                      NewLineEntity(1, 40, 0, 0, 30), NewLineEntity(1, 0, 30, 0, 0)};
  for (const EntityPtr& e : loop) e->LoopNumber = 1;
  return loop;
}

// An outline that crosses itself is refused, with where it crosses, by every action that grows
// the substrate or a solder mask from it, before the program is asked whether it runs; what
// grows nothing of the outline goes on.
TEST_F(ExecuteTest, AnOutlineThatCrossesItselfIsRefusedWhereTheJobWouldGrowIt) {
  struct Case {
    const char* what;
    int action;
    std::vector<int> rows;
    bool refused;
  };
  const std::vector<Case> cases = {
      {"the substrate in a new part", 0, {0}, true},
      {"the substrate into the active part", 1, {0}, true},
      {"the board part of a new assembly", 2, {0, 15}, true},
      {"the top solder mask", 2, {11}, true},
      {"the bottom solder mask", 0, {12}, true},
      {"tracks only", 2, {5}, false},
      {"components into the active assembly", 4, {15}, false},
  };
  Board().BoardLAC = BowTie();
  for (const Case& k : cases) {
    c.action = k.action;
    c.gridOn = {};
    for (int row : k.rows) c.gridOn[size_t(row)] = true;
    Messages().shown.clear();
    Link().log.clear();
    EXPECT_EQ(ExportDriver(c).cmdExecute(nullptr), !k.refused) << k.what;
    if (k.refused) {
      EXPECT_EQ(MessageTexts(), QStringList{SelfCrossingOutlineText({20, 15})}) << k.what;
      EXPECT_TRUE(Link().log.isEmpty()) << k.what;
    } else {
      EXPECT_TRUE(Messages().shown.isEmpty()) << k.what;
    }
  }
  // The place in the locale's numbers.
  App().DecimalSign = QStringLiteral(",");
  EXPECT_EQ(SelfCrossingOutlineText({20, 15.25}),
            QStringLiteral("Контур печатной платы пересекает сам себя в точке X = 20 мм, Y = "
                           "15,25 мм. Основание печатной платы и маски по такому контуру не "
                           "строятся.\r\rИсправьте контур в проекте платы или снимите отметки "
                           "основания и масок на странице «Плата печатная»."));
}

TEST_F(ExecuteTest, ConnectionShowsItsStatusAndCopiesTheGridIntoTheChosenElements) {
  GridOn({0, 3, 9, 16, 19});
  c.drawPlateOn = true;
  Load().ElemChecked[4] = true;    // a row the grid no longer has on
  Load().ElemChecked[19] = false;  // outside 3..16: left alone
  App().bStopProcess = true;
  RecordingStatus sb;
  ASSERT_TRUE(ExportDriver(c).cmdExecute(&sb));
  EXPECT_FALSE(App().bStopProcess);
  EXPECT_EQ(sb.history, (QList<QString>{QStringLiteral("Подключение к SolidWorks..."), QString()}));
  EXPECT_EQ(Link().Members(), QStringList{QStringLiteral("IsOpen")});
  for (int i = 0; i < kElementCount; ++i) {
    const bool expected = (i >= 3 && i <= 16) ? c.gridOn[i] : false;
    EXPECT_EQ(Load().ElemChecked[i], expected) << i;
  }
}

TEST_F(ExecuteTest, RefusedConnectionKeepsTheDialogOpenWithTheLinksOwnMessage) {
  GridOn({3});
  c.drawPlateOn = true;
  Link().connects = false;
  RecordingStatus sb;
  EXPECT_FALSE(ExportDriver(c).cmdExecute(&sb));
  EXPECT_EQ(MessageTexts(), QStringList{QStringLiteral("Не удалось подключиться к SolidWorks.")});
  EXPECT_FALSE(Load().ElemChecked[3]);
  EXPECT_EQ(sb.Text(), QString());

  // No link for the system: a message of its own.
  InstallMcadLinks({});
  Messages().shown.clear();
  EXPECT_FALSE(ExportDriver(c).cmdExecute(&sb));
  EXPECT_EQ(MessageTexts(), QStringList{kNoMcadSelected});
}

TEST_F(ExecuteTest, OnlyActionsOnTheActiveDocumentAttachToARunningSolidWorksOnly) {
  c.drawPlateOn = true;
  const std::vector<bool> expected = {false, true, false, true, true, false, false};
  for (int action = 0; action <= 6; ++action) {
    c.action = action;
    ASSERT_TRUE(ExportDriver(c).cmdExecute(nullptr));
  }
  EXPECT_EQ(Link().onlyLoaded, expected);
  // The other systems have no such choice.
  c.mcad = kMcadInventor;
  c.action = 1;
  ASSERT_TRUE(ExportDriver(c).cmdExecute(nullptr));
  EXPECT_EQ(Link(kMcadInventor).onlyLoaded, std::vector<bool>{false});
}

TEST_F(ExportTest, ProgramLinksRefuseTheConnectionWithTheirOwnMessages) {
  // The program's three links cannot reach their programs here; each says so in its own words.
  struct Row {
    std::shared_ptr<IMcadLink> link;
    bool onlyLoaded;
    QString connecting;
    QString message;
    bool panelCleared = false;  // the panel is emptied once the connection has failed
  };
  const std::vector<Row> rows = {
      {std::make_shared<cls_SW>(), true, QStringLiteral("Подключение к SolidWorks..."),
       QStringLiteral("SolidWorks не загружен или\r\nне удалось подключиться к загруженному "
                      "SolidWorks."),
       true},
      {std::make_shared<cls_SW>(), false, QStringLiteral("Подключение к SolidWorks..."),
       QStringLiteral("Не удалось подключиться к SolidWorks."), true},
      {std::make_shared<cls_AI>(), false, QString(),
       QStringLiteral("Не удалось подключиться к Autodesk Inventor.")},
      {std::make_shared<cls_CA>(), false, QStringLiteral("Подключение к CATIA..."),
       QStringLiteral("Не удалось подключиться к CATIA."), true},
  };
  InstallCatiaClass(nullptr);
  for (const Row& r : rows) {
    Messages().shown.clear();
    RecordingStatus panel;
    EXPECT_FALSE(r.link->IsOpen(&panel, r.onlyLoaded));
    if (r.panelCleared) {
      EXPECT_EQ(panel.history.value(0), r.connecting);
      EXPECT_EQ(panel.Text(), QString());
    } else {
      EXPECT_EQ(panel.Text(), r.connecting);
    }
    EXPECT_EQ(MessageTexts(), QStringList{r.message});
    EXPECT_FALSE(r.link->CreatePlate({}));
    // Inventor's part number comes through its Apprentice server, whose failure reaches the
    // caller's handler; the other links have none to give.
    if (r.link->SystemName() == QStringLiteral("Autodesk Inventor"))
      EXPECT_THROW(r.link->PartNumber(QStringLiteral("/m/a.sldprt")), std::exception);
    else
      EXPECT_EQ(r.link->PartNumber(QStringLiteral("/m/a.sldprt")), QString());
  }
  EXPECT_TRUE(cls_SW().OffersMountingViews());
  EXPECT_TRUE(cls_AI().OffersMountingViews());
  EXPECT_FALSE(cls_CA().OffersMountingViews());
}

TEST_F(ExportTest, EveryActionCallsTheLinkWithTheFullArgumentLists) {
  GridOn({0, 1, 5, 15, 16, 17});
  Load().ElemLoaded[1] = false;  // not loaded: not grown
  Settings().ElemExtrudeColor[0] = 0x336699;
  c.copperOneFileOn = true;
  c.clearanceTop = {QStringLiteral("0,3"), true, true};
  c.clearanceBot = {QStringLiteral("0,7"), false, false};
  c.attr3DIndex = 2;
  c.attrColor3D = 255;
  c.attrCoefficient3D = 0.8;
  c.fixComponents = true;
  c.excludeFromBOMChecked = true;
  Settings().CopyModels = true;
  Settings().ClearComponentsPCB = false;
  const QString colors = QStringLiteral("0:") + QString::number(0x336699) + QStringLiteral(" 5:") +
                         QString::number(Settings().ElemExtrudeColor[5]);

  struct Row {
    int action;
    bool attr3D;
    QStringList members;
    QString firstCall;  // the whole argument list of the first call
  };
  const QString monolith =
      QStringLiteral("bElemExtr=[0 5 15 16 17], sArrColor=[") + colors + QStringLiteral(" 15:") +
      QString::number(Settings().ElemExtrudeColor[15]) + QStringLiteral(" 16:") +
      QString::number(Settings().ElemExtrudeColor[16]) + QStringLiteral(" 17:") +
      QString::number(Settings().ElemExtrudeColor[17]) +
      QStringLiteral(
          "], sTemplatePlate=\"part.prtdot\", sTemplateAsse=\"asm.asmdot\", bCPCB=0, "
          "bCopperOneFile=1, bElemTopOneFile=0, bElemBotOneFile=0, dTopClearance_mm=0.3, "
          "dBotClearance_mm=0, iAttrAdd=%1, s3DAttrPos=\"1\", s3DFontSizeMax=\"5,00\", "
          "s3DFontSizeMin=\"1,00\", d3DFontSizeCoef=0.8, n3DAttrColor=255, bActiveMonolit=%2, "
          "lblStatus1=lblStatus1, lblStatus2=lblStatus2");
  const QString plate =
      QStringLiteral("bElemExtr=[0 5 17], sArrColor=[") + colors + QStringLiteral(" 17:") +
      QString::number(Settings().ElemExtrudeColor[17]) +
      QStringLiteral(
          "], sTemplatePlate=\"part.prtdot\", sTemplateAsse=\"asm.asmdot\", bCPCB=0, "
          "bCopperOneFile=1, bElemTopOneFile=0, bElemBotOneFile=0, dTopClearance_mm=0.3, "
          "dBotClearance_mm=0, lblStatus1=lblStatus1, lblStatus2=lblStatus2, bCopyModels=1, "
          "bEmptyCompsPCB=0, bNewAssemblyFollows=1");
  const QString assembly = QStringLiteral(
      "iAttrAdd=%1, s3DAttrPos=\"1\", sTemplatePart=\"part.prtdot\", "
      "sTemplateAsse=\"asm.asmdot\", dPlateThick_mm=1.5, bFix=1, sFontSizeMax=\"5,00\", "
      "sFontSizeMin=\"1,00\", dFontSizeCoef=0.8, n3DAttrColor=255, bCopyModels=1, "
      "bCompsOnlyReplace=%2, bCompsOnlyAdd=%3, bCompsExcludeFromBOM=1, lblStatus1=lblStatus1, "
      "lblStatus2=lblStatus2");
  const QStringList both = {QStringLiteral("CreatePlate"), QStringLiteral("CreateUpdateAssembly")};
  const std::vector<Row> rows = {
      {0, true, {QStringLiteral("CreateMonolith")}, monolith.arg(2).arg(0)},
      {0, false, {QStringLiteral("CreateMonolith")}, monolith.arg(-1).arg(0)},
      {1, true, {QStringLiteral("CreateMonolith")}, monolith.arg(2).arg(1)},
      {2, true, both, plate},
      {3, false, {QStringLiteral("CreateUpdateAssembly")}, assembly.arg(-1).arg(1).arg(0)},
      {4, true, {QStringLiteral("CreateUpdateAssembly")}, assembly.arg(2).arg(0).arg(1)},
      // Notes on a drawing view grow nothing even with rows on.
      {5, false, {}, QString()},
  };
  for (const Row& row : rows) {
    RecordingMcadLink& link = Link();
    link.log.clear();
    c.action = row.action;
    c.attr3DExecOn = row.attr3D;
    ExportDriver(c).Execute(&lbl1, &lbl2);
    EXPECT_EQ(link.Members(), row.members) << row.action;
    if (!row.members.isEmpty()) {
      EXPECT_EQ(link.log.front(), row.members.front() + '(' + row.firstCall + ')') << row.action;
    }
  }
  // The new assembly after its board part, with the 3D texts.
  EXPECT_EQ(Link().assemblies.size(), 3u);
  EXPECT_EQ(ArgsText(Link().assemblies.front()), assembly.arg(2).arg(0).arg(0));
  EXPECT_EQ(Link().monoliths.front().lblStatus1, &lbl1);
  EXPECT_EQ(Link().monoliths.front().lblStatus2, &lbl2);
  EXPECT_DOUBLE_EQ(Export().PlateThick, 1.5);
  EXPECT_DOUBLE_EQ(Board().OutlineGap, 0.001);
}

TEST_F(ExportTest, NoBoardPartNoAssembly) {
  GridOn({0, 15});
  Link().makesBoardPart = false;
  ExportDriver(c).Execute(&lbl1, &lbl2);
  EXPECT_EQ(Link().Members(), QStringList{QStringLiteral("CreatePlate")});

  // Only the component rows on: nothing to make a board part of, so nothing is called.
  Link().log.clear();
  c.gridOn = {};
  GridOn({15, 16});
  ExportDriver(c).Execute(&lbl1, &lbl2);
  EXPECT_TRUE(Link().log.isEmpty());
  // Replacing in the active assembly needs no board part.
  c.action = 3;
  ExportDriver(c).Execute(&lbl1, &lbl2);
  EXPECT_EQ(Link().Members(), QStringList{QStringLiteral("CreateUpdateAssembly")});
}

TEST_F(ExportTest, CombinedBoardNeedsARowOnLoadedAndInItsOwnFile) {
  struct Row {
    int element;
    bool loaded;
    QString place;
    bool expected;
  };
  const std::vector<Row> rows = {
      {5, true, "1", true},  {1, true, "1", true},   {14, true, "1", true}, {5, false, "1", false},
      {5, true, "0", false}, {15, true, "1", false}, {0, true, "1", false},
  };
  for (const Row& r : rows) {
    ExportChoices x = c;
    x.gridOn = {};
    x.gridOn[r.element] = true;
    Load().ElemLoaded.fill(true);
    Load().ElemLoaded[r.element] = r.loaded;
    Settings().ElemExtrudePlace.fill(QStringLiteral("0"));
    if (r.element >= 1 && r.element <= 16) Settings().ElemExtrudePlace[r.element] = r.place;
    EXPECT_EQ(ExportDriver(x).CombinedBoard(), r.expected) << r.element;
  }
}

TEST_F(ExportTest, ClearanceCountsOnlyForAVisibleOrEnabledCombo) {
  struct Row {
    ComboChoice combo;
    double expected;
  };
  const std::vector<Row> rows = {
      {{QStringLiteral("0,25"), true, true}, 0.25},
      {{QStringLiteral("0.25"), true, false}, 0.25},
      {{QStringLiteral("0,25 мм"), false, true}, 0.25},
      {{QStringLiteral("0,25"), false, false}, 0},
  };
  for (const Row& r : rows) {
    c.clearanceTop = r.combo;
    c.clearanceBot = r.combo;
    ExportDriver d(c);
    EXPECT_DOUBLE_EQ(d.ClearanceValue(7), r.expected) << r.combo.text.toStdString();
    EXPECT_DOUBLE_EQ(d.ClearanceValue(8), r.expected);
    EXPECT_DOUBLE_EQ(d.ClearanceValue(9), 0);
  }
}

class DrawingScaleTest : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override { App().DecimalSign = QString::fromLatin1(GetParam()); }
};

TEST_P(DrawingScaleTest, ScaleIsTheNumberBeforeTheColonUnderEitherDecimalSign) {
  EXPECT_DOUBLE_EQ(DrawingScale(QStringLiteral("2,5 : 1")), 2.5);
  EXPECT_DOUBLE_EQ(DrawingScale(QStringLiteral("2.5 : 1")), 2.5);
  EXPECT_DOUBLE_EQ(DrawingScale(QStringLiteral("1 : 2")), 1);
  EXPECT_DOUBLE_EQ(DrawingScale(QStringLiteral("10:1")), 10);
}

INSTANTIATE_TEST_SUITE_P(BothSigns, DrawingScaleTest, ::testing::Values(",", "."));

TEST_F(ExportTest, DrawingsWithNotesPerSideAndView) {
  c.drawPlateOn = true;
  c.drawAsseOn = true;
  c.applyAttrIndex = 3;
  c.execAttrInSideView = true;
  struct Row {
    int action;
    bool combined;
    QString asseDrawing;
  };
  const std::vector<Row> rows = {
      // Everything in one part: the assembly drawing is a drawing of that part.
      {0, false,
       "dScale=1, bPlateDoc=1, bCPCB=1, bAsseDoc=0, sTemplateDrawPP=\"board.drwdot\", "
       "sTemplateDrawSB=\"\", lblStatus1=lblStatus1, lblStatus2=lblStatus2"},
      {1, true,
       "dScale=1, bPlateDoc=0, bCPCB=0, bAsseDoc=1, sTemplateDrawPP=\"\", "
       "sTemplateDrawSB=\"asm.drwdot\", lblStatus1=lblStatus1, lblStatus2=lblStatus2"},
      {2, false,
       "dScale=1, bPlateDoc=0, bCPCB=0, bAsseDoc=1, sTemplateDrawPP=\"\", "
       "sTemplateDrawSB=\"asm.drwdot\", lblStatus1=lblStatus1, lblStatus2=lblStatus2"},
  };
  for (const Row& r : rows) {
    Link().drawings.clear();
    Link().notes.clear();
    c.action = r.action;
    c.gridOn = {};
    Settings().ElemExtrudePlace.fill(QStringLiteral("0"));
    if (r.combined) {
      c.gridOn[5] = true;
      Settings().ElemExtrudePlace[5] = QStringLiteral("1");
    }
    ExportDriver(c).Execute(&lbl1, &lbl2);
    ASSERT_EQ(Link().drawings.size(), 2u);
    EXPECT_EQ(ArgsText(Link().drawings[0]),
              QStringLiteral("dScale=2.5, bPlateDoc=1, bCPCB=%1, bAsseDoc=0, "
                             "sTemplateDrawPP=\"board.drwdot\", sTemplateDrawSB=\"\", "
                             "lblStatus1=lblStatus1, lblStatus2=lblStatus2")
                  .arg(r.combined ? 1 : 0));
    EXPECT_EQ(ArgsText(Link().drawings[1]), r.asseDrawing) << r.action;
    ASSERT_EQ(Link().notes.size(), 2u);
    EXPECT_EQ(ArgsText(Link().notes[0]),
              "dSignSide=1, arrComp=\"R1\", iAttrAdd=3, sAttrPos=\"2\", sFontSize=\"2,5\", "
              "bOnlyInSideView=1, lblStatus1=lblStatus1, lblStatus2=lblStatus2, lNumbView=1");
    EXPECT_EQ(ArgsText(Link().notes[1]),
              "dSignSide=-1, arrComp=\"C7\", iAttrAdd=3, sAttrPos=\"2\", sFontSize=\"2,5\", "
              "bOnlyInSideView=1, lblStatus1=lblStatus1, lblStatus2=lblStatus2, lNumbView=3");
  }
}

TEST_F(ExportTest, NotesOnTheSelectedViewOnly) {
  c.action = 5;
  c.attr2DOnlyIndex = 1;
  GridOn({0, 5});  // no model is grown for this action
  Board().CheckedElemCount[15] = 4;
  Board().CheckedElemCount[16] = 3;
  struct Row {
    bool fromLayer;
    int side;
    QString expected;
  };
  const std::vector<Row> rows = {
      {true, 0, "dSignSide=1, arrComp=\"R1\", iAttrAdd=1"},
      {true, 1, "dSignSide=-1, arrComp=\"C7\", iAttrAdd=1"},
      {false, 0, QString()},
  };
  for (const Row& r : rows) {
    Link().log.clear();
    Link().notes.clear();
    c.attrFromLayerChecked = r.fromLayer;
    c.attrFromLayerIndex = r.side;
    ExportDriver(c).Execute(&lbl1, &lbl2);
    EXPECT_EQ(Export().ItemsLeft, 7);
    if (r.expected.isEmpty()) {
      EXPECT_TRUE(Link().log.isEmpty());
      continue;
    }
    EXPECT_EQ(Link().Members(), QStringList{QStringLiteral("AttrToDrawView")});
    EXPECT_TRUE(ArgsText(Link().notes[0]).startsWith(r.expected));
    EXPECT_EQ(Link().notes[0].lNumbView, -1);
  }
}

TEST_F(ExportTest, NotesOfTheClipboardsDesignatorsAreDeletedOnlyWhenAsked) {
  c.action = 5;
  c.mcad = kMcadInventor;
  c.refDesDelChecked = true;
  Doubles().clipboard->SetText(QStringLiteral("R1-R3, C7\r\nnot one"));
  {
    AppState job;
    StepFailureWatch watch(&job);
    ExportDriver(c).Execute(&lbl1, &lbl2);
    // The entry that is no designator is named after the others were deleted, and the job ends
    // with errors: a note it meant may be left.
    EXPECT_TRUE(job.bStepFailed);
  }
  EXPECT_EQ(Link(kMcadInventor).LogText(),
            "RefDesDelelte(arrRefDes=\"R1,R2,R3,C7\", lblStatus1=lblStatus1, "
            "lblStatus2=lblStatus2)");
  EXPECT_EQ(MessageTexts(), QStringList{"Не прочитаны записи списка — 1\r\n\r\nnotone"});
  Messages().shown.clear();
  // Notes from the layer win; an empty clipboard gives its message and no call.
  c.attrFromLayerChecked = true;
  ExportDriver(c).Execute(&lbl1, &lbl2);
  EXPECT_EQ(Link(kMcadInventor).Members(), (QStringList{"RefDesDelelte", "AttrToDrawView"}));
  c.attrFromLayerChecked = false;
  Doubles().clipboard->SetText(QStringLiteral("nothing here"));
  ExportDriver(c).Execute(&lbl1, &lbl2);
  EXPECT_EQ(Link(kMcadInventor).Members().size(), 2);
  EXPECT_EQ(MessageTexts(), QStringList{"БПО в буфере обмена не обнаружены"});
}

TEST_F(ExportTest, MountingViewsForSolidWorksAndInventor) {
  c.action = 6;
  c.onActiveSheet = true;
  c.onlyMissingViewsOn = true;
  c.replaceAll = true;
  Settings().CopyModels = true;
  c.createMVOn = true;
  ExportDriver(c).Execute(&lbl1, &lbl2);
  c.createMVOn = false;
  c.replaceMVOn = true;
  ExportDriver(c).Execute(&lbl1, &lbl2);
  ASSERT_EQ(Link().mountings.size(), 2u);
  EXPECT_EQ(ArgsText(Link().mountings[0]),
            "bInToActiveSheet=1, bInsertMissingViews=1, bReplaceAll=0, bReplaceSel=0, "
            "bCopyModelsToCompPCB=1, lblStatus1=lblStatus1, lblStatus2=lblStatus2");
  EXPECT_EQ(ArgsText(Link().mountings[1]),
            "bInToActiveSheet=1, bInsertMissingViews=0, bReplaceAll=1, bReplaceSel=0, "
            "bCopyModelsToCompPCB=1, lblStatus1=lblStatus1, lblStatus2=lblStatus2");
  // Inventor inserts them too; a link without mounting views is not asked.
  c.mcad = kMcadInventor;
  Link(kMcadInventor).mountingViews = true;
  ExportDriver(c).Execute(&lbl1, &lbl2);
  ASSERT_EQ(Link(kMcadInventor).mountings.size(), 1u);
  EXPECT_EQ(ArgsText(Link(kMcadInventor).mountings[0]), ArgsText(Link().mountings[1]));
  c.mcad = kMcadCatia;
  Link(kMcadCatia).mountingViews = false;
  ExportDriver(c).Execute(&lbl1, &lbl2);
  EXPECT_TRUE(Link(kMcadCatia).log.isEmpty());
}

TEST_F(ExportTest, InvalidFontSizeEndsTheExportBeforeAnythingIsMade) {
  GridOn({0});
  c.drawAsseOn = true;
  c.attrFontSizeInvalid = true;
  int focused = 0;
  c.focusAttrFontSize = [&] { ++focused; };
  ExportDriver(c).Execute(&lbl1, &lbl2);
  EXPECT_EQ(MessageTexts(), QStringList{kNoFontSize});
  EXPECT_EQ(focused, 1);
  EXPECT_TRUE(Link().log.isEmpty());
  // Without an assembly drawing the red size does not matter.
  c.drawAsseOn = false;
  ExportDriver(c).Execute(&lbl1, &lbl2);
  EXPECT_EQ(focused, 1);
  EXPECT_FALSE(Link().log.isEmpty());
}

TEST_F(ExportTest, AStopEndsTheExportAtEachPoll) {
  GridOn({0});
  c.drawPlateOn = true;
  c.drawAsseOn = true;
  c.createMVOn = true;
  const QStringList all = {"CreatePlate",        "CreateUpdateAssembly", "CreateDrawingViews",
                           "CreateDrawingViews", "AttrToDrawView",       "AttrToDrawView",
                           "InsertMountingViews"};
  // Stopping during call n leaves the calls up to n.
  for (int n = 0; n < all.size(); ++n) {
    RecordingMcadLink& link = Link();
    link.log.clear();
    int calls = 0;
    link.during = [&](const QString&) {
      if (calls++ == n) App().bStopProcess = true;
    };
    App().bStopProcess = false;
    ExportDriver(c).Execute(&lbl1, &lbl2);
    EXPECT_EQ(link.Members(), all.mid(0, n + 1)) << n;
  }
}

// A bow-tie board through the job window in each program: Inventor grew one lobe, CATIA and
// SolidWorks both, and each job said "Готово!". Now the execute command names where the outline
// crosses itself and no program is started on anything.
using CrossingOutlineJob = StandInJobTest;

TEST_F(CrossingOutlineJob, NoProgramGrowsAnOutlineThatCrossesItself) {
  const char* parts[] = {"board.ipt", "board.CATPart", "board.sldprt"};
  for (int mcad : {kMcadSolidWorks, kMcadInventor, kMcadCatia}) {
    SCOPED_TRACE(mcad);
    Board().BoardLAC = BowTie();
    Start(mcad);
    c.action = 2;
    c.gridOn = {};
    GridOn({0, 11, 12});
    Doubles().dialogs->files = {dir.filePath(QString::fromLatin1(parts[mcad]))};
    EXPECT_FALSE(ExportThroughJobWindow(c, &lbl1, &lbl2));
    EXPECT_EQ(MessageTexts(), QStringList{SelfCrossingOutlineText({20, 15})});
    const qsizetype documents = sw   ? sw->Documents().size()
                                : ai ? ai->OpenDocuments().size()
                                     : ca->documents.size();
    EXPECT_EQ(documents, 0);
    Messages().shown.clear();
    StandInLifetime::End();
    sw = nullptr;
    ai = nullptr;
    ca = nullptr;
  }
}

}  // namespace
