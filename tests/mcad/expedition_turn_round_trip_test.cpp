// A move and a quarter turn made in the MCAD assembly, written back into the Expedition design:
// each MCAD program turns a component about its pad 1, where the link placed the model's origin,
// while Expedition turns it about its own placement point, which lies elsewhere. The design read
// again stands where the assembly has it, on the top and on the bottom, through every link.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cmath>
#include <memory>

#include "common/test_support.h"
#include "ecad/live/live_designs.h"
#include "link_rigs.h"
#include "mcad_fixture.h"
#include "shell/load_context.h"

namespace {

// A board from (100, 50) to (160, 90) in the design's frame. C1 on the top and C2 on the bottom,
// each with its pad 1 off its placement point both ways (pad 2 named first, so that pad 1 is not
// the first pin either).
const char* kDesign = R"EP(design layers=2
board-outline width=0.1 points="100 50 0; 160 50 0; 160 90 0; 100 90 0; 100 50 0"
component refdes=C1 part=P cell=C0805 id=1 side=1 x=120 y=70 rotation=0
  placement height=1 under=0 rect="117 68 123 72"
  pin name=2 x=122 y=71 net=N1
    pad layer=1 rotation=0 circle="122 71 0.4"
  pin name=1 x=118 y=69 net=N2
    pad layer=1 rotation=0 circle="118 69 0.4"
component refdes=C2 part=P cell=C0805 id=2 side=512 x=140 y=70 rotation=0
  placement height=1 under=0 rect="137 68 143 72"
  pin name=1 x=138.5 y=71.5 net=N1
    pad layer=2 rotation=0 circle="138.5 71.5 0.4"
  pin name=2 x=141.5 y=71.5 net=N2
    pad layer=2 rotation=0 circle="141.5 71.5 0.4"
)EP";

class ExpeditionTurnRoundTrip : public ::testing::Test {
 protected:
  void TearDown() override {
    Doubles().expedition->Quit();
    ResetMcadState();
  }
  // The design opened in Expedition and read into the program's board.
  void Open(const QString& dir) {
    const QString path = dir + QStringLiteral("/board.pcb");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(kDesign);
    f.close();
    StandInExpedition& ep = *Doubles().expedition;
    ep.Quit();
    ep.Run();
    ep.OpenDocument(path);
    Load().SetSourceKind(QStringLiteral("2"));
    Read();
  }
  void Read() {
    Board().reset();
    LoadContext ctx;
    ctx.designPath = Doubles().expedition->State().documents[0]->path;
    ctx.designName = QStringLiteral("board.pcb");
    ElementSwitches all;
    all.fill(true);
    live_.ep.ReadEPData(Board(), ctx, all);
    ASSERT_EQ(Board().CompsTop.size(), 1u);
    ASSERT_EQ(Board().CompsBot.size(), 1u);
    for (const ComponentArray* side : {&Board().CompsTop, &Board().CompsBot})
      for (const ComponentPtr& c : *side) c->Checked = true;
  }
  // The link's comparison of its assembly with the board: the components found displaced.
  int Compare(LinkRig& rig) { return CompareWithBoard(rig, &l1_, &l2_); }

  LiveDesigns live_;
  RecordingStatusLabel l1_, l2_;
};

TEST_F(ExpeditionTurnRoundTrip, AMoveAndAQuarterTurnWrittenBackAreFoundInPlace) {
  for (const LinkCase& link : kLinkCases) {
    SCOPED_TRACE(link.name);
    ResetMcadState();
    Doubles().messages->shown.clear();
    Settings().CreateLogFile = false;
    QTemporaryDir root;
    Open(root.path());
    std::unique_ptr<LinkRig> rig = RigWithNewAssembly(link, root.path(), &l1_, &l2_);
    ASSERT_EQ(Compare(*rig), 0) << DisplacedComponents().toStdString();

    // The user turns each part a quarter turn about its own origin and drags it aside.
    rig->Turn(QStringLiteral("C1"), 0, M_PI / 2);
    rig->Drag(QStringLiteral("C1"), 0, 3, -2);
    rig->Turn(QStringLiteral("C2"), 0, M_PI / 2);
    rig->Drag(QStringLiteral("C2"), 0, -1.5, 2.5);
    ASSERT_EQ(Compare(*rig), 2);
    RecordingProgressBar bar;
    EXPECT_EQ(live_.ep.ModifyEPCB(Board(), 2, &bar, &l1_, &l2_), 2);
    // Each stands where it was sent, so none is left marked.
    EXPECT_EQ(DisplacedComponents(), QString());

    Read();
    EXPECT_EQ(Compare(*rig), 0) << DisplacedComponents().toStdString();
    EXPECT_TRUE(ShownMessages().isEmpty()) << ShownMessages().join('|').toStdString();
    rig->End();
  }
}

}  // namespace
