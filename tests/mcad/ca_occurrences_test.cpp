// The CATIA link's read-back and move on the stand-in CATIA: which products it accepts, the
// moves it finds and records, and the instances it puts back.

#include "ca_assembly_fixture.h"
#include "mcad/occurrence_match.h"
#include "shell/angles.h"
#include "shell/app_state.h"
#include "shell/messages.h"

namespace {

// A label that asks for a stop when it is told a given text.
class StoppingLabel : public RecordingStatusLabel {
 public:
  explicit StoppingLabel(QString at) : at_(std::move(at)) {}
  void SetText(const QString& text) override {
    RecordingStatusLabel::SetText(text);
    if (text == at_) App().bStopProcess = true;
  }

 private:
  QString at_;
};

class CaOccurrencesTest : public CaBoardTest {
 protected:
  // A new assembly of the board's components, made by the link and left active.
  void Build() {
    AssemblyArgs a;
    a.dPlateThick_mm = 1.5;
    link.CreateUpdateAssembly(a);
    ASSERT_NE(Assembly(), nullptr);
    ASSERT_TRUE(ShownMessages().isEmpty()) << ShownMessages().join('|').toStdString();
  }
  int Run(bool modify, StatusLabel* label2 = nullptr) {
    OccurrencesArgs a;
    a.bModify = modify;
    a.pbAll = &bar;
    a.lblStatus1 = &lbl1;
    a.lblStatus2 = label2 ? label2 : &lbl2;
    return link.OccurrencesQueryOrModify(a);
  }
  void MoveInstance(const QString& refDes, const CaPosition& p) { Instance(refDes)->position = p; }
  RecordingProgressBar bar;
  RecordingStatusLabel lbl1, lbl2;
};

TEST_F(CaOccurrencesTest, OnlyAProductBuiltFromTheLoadedFileIsAccepted) {
  Placed(Board().CompsTop, "R1", "R0805", 10, 5, 0);
  link.reachable = false;
  EXPECT_EQ(Run(false), 0);
  EXPECT_TRUE(ShownMessages().isEmpty());
  link.reachable = true;
  app->Add("Part");
  EXPECT_EQ(Run(false), 0);
  auto* product = dynamic_cast<CaProductDocument*>(app->Add("Product"));
  EXPECT_EQ(Run(false), 0);
  product->product->parameters->CreateString("ECAD_FILE_NAME", "other.PcbDoc");
  EXPECT_EQ(Run(true), 0);
  EXPECT_EQ(ShownMessages(),
            (QStringList{"Сборка не доступна",
                         "Внести изменения можно только в сборку, созданную по файлу x.PcbDoc",
                         "Внести изменения можно только в сборку, созданную по файлу x.PcbDoc"}));
  // The file name in other letter case is the same file.
  product->product->parameters->Find("ECAD_FILE_NAME")->value = "X.PCBDOC";
  EXPECT_EQ(Run(false), 0);
  EXPECT_EQ(ShownMessages().size(), 3);
  EXPECT_EQ(link.AsmDoc, product);
}

TEST_F(CaOccurrencesTest, ReadingRecordsTheMovesAndClearsStaleOnes) {
  ComponentPtr r1 = Placed(Board().CompsTop, "R1", "R0805", 10, 5, 0);
  ComponentPtr r2 = Placed(Board().CompsTop, "R2", "R0805", 20, 5, 0);
  Build();
  ComponentPtr r3 = Placed(Board().CompsBot, "R3", "R0805", 30, 5, 0);
  r2->ModelDisplacement = r3->ModelDisplacement = true;
  // R1 turned in CATIA to 90 degrees about its own place, then moved by (2, -1).
  MoveInstance("R1", {0, 1, 0, -1, 0, 0, 0, 0, 1, 12, 4, 1.5});
  EXPECT_EQ(Run(false), 1);
  EXPECT_TRUE(r1->ModelDisplacement);
  EXPECT_DOUBLE_EQ(r1->MoveX, 2);
  EXPECT_DOUBLE_EQ(r1->MoveY, -1);
  EXPECT_NEAR(r1->Rotate, HalfPi, 1e-12);
  EXPECT_FALSE(r2->ModelDisplacement);
  EXPECT_FALSE(r3->ModelDisplacement);
  EXPECT_EQ(bar.maximum, 3);
  EXPECT_EQ(bar.value, 3);
  EXPECT_EQ(lbl1.Text(), "Считывание расположения компонентов сборки");
  // The board instance carries no designator.
  EXPECT_TRUE(lbl2.history.contains("Поиск..."));
  EXPECT_TRUE(ShownMessages().isEmpty());
}

TEST_F(CaOccurrencesTest, BottomInstancesPlacedByTheLinkReadBackUnmoved) {
  for (int source = 1; source <= 5; ++source) {
    Board().reset();
    Load().SourceAD = source == 1;
    Load().SourceEPCB = source == 2;
    Load().SourcePCAD = source == 3;
    Load().SourceIDF = source == 4;
    Load().SourceCAM = source == 5;
    Placed(Board().CompsBot, "U1", "R0805", 10, 5, 0.3, 0.2);
    Placed(Board().CompsBot, "U2", "R0805", 15, 5, 4.5);
    Placed(Board().CompsTop, "U3", "R0805", 20, 5, 2);
    auto* doc = dynamic_cast<CaProductDocument*>(app->Add("Product"));
    doc->product->parameters->CreateString("ECAD_FILE_NAME", "x.PcbDoc");
    AssemblyArgs add;
    add.dPlateThick_mm = 1.5;
    add.bCompsOnlyAdd = true;
    link.CreateUpdateAssembly(add);
    ASSERT_EQ(doc->product->children.size(), 3);
    EXPECT_EQ(Run(false), 0) << source;
    EXPECT_EQ(Run(true), 0) << source;
    for (const ComponentPtr& c : Board().CompsBot) EXPECT_FALSE(c->ModelDisplacement) << source;
  }
  EXPECT_TRUE(ShownMessages().isEmpty());
}

TEST_F(CaOccurrencesTest, MovingPutsInstancesBackComparingAtThreeDecimals) {
  Placed(Board().CompsTop, "R1", "R0805", 10, 5, 0);
  Placed(Board().CompsTop, "R2", "R0805", 20, 5, 0);
  Placed(Board().CompsBot, "R3", "R0805", 30, 5, HalfPi);
  Build();
  MoveInstance("R1", {1, 0, 0, 0, 1, 0, 0, 0, 1, 10.0004, 5, 1.5});  // equal at 3 decimals
  MoveInstance("R2", {1, 0, 0, 0, 1, 0, 0, 0, 1, 20.002, 5, 1.5});
  MoveInstance("R3", {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0});
  EXPECT_EQ(Run(true), 2);
  EXPECT_DOUBLE_EQ(Instance("R1")->position[9], 10.0004);
  EXPECT_TRUE(SamePosition(Instance("R2")->position, {1, 0, 0, 0, 1, 0, 0, 0, 1, 20, 5, 1.5}));
  EXPECT_TRUE(SamePosition(Instance("R3")->position, {0, 1, 0, 1, 0, 0, 0, 0, -1, 30, 5, 0}));
  EXPECT_TRUE(lbl2.history.contains("R2 перемещение..."));
  EXPECT_FALSE(lbl2.history.contains("R1 перемещение..."));
}

TEST_F(CaOccurrencesTest, TwinsAreBothComparedWithTheOneComponent) {
  ComponentPtr r1 = Placed(Board().CompsTop, "R1", "R0805", 10, 5, 0);
  Build();
  CaProduct* twin = Assembly()->product->AddInstance(Instance("R1")->reference, r0805);
  twin->description = "ECAD_REF_DES R1";
  twin->position = {1, 0, 0, 0, 1, 0, 0, 0, 1, 50, 50, 0};
  Instance("R1")->position[9] = 40;
  EXPECT_EQ(Run(false), 2);
  // The last one read decides the move.
  EXPECT_DOUBLE_EQ(r1->MoveX, 40);
  EXPECT_EQ(Run(true), 2);
  for (CaProduct* p : Assembly()->product->children) {
    if (p->description == "ECAD_REF_DES R1") {
      EXPECT_TRUE(SamePosition(p->position, {1, 0, 0, 0, 1, 0, 0, 0, 1, 10, 5, 1.5}));
    }
  }
}

TEST_F(CaOccurrencesTest, AStopEndsTheLoopWithTheCountSoFar) {
  Placed(Board().CompsTop, "R1", "R0805", 10, 5, 0);
  Placed(Board().CompsTop, "R2", "R0805", 20, 5, 0);
  Placed(Board().CompsTop, "R3", "R0805", 30, 5, 0);
  Build();
  for (const char* r : {"R1", "R2", "R3"}) Instance(r)->position[10] = 9;
  // The stop asked while R2 is treated is seen by the poll after it.
  StoppingLabel stopAtR2("R2");
  EXPECT_EQ(Run(true, &stopAtR2), 2);
  EXPECT_DOUBLE_EQ(Instance("R3")->position[10], 9);
  App().bStopProcess = false;
  for (const char* r : {"R1", "R2", "R3"}) Instance(r)->position[10] = 9;
  StoppingLabel stopAtR1("R1");
  EXPECT_EQ(Run(false, &stopAtR1), 1);
  EXPECT_TRUE(Board().CompsTop[0]->ModelDisplacement);
  EXPECT_FALSE(Board().CompsTop[1]->ModelDisplacement);
}

TEST_F(CaOccurrencesTest, ARefusedMoveIsNotCountedButNamed) {
  Placed(Board().CompsTop, "R1", "R0805", 10, 5, 0);
  Build();
  Instance("R1")->position[9] = 3;
  app->failures.FailAlways("SetComponents", PlannedFailure::Nothing);
  EXPECT_EQ(Run(true), 0);
  app->failures.Clear();
  app->failures.FailAlways("SetComponents", PlannedFailure::AutomationError);
  EXPECT_EQ(Run(true), 0);
  EXPECT_DOUBLE_EQ(Instance("R1")->position[9], 3);
  EXPECT_EQ(ShownMessages(),
            QStringList(2, MessageText(QString::fromUtf16(kNotMovedMessage) + "\r\nR1")));
}

// CATIA hands back a position that is no placement (zeros, as an array it did not fill holds),
// or returns without filling the array: that instance's place is not read, neither compared nor
// moved, and named; the others are.
TEST_F(CaOccurrencesTest, APlaceThatIsNoPlacementIsNotRead) {
  ComponentPtr r1 = Placed(Board().CompsTop, "R1", "R0805", 10, 5, 0);
  ComponentPtr r2 = Placed(Board().CompsTop, "R2", "R0805", 20, 5, 0);
  Build();
  MoveInstance("R1", {});
  MoveInstance("R2", {1, 0, 0, 0, 1, 0, 0, 0, 1, 22, 5, 1.5});
  const QString unreadR1 = MessageText(QString::fromUtf16(kUnreadPlacesMessage) + "\r\nR1");
  EXPECT_EQ(Run(false), 1);
  EXPECT_FALSE(r1->ModelDisplacement);
  EXPECT_TRUE(r2->ModelDisplacement);
  EXPECT_EQ(Run(true), 1);
  EXPECT_DOUBLE_EQ(Instance("R1")->position[9], 0);
  EXPECT_DOUBLE_EQ(Instance("R2")->position[9], 20);
  EXPECT_EQ(ShownMessages(), QStringList(2, unreadR1));
  // A call that returns without filling the array.
  MoveInstance("R1", {1, 0, 0, 0, 1, 0, 0, 0, 1, 12, 5, 1.5});
  app->failures.FailAt("GetComponents", app->failures.Calls("GetComponents") + 1,
                       PlannedFailure::Nothing);
  EXPECT_EQ(Run(false), 0);
  EXPECT_FALSE(r1->ModelDisplacement);
  EXPECT_EQ(ShownMessages().value(2), unreadR1);
}

// CATIA hands back no instance, or no root product: that instance is passed over and named by its
// number in the product, the others are read; no crash.
TEST_F(CaOccurrencesTest, AnInstanceGivenAsNothingIsPassedOver) {
  ComponentPtr r1 = Placed(Board().CompsTop, "R1", "R0805", 10, 5, 0);
  ComponentPtr r2 = Placed(Board().CompsTop, "R2", "R0805", 20, 5, 0);
  Build();
  MoveInstance("R1", {1, 0, 0, 0, 1, 0, 0, 0, 1, 12, 5, 1.5});
  MoveInstance("R2", {1, 0, 0, 0, 1, 0, 0, 0, 1, 22, 5, 1.5});
  // The board instance is the first, R1 the second.
  app->failures.FailAt("Products.Item", app->failures.Calls("Products.Item") + 2,
                       PlannedFailure::Nothing);
  EXPECT_EQ(Run(false), 1);
  EXPECT_FALSE(r1->ModelDisplacement);
  EXPECT_TRUE(r2->ModelDisplacement);
  app->failures.FailAt("Product", app->failures.Calls("Product") + 1, PlannedFailure::Nothing);
  EXPECT_EQ(Run(false), 0);
  EXPECT_EQ(ShownMessages(),
            (QStringList{MessageText(QString::fromUtf16(kUnreadPlacesMessage) + "\r\n№ 2"),
                         "Внести изменения можно только в сборку, созданную по файлу x.PcbDoc"}));
}

}  // namespace
