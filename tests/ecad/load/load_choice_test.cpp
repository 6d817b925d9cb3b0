#include "ecad/load/load_choice.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "common/test_support.h"
#include "ecad/live/live_link.h"
#include "ecad/load/source_reader.h"
#include "model/board_model.h"
#include "shell/app_state.h"
#include "shell/ecad_windows.h"
#include "shell/elements.h"
#include "shell/load_state.h"
#include "shell/settings.h"
#include "shell/sinks.h"

namespace {

void ResetState() {
  Board().reset();
  Load().reset();
  Settings().reset();
  Elements().reset();
  App().reset();
  EcadWin().reset();
  FillingArrays();
  Settings().CreateLogFile = false;  // no load report beside the fixtures
}

QStringList Shown() {
  QStringList out;
  for (const RecordedMessage& m : Doubles().messages->shown) out << m.text;
  return out;
}

class LoadChoiceTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetState(); }
  void Touch(const QString& name) {
    QFile f(dir_.filePath(name));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  }
  QTemporaryDir dir_;
};

TEST_F(LoadChoiceTest, IdfLibraryPartnerFollowsThePairOrderIgnoringCase) {
  const struct {
    QStringList files;  // beside the board
    const char* board;
    const char* partner;  // empty: none
  } cases[] = {
      {{"x.lib", "x.pro"}, "x.brd", "x.lib"},
      {{"x.pro"}, "x.brd", "x.pro"},
      {{"b.emp"}, "b.EMN", "b.emp"},
      {{"C.EMP"}, "c.emn", "C.EMP"},  // the partner's own spelling
      {{"d.ldf"}, "d.bdf", "d.ldf"},
      {{"e.lib"}, "e.emn", ""},  // ".lib" is no partner of ".emn"
      {{"noext.emp"}, "noext", ""},
      {{}, "f.idf", ""},
  };
  for (const auto& c : cases) {
    QTemporaryDir dir;
    for (const QString& f : c.files) {
      QFile file(dir.filePath(f));
      ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    Load().IdfFiles = {QString(), dir.filePath(QString::fromLatin1(c.board)), QStringLiteral("old"),
                       QStringLiteral("old")};
    const QString found = FindIdfLibraryFile();
    const QString expected = *c.partner ? dir.filePath(QString::fromLatin1(c.partner)) : QString();
    EXPECT_EQ(found, expected) << c.board;
    EXPECT_EQ(Load().IdfFiles[3], expected) << c.board;
    EXPECT_EQ(Load().IdfFiles[2], QString::fromLatin1(c.partner)) << c.board;
  }
}

TEST_F(LoadChoiceTest, AllSideStateIsTheSidesCommonValueElseGrey) {
  std::array<int, 20> on{};
  on.fill(kSwitchOn);
  EXPECT_EQ(AllSideState(on, 0), kSwitchOn);
  EXPECT_EQ(AllSideState(on, 1), kSwitchOn);
  std::array<int, 20> mixed = on;
  mixed[15] = kSwitchOff;  // last top switch
  EXPECT_EQ(AllSideState(mixed, 0), kSwitchGrey);
  EXPECT_EQ(AllSideState(mixed, 1), kSwitchOn);
  // Holes (17..19) and the substrate belong to no side.
  std::array<int, 20> sidesOff{};
  sidesOff.fill(kSwitchOff);
  sidesOff[0] = kSwitchGrey;
  sidesOff[17] = sidesOff[18] = sidesOff[19] = kSwitchOn;
  EXPECT_EQ(AllSideState(sidesOff, 0), kSwitchOff);
  EXPECT_EQ(AllSideState(sidesOff, 1), kSwitchOff);
}

TEST_F(LoadChoiceTest, RowsAndColourBoxesFollowTheSource) {
  // element, tab, shown
  const struct {
    int element, k;
    bool shown;
  } rows[] = {{7, 2, false}, {8, 2, false}, {7, 1, true},   {11, 1, false}, {12, 2, false},
              {11, 3, true}, {12, 4, true}, {11, 5, false}, {5, 2, true},   {19, 1, true}};
  for (const auto& r : rows) EXPECT_EQ(ElemRowShown(r.element, r.k), r.shown) << r.element;

  const ElemColorBox loaded = ElemColorBoxOf(5, 0x00FF00, true, 1);
  EXPECT_TRUE(loaded.visible);
  EXPECT_EQ(loaded.color, 0x00FF00u);
  const ElemColorBox off = ElemColorBoxOf(5, 0x00FF00, false, 1);
  EXPECT_FALSE(off.visible);
  EXPECT_EQ(off.color, kColorButtonFace);
  EXPECT_FALSE(ElemColorBoxOf(11, 0x0000FF, true, 1).visible);  // masks are not read from Altium
  EXPECT_TRUE(ElemColorBoxOf(11, 0x0000FF, true, 4).visible);
  const ElemColorBox byHeight = ElemColorBoxOf(15, -1, true, 1);  // coloured by height
  EXPECT_FALSE(byHeight.visible);
  EXPECT_EQ(byHeight.color, kColorButtonFace);
}

TEST_F(LoadChoiceTest, ElementSwitchesAreOnUnlessStoredAsZero) {
  auto& store = Doubles().settings->values;
  store[QStringLiteral("tavrix/Settings/ElemLoad3")] = QStringLiteral("0");
  store[QStringLiteral("tavrix/Settings/ElemLoad4")] = QStringLiteral("2");
  store[QStringLiteral("tavrix/Settings/ElemLoad0")] = QStringLiteral("0");  // no such switch
  ElementSwitches loaded;
  loaded.fill(false);
  ReadElemLoadSwitches(loaded, Elements().ElemLoadSettingKey);
  for (int i = 0; i < 20; ++i) EXPECT_EQ(loaded[i], i != 3) << i;
}

// The reader choice: which reader runs for each source and condition, and what it reads.
TEST_F(LoadChoiceTest, TheReaderOfTheSourceRunsWhenItsConditionHolds) {
  const QString demo = QStringLiteral(VELMORA_EXAMPLES "/demo_board.PcbDoc");
  const QString idf = TestDataDir() + QStringLiteral("/idf/");
  const struct {
    const char* what;
    const char* kind;
    std::function<void()> arrange;
    bool applied;
    QStringList liveCalls;
    bool modelFilled;
  } cases[] = {
      {"P-CAD window",
       "3",
       [] { EcadWin().PcadWindowTitle = QStringLiteral("P-CAD 2006 PCB"); },
       true,
       {"ReadPCData"},
       false},
      {"P-CAD without window", "3", [] {}, false, {}, false},
      {"Expedition window",
       "2",
       [] { EcadWin().ExpeditionWindowTitle = QStringLiteral("Expedition PCB - a.pcb"); },
       true,
       {"ReadEPData"},
       false},
      {"Expedition title but Altium kind",
       "1",
       [] { EcadWin().ExpeditionWindowTitle = QStringLiteral("Expedition PCB"); },
       false,
       {},
       false},
      {"Altium slot 1",
       "1",
       [&] {
         Load().AdFilePaths[1] = demo;
         Load().AdFileNames[1] = QStringLiteral("demo_board.PcbDoc");
       },
       true,
       {},
       true},
      {"Altium name only in slot 0",
       "1",
       [&] { Load().AdFileNames[0] = QStringLiteral("demo_board.PcbDoc"); },
       false,
       {},
       false},
      {"IDF pair",
       "4",
       [&] {
         Load().IdfFiles = {QStringLiteral("hand.emn"), idf + "hand.emn",
                            QStringLiteral("hand.emp"), idf + "hand.emp"};
       },
       true,
       {},
       true},
      {"IDF without file", "4", [] {}, false, {}, false},
      {"CAM with a file",
       "5",
       [] { Load().IdfFiles[0] = QStringLiteral("x.cam"); },
       true,
       {},
       false},
      {"CAM without file", "5", [] {}, false, {}, false},
  };
  for (const auto& c : cases) {
    ResetState();
    Load().ElemLoaded.fill(true);
    auto link = std::make_unique<RecordingLiveLink>();
    RecordingLiveLink* live = link.get();
    InstallLiveLink(std::move(link));
    Settings().SourceKind = QString::fromLatin1(c.kind);
    c.arrange();
    RecordingStatus panel;
    EXPECT_EQ(ReadSourceBoard(1, &panel), c.applied) << c.what;
    EXPECT_EQ(live->calls, c.liveCalls) << c.what;
    EXPECT_EQ(!Board().CompsTop.empty() || !Board().CompsBot.empty(), c.modelFilled) << c.what;
    EXPECT_EQ(!Board().BoardLAC.empty(), c.modelFilled) << c.what;
  }
}

TEST_F(LoadChoiceTest, WithoutRunningDesignsNothingIsFound) {
  InstallLiveLink(nullptr);
  Load().EcadFilePath = QStringLiteral("/old/a.pcb");
  Load().EcadFileName = QStringLiteral("a.pcb");
  EXPECT_FALSE(InstalDBXDLL());
  EXPECT_FALSE(PcadIsOpen(QString()));
  EXPECT_TRUE(Load().EcadFilePath.isEmpty());
  EXPECT_TRUE(Load().EcadFileName.isEmpty());
  EXPECT_FALSE(ConnectExpedition(false));
  EXPECT_FALSE(ConnectExpedition(true));
  App().bStopProcess = true;
  EXPECT_FALSE(ConnectExpedition(true));  // at once, without a message, while stopping
  EXPECT_EQ(Shown(), (QStringList{kPcadFileUnavailable, kNoExpeditionAccess}));
}

TEST_F(LoadChoiceTest, TheRecordingLinkNamesTheOpenDesigns) {
  RecordingLiveLink link;
  link.expeditionDocument = QStringLiteral("/designs/board.pcb");
  EXPECT_TRUE(link.ConnectExpedition(false));
  EXPECT_EQ(Load().EcadFilePath, QStringLiteral("/designs/board.pcb"));
  EXPECT_FALSE(link.PcadIsOpen(QString()));  // no DBX library
  link.dbxAvailable = true;
  link.pcadDesign = QStringLiteral("/designs/main.pcb");
  EXPECT_TRUE(link.PcadIsOpen(QString()));
  EXPECT_EQ(Load().EcadFileName, QStringLiteral("main.pcb"));
  EXPECT_EQ(Shown(), QStringList{kPcadFileUnavailable});
}

}  // namespace
