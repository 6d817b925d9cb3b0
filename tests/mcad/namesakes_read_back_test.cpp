// Namesakes in the read-back of an assembly: a real board that another tool wrote (read from
// ../shared/realdata when it is there) names three components 100nF, two 12pF and two 5.1kΩ.
// Exported as a new assembly and read back at once, no component is displaced, through every
// link. One 100nF dragged in the Inventor or CATIA assembly is the only component found: the move
// puts only it back, and the write-back moves only it in the file.

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>
#include <functional>
#include <memory>

#include "altium_places.h"
#include "common/test_support.h"
#include "common/written_files.h"
#include "ecad/altium/ad_moves.h"
#include "ecad/altium/ad_test_support.h"
#include "link_rigs.h"
#include "mcad_fixture.h"
#include "shell/elements.h"
#include "shell/numbers.h"

namespace {

const LinkCase& kSolidWorks = kLinkCases[0];
const LinkCase& kInventor = kLinkCases[1];
const LinkCase& kCatia = kLinkCases[2];

class NamesakesReadBack : public ::testing::Test {
 protected:
  void SetUp() override {
    const QString real = RealDataDir();
    if (real.isEmpty()) GTEST_SKIP() << "../shared/realdata is not beside the project";
    original_ = ReadBytes(real + QStringLiteral("/PCB1.pcbdoc"));
    ASSERT_FALSE(original_.isEmpty());
  }
  // The board read afresh from its own copy in a new root, and a new assembly of it made by the
  // link, left active.
  std::unique_ptr<LinkRig> Export(const LinkCase& link) {
    ResetMcadState();
    Doubles().messages->shown.clear();
    root_ = std::make_unique<QTemporaryDir>();
    path_ = root_->filePath(QStringLiteral("PCB1.pcbdoc"));
    WriteBytes(path_, original_);
    Read();
    std::unique_ptr<LinkRig> rig = link.make();
    rig->Start(root_->path());
    const QString out = root_->filePath(QStringLiteral("out"));
    QDir().mkpath(out);
    rig->BoardPart(out + "/board" + rig->PartExt());
    Settings().OccurenceName = QStringLiteral("0");
    Load().EcadFileName = QStringLiteral("PCB1.pcbdoc");
    Load().ElemChecked[15] = Load().ElemChecked[16] = true;
    Library().McadOutputFolder = out;
    AssemblyArgs args = RigAssemblyArgs(false, false, false, &l1_, &l2_);
    args.dPlateThick_mm = StrToDouble(Elements().ElemThickness[1][0]);  // as the export passes it
    rig->Link().CreateUpdateAssembly(args);
    const QMultiMap<QString, QString> placed = rig->Placed();
    EXPECT_EQ(placed.count(QStringLiteral("100nF")), 3);
    EXPECT_EQ(placed.count(QStringLiteral("12pF")), 2);
    EXPECT_EQ(placed.count(QStringLiteral("5.1kΩ")), 2);
    return rig;
  }
  void Read() {
    FreshLoadState();
    ReadFixture(path_);
    ASSERT_EQ(Board().CompsTop.size() + Board().CompsBot.size(), 51u);
  }
  int Run(LinkRig& rig, bool modify) {
    OccurrencesArgs a;
    a.bModify = modify;
    a.lblStatus1 = &l1_;
    a.lblStatus2 = &l2_;
    return rig.Link().OccurrencesQueryOrModify(a);
  }
  // The components found displaced.
  static std::vector<clsComponentPCB*> Displaced() {
    std::vector<clsComponentPCB*> out;
    for (const ComponentArray* side : {&Board().CompsTop, &Board().CompsBot})
      for (const ComponentPtr& c : *side)
        if (c->ModelDisplacement) out.push_back(c.get());
    return out;
  }

  QByteArray original_;
  std::unique_ptr<QTemporaryDir> root_;
  QString path_;
  RecordingStatusLabel l1_, l2_;
};

TEST_F(NamesakesReadBack, ANewAssemblyHasNothingDisplacedThroughEveryLink) {
  for (const LinkCase& link : {kSolidWorks, kInventor, kCatia}) {
    SCOPED_TRACE(link.name);
    std::unique_ptr<LinkRig> rig = Export(link);
    EXPECT_EQ(Run(*rig, false), 0);
    EXPECT_TRUE(Displaced().empty());
    EXPECT_EQ(Run(*rig, true), 0);
    EXPECT_TRUE(ShownMessages().isEmpty()) << ShownMessages().join('|').toStdString();
    rig->End();
  }
}

TEST_F(NamesakesReadBack, OneDraggedNamesakeIsTheOnlyOneFoundMovedBackAndWritten) {
  for (const LinkCase& link : {kInventor, kCatia}) {
    SCOPED_TRACE(link.name);
    std::unique_ptr<LinkRig> rig = Export(link);
    // The second 100nF, 3 mm right and 2 mm down; put back by the move, and nothing else moved.
    const QPointF was = rig->Drag(QStringLiteral("100nF"), 1, 3, -2);
    EXPECT_EQ(Run(*rig, true), 1);
    EXPECT_EQ(Run(*rig, false), 0);

    rig->Drag(QStringLiteral("100nF"), 1, 3, -2);
    EXPECT_EQ(Run(*rig, false), 1);
    const std::vector<clsComponentPCB*> displaced = Displaced();
    ASSERT_EQ(displaced.size(), 1u);
    const clsComponentPCB& moved = *displaced.front();
    EXPECT_EQ(moved.RefDes, "100nF");
    EXPECT_NEAR(moved.Pad1X, was.x(), 1e-4);
    EXPECT_NEAR(moved.Pad1Y, was.y(), 1e-4);
    EXPECT_NEAR(moved.MoveX, 3, 1e-4);
    EXPECT_NEAR(moved.MoveY, -2, 1e-4);
    const QString id = moved.CompID;
    QMap<QString, QPointF> places;  // by identifier
    for (clsComponentPCB* c : ComponentsById()) places.insert(c->CompID, {c->Pad1X, c->Pad1Y});
    places[id] += QPointF(3, -2);
    EXPECT_EQ(ModifyAD(1, nullptr, 0, nullptr, nullptr), 1);
    EXPECT_TRUE(ShownMessages().isEmpty()) << ShownMessages().join('|').toStdString();

    Read();
    for (clsComponentPCB* c : ComponentsById()) {
      SCOPED_TRACE(c->RefDes.toStdString());
      EXPECT_NEAR(c->Pad1X, places[c->CompID].x(), 1e-4);
      EXPECT_NEAR(c->Pad1Y, places[c->CompID].y(), 1e-4);
    }
    rig->End();
  }
}

}  // namespace
