// The shipped Expedition and P-CAD demos carried into each MCAD program and back, with R1 given a
// negative rotation (-90 degrees): a new assembly is found where the design has it, and a move
// and a turn made in the MCAD program, written back into the design, leave nothing to find the
// next time. The Expedition demo's R2 and VT1 hold rotations with more decimals than the
// comparison keeps (1.570796 and 3.141593 rad).

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cmath>
#include <memory>

#include "common/test_support.h"
#include "ecad/live/live_designs.h"
#include "link_rigs.h"
#include "mcad/occurrence_match.h"
#include "mcad_fixture.h"
#include "platform/cad_standin/pcad_standin.h"
#include "shell/app_state.h"
#include "shell/ecad_windows.h"
#include "shell/load_context.h"
#include "shell/messages.h"

namespace {

enum class Source { Expedition, Pcad };

QByteArray DemoText(Source source) {
  QFile f(source == Source::Expedition
              ? QStringLiteral(VELMORA_EXAMPLES "/demo_board_expedition.pcb")
              : QStringLiteral(VELMORA_EXAMPLES "/pcad/demo_board.pcb"));
  if (!f.open(QIODevice::ReadOnly)) return {};
  QByteArray text = f.readAll();
  // R1 turned by -90 degrees as the design keeps it: radians in Expedition, tenths of a degree
  // in P-CAD.
  const QByteArray was = source == Source::Expedition ? "id=102 side=1 x=25 y=30 rotation=0"
                                                      : "x2=2650000\ty2=3575000\trotation=0";
  const QByteArray now = source == Source::Expedition
                             ? "id=102 side=1 x=25 y=30 rotation=-1.5707963267948966"
                             : "x2=2650000\ty2=3575000\trotation=-900";
  if (text.count(was) != 1) return {};
  return text.replace(was, now);
}

class DemoRoundTrip : public ::testing::Test {
 protected:
  void TearDown() override {
    Doubles().expedition->Quit();
    StandinPcad::StopAll();
    ResetMcadState();
  }
  // The demo, R1 turned, open in its program and read into the program's board.
  void Open(Source source, const QString& dir) {
    source_ = source;
    const QByteArray text = DemoText(source);
    ASSERT_FALSE(text.isEmpty());
    path_ = dir + QStringLiteral("/board.pcb");
    QFile f(path_);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
    f.close();
    if (source == Source::Expedition) {
      StandInExpedition& ep = *Doubles().expedition;
      ep.Quit();
      ep.Run();
      ep.OpenDocument(path_);
      Load().SetSourceKind(QStringLiteral("2"));
    } else {
      pcad_ = StandinPcad::Start(2006, path_, dir);
      EcadWin().PcadWindowHandle = pcad_->Window();
      EcadWin().DbxVersion = pcad_->Version();
      Load().SetSourceKind(QStringLiteral("3"));
      ASSERT_TRUE(live_.InstalDBXDLL());
    }
    Load().EcadFileName = QStringLiteral("board.pcb");
    Read();
  }
  void Read() {
    Board().reset();
    LoadContext ctx;
    ctx.designPath = path_;
    ctx.designName = QStringLiteral("board.pcb");
    ElementSwitches all;
    all.fill(true);
    if (source_ == Source::Expedition)
      live_.ep.ReadEPData(Board(), ctx, all);
    else
      live_.ReadPCData(Board(), ctx, all, Settings());
    ASSERT_FALSE(Board().CompsTop.empty());
    for (const ComponentArray* side : {&Board().CompsTop, &Board().CompsBot})
      for (const ComponentPtr& c : *side) c->Checked = true;
  }
  // The link started in the folder, the board part made and a new assembly of every component.
  std::unique_ptr<LinkRig> NewAssembly(const LinkCase& link, const QString& dir) {
    return RigWithNewAssembly(link, dir, &l1_, &l2_);
  }
  int Compare(LinkRig& rig) { return CompareWithBoard(rig, &l1_, &l2_); }
  int WriteBack(int count) {
    RecordingProgressBar bar;
    if (source_ == Source::Expedition) return live_.ep.ModifyEPCB(Board(), count, &bar, &l1_, &l2_);
    return live_.ModifyPCAD(Board(), Load().EcadFileName, count, &bar, &l1_, &l2_);
  }
  static const clsComponentPCB& Comp(const QString& refDes) {
    for (const ComponentArray* side : {&Board().CompsTop, &Board().CompsBot})
      for (const ComponentPtr& c : *side)
        if (c->RefDes == refDes) return *c;
    static const clsComponentPCB none;
    ADD_FAILURE() << "no component " << refDes.toStdString();
    return none;
  }

  Source source_ = Source::Expedition;
  QString path_;
  std::shared_ptr<StandinPcad> pcad_;
  LiveDesigns live_;
  RecordingStatusLabel l1_, l2_;
};

TEST_F(DemoRoundTrip, ANewAssemblyIsInPlaceAndAMoveAndATurnWrittenBackSettle) {
  for (const Source source : {Source::Expedition, Source::Pcad}) {
    for (const LinkCase& link : kLinkCases) {
      SCOPED_TRACE(std::string(source == Source::Expedition ? "Expedition " : "P-CAD ") +
                   link.name);
      ResetMcadState();
      Doubles().messages->shown.clear();
      Settings().CreateLogFile = false;
      QTemporaryDir root;
      Open(source, root.path());
      EXPECT_NEAR(Comp(QStringLiteral("R1")).RotationAng, -M_PI / 2, 1e-12);
      std::unique_ptr<LinkRig> rig = NewAssembly(link, root.path());
      EXPECT_EQ(Compare(*rig), 0) << DisplacedComponents().toStdString();

      // R1 turned back to 0 and dragged aside, R2 given a quarter turn where it stands.
      rig->Turn(QStringLiteral("R1"), 0, M_PI / 2);
      rig->Drag(QStringLiteral("R1"), 0, 2, -1.5);
      rig->Turn(QStringLiteral("R2"), 0, M_PI / 2);
      EXPECT_EQ(Compare(*rig), 2) << DisplacedComponents().toStdString();
      // The shorter way round: R1 is turned by a quarter turn, not by three back.
      EXPECT_NEAR(Comp(QStringLiteral("R1")).Rotate, M_PI / 2, 1e-5);
      EXPECT_NEAR(Comp(QStringLiteral("R2")).Rotate, M_PI / 2, 1e-5);
      EXPECT_EQ(WriteBack(2), 2);
      EXPECT_EQ(DisplacedComponents(), QString());

      Read();
      EXPECT_EQ(Compare(*rig), 0) << DisplacedComponents().toStdString();
      EXPECT_TRUE(ShownMessages().isEmpty()) << ShownMessages().join('|').toStdString();
      rig->End();
      Doubles().expedition->Quit();
      StandinPcad::StopAll();
      live_.ReleaseDbx();
    }
  }
}

// A call that gives a component's place failing once, planned over the calls made so far: the
// nth of this run (the board's own occurrence or instance comes first in the list).
struct UnreadCase {
  int link;  // index into kLinkCases
  const char* operation;
  int nth;
  PlannedFailure how;
  bool wholeList;  // the list of components itself is lost: nothing compared
};

TEST_F(DemoRoundTrip, AComponentWhosePlaceCannotBeReadIsNamedAndTheOthersAreCompared) {
  const UnreadCase cases[] = {
      {0, "Component.Transform2", 1, PlannedFailure::Nothing, false},
      {0, "Component.Transform2", 3, PlannedFailure::AutomationError, false},
      {1, "Occurrence.Transformation", 1, PlannedFailure::AutomationError, false},
      {1, "Occurrences.Item", 2, PlannedFailure::Nothing, false},
      {1, "Occurrences.Item", 4, PlannedFailure::AutomationError, false},
      {1, "Occurrences.Count", 1, PlannedFailure::Nothing, true},
      {1, "Document.ComponentDefinition", 2, PlannedFailure::Nothing, true},
      {2, "Products", 1, PlannedFailure::Nothing, true},
      {2, "Products.Item", 2, PlannedFailure::Nothing, false},
      {2, "DescriptionInst", 3, PlannedFailure::Nothing, false},
      {2, "DescriptionInst", 2, PlannedFailure::AutomationError, false},
      {2, "Move", 1, PlannedFailure::Nothing, false},
      {2, "Move", 2, PlannedFailure::AutomationError, false},
  };
  for (int l = 0; l < 3; ++l) {
    const LinkCase& link = kLinkCases[l];
    SCOPED_TRACE(link.name);
    ResetMcadState();
    Doubles().messages->shown.clear();
    Settings().CreateLogFile = false;
    QTemporaryDir root;
    Open(Source::Expedition, root.path());
    std::unique_ptr<LinkRig> rig = NewAssembly(link, root.path());
    // Every component dragged aside: each one compared is found.
    int all = 0;
    for (const ComponentArray* side : {&Board().CompsTop, &Board().CompsBot})
      for (const ComponentPtr& c : *side) {
        rig->Drag(c->RefDes, 0, 1, 0);
        ++all;
      }
    ASSERT_EQ(Compare(*rig), all);
    ASSERT_TRUE(ShownMessages().isEmpty()) << ShownMessages().join('|').toStdString();

    for (const UnreadCase& k : cases) {
      if (k.link != l) continue;
      SCOPED_TRACE(std::string(k.operation) + " " + std::to_string(k.nth));
      Doubles().messages->shown.clear();
      App().bStepFailed = false;
      FailurePlan& plan = rig->Failures();
      const QString op = QString::fromLatin1(k.operation);
      plan.FailAt(op, plan.Calls(op) + k.nth, k.how);
      int found = 0;
      {
        const StepFailureWatch watch(&App());
        found = Compare(*rig);
      }
      plan.Clear();
      // The step fails: the job does not end "Готово!".
      EXPECT_TRUE(App().bStepFailed);
      if (k.wholeList) {
        EXPECT_EQ(found, 0);
        EXPECT_EQ(ShownMessages(),
                  QStringList{MessageText(QString::fromUtf16(kUnreadComponentListMessage))});
        continue;
      }
      // One component passed over and named, every other one compared and found.
      EXPECT_EQ(found, all - 1);
      QStringList left;
      for (const ComponentArray* side : {&Board().CompsTop, &Board().CompsBot})
        for (const ComponentPtr& c : *side)
          if (!c->ModelDisplacement) left << c->RefDes;
      EXPECT_EQ(left.size(), 1);
      EXPECT_EQ(ShownMessages().size(), 1) << ShownMessages().join('|').toStdString();
      if (left.size() != 1 || ShownMessages().size() != 1) continue;
      const QString prefix = MessageText(QString::fromUtf16(kUnreadPlacesMessage) + "\r\n");
      EXPECT_TRUE(ShownMessages()[0].startsWith(prefix)) << ShownMessages()[0].toStdString();
      const QString named = ShownMessages()[0].mid(prefix.size());
      // Named by its designator when that was read, else as CATIA or the list shows it.
      if (op == "Component.Transform2" || op == "Occurrence.Transformation" || op == "Move")
        EXPECT_EQ(named, left[0]);
      else
        EXPECT_FALSE(named.isEmpty());
      EXPECT_FALSE(named.contains(',')) << named.toStdString();
    }
    rig->End();
    Doubles().expedition->Quit();
  }
}

}  // namespace
