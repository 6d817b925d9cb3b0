// Namesakes in the read-back of an assembly: a real board that another tool wrote (read from
// ../shared/realdata when it is there) names three components 100nF, two 12pF and two 5.1kΩ, and a
// small board names three components R1 (two on top, one on the bottom), a designator that also
// names the components of a SolidWorks assembly. Exported as a new assembly and read back at once,
// no component is displaced, through every link. One namesake dragged in the assembly is the only
// component found: the move puts only it back, and the write-back moves only it in the file. Two
// namesakes dragged cannot be told apart: neither is found nor moved, and the user is told.

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QMap>
#include <QTemporaryDir>
#include <functional>
#include <initializer_list>
#include <memory>

#include "altium_places.h"
#include "common/test_support.h"
#include "common/written_files.h"
#include "ecad/altium/ad_moves.h"
#include "ecad/altium/ad_test_support.h"
#include "link_rigs.h"
#include "mcad/occurrence_match.h"
#include "mcad_fixture.h"
#include "shell/elements.h"
#include "shell/messages.h"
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
    Use(real + QStringLiteral("/PCB1.pcbdoc"),
        {{QStringLiteral("100nF"), 3}, {QStringLiteral("12pF"), 2}, {QStringLiteral("5.1kΩ"), 2}},
        51);
  }
  // The board file, how many components each namesake designator names, and how many components
  // the board has.
  void Use(const QString& file, const QMap<QString, int>& namesakes, size_t components) {
    name_ = QFileInfo(file).fileName();
    original_ = ReadBytes(file);
    ASSERT_FALSE(original_.isEmpty());
    namesakes_ = namesakes;
    components_ = components;
  }
  // The board read afresh from its own copy in a new root, and a new assembly of it made by the
  // link, left active.
  std::unique_ptr<LinkRig> Export(const LinkCase& link) {
    ResetMcadState();
    Doubles().messages->shown.clear();
    root_ = std::make_unique<QTemporaryDir>();
    path_ = root_->filePath(name_);
    WriteBytes(path_, original_);
    Read();
    std::unique_ptr<LinkRig> rig = link.make();
    rig->Start(root_->path());
    const QString out = root_->filePath(QStringLiteral("out"));
    QDir().mkpath(out);
    rig->BoardPart(out + "/board" + rig->PartExt());
    Settings().OccurenceName = QStringLiteral("0");
    Settings().OccurenceReference = reference_;
    Load().EcadFileName = name_;
    Load().ElemChecked[15] = Load().ElemChecked[16] = true;
    Library().McadOutputFolder = out;
    AssemblyArgs args = RigAssemblyArgs(false, false, false, &l1_, &l2_);
    args.dPlateThick_mm = StrToDouble(Elements().ElemThickness[1][0]);  // as the export passes it
    rig->Link().CreateUpdateAssembly(args);
    for (auto n = namesakes_.cbegin(); n != namesakes_.cend(); ++n)
      EXPECT_EQ(PlacedOf(*rig, n.key()), n.value()) << n.key().toStdString();
    return rig;
  }
  // How many components of the assembly name the designator, with or without the side text.
  static int PlacedOf(LinkRig& rig, const QString& refDes) {
    int n = 0;
    for (const QString& reference : rig.Placed().keys())
      if (DesignatorOfReference(reference) == refDes) ++n;
    return n;
  }
  void Read() {
    FreshLoadState();
    ReadFixture(path_);
    ASSERT_EQ(Board().CompsTop.size() + Board().CompsBot.size(), components_);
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

  // Through each link: a new assembly read back and moved at once finds nothing.
  void ExpectNothingDisplacedAtOnce(std::initializer_list<LinkCase> links) {
    for (const LinkCase& link : links) {
      SCOPED_TRACE(link.name);
      std::unique_ptr<LinkRig> rig = Export(link);
      EXPECT_EQ(Run(*rig, false), 0);
      EXPECT_TRUE(Displaced().empty());
      EXPECT_EQ(Run(*rig, true), 0);
      EXPECT_TRUE(ShownMessages().isEmpty()) << ShownMessages().join('|').toStdString();
      rig->End();
    }
  }
  // Through each link: the second namesake of the designator dragged in the assembly is the only
  // component the move puts back and the only one the read-back finds and writes into the file.
  void ExpectOnlyTheDraggedOneFound(std::initializer_list<LinkCase> links, const QString& refDes) {
    for (const LinkCase& link : links) {
      SCOPED_TRACE(link.name);
      std::unique_ptr<LinkRig> rig = Export(link);
      // 3 mm right and 2 mm down; put back by the move, and nothing else moved.
      const QPointF was = rig->Drag(refDes, 1, 3, -2);
      EXPECT_EQ(Run(*rig, true), 1);
      EXPECT_EQ(Run(*rig, false), 0);

      rig->Drag(refDes, 1, 3, -2);
      EXPECT_EQ(Run(*rig, false), 1);
      const std::vector<clsComponentPCB*> displaced = Displaced();
      ASSERT_EQ(displaced.size(), 1u);
      const clsComponentPCB& moved = *displaced.front();
      EXPECT_EQ(moved.RefDes, refDes);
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

  QString name_;
  QString reference_ = QStringLiteral("0");  // the setting "OccurenceReference" of the export
  QByteArray original_;
  QMap<QString, int> namesakes_;
  size_t components_ = 0;
  std::unique_ptr<QTemporaryDir> root_;
  QString path_;
  RecordingStatusLabel l1_, l2_;
};

TEST_F(NamesakesReadBack, ANewAssemblyHasNothingDisplacedThroughEveryLink) {
  ExpectNothingDisplacedAtOnce({kSolidWorks, kInventor, kCatia});
}

TEST_F(NamesakesReadBack, OneDraggedNamesakeIsTheOnlyOneFoundMovedBackAndWritten) {
  ExpectOnlyTheDraggedOneFound({kSolidWorks, kInventor, kCatia}, QStringLiteral("100nF"));
}

// Three R1, one of them on the bottom, beside one C1.
class LetterDigitNamesakesReadBack : public NamesakesReadBack {
 protected:
  void SetUp() override {
    Use(AltiumFixture(QStringLiteral("namesakes.PcbDoc")), {{QStringLiteral("R1"), 3}}, 4);
  }
};

TEST_F(LetterDigitNamesakesReadBack, ANewAssemblyHasNothingDisplacedThroughEveryLink) {
  ExpectNothingDisplacedAtOnce({kSolidWorks, kInventor, kCatia});
}

TEST_F(LetterDigitNamesakesReadBack, OneDraggedNamesakeIsTheOnlyOneFoundMovedBackAndWritten) {
  ExpectOnlyTheDraggedOneFound({kSolidWorks, kInventor, kCatia}, QStringLiteral("R1"));
}

TEST_F(LetterDigitNamesakesReadBack, TwoDraggedNamesakesAreNeitherFoundNorMovedAndNamed) {
  for (const LinkCase& link : {kSolidWorks, kInventor, kCatia}) {
    SCOPED_TRACE(link.name);
    std::unique_ptr<LinkRig> rig = Export(link);
    rig->Drag(QStringLiteral("R1"), 0, 3, -2);
    rig->Drag(QStringLiteral("R1"), 1, -1, 4);
    QPointF at[3];  // where the three stand now (a drag by nothing tells it)
    for (int n = 0; n < 3; ++n) at[n] = rig->Drag(QStringLiteral("R1"), n, 0, 0);
    const QStringList told{MessageText(QString::fromUtf16(kUntoldNamesakesMessage) + "\r\nR1")};
    EXPECT_EQ(Run(*rig, false), 0);
    EXPECT_TRUE(Displaced().empty());
    EXPECT_EQ(ShownMessages(), told);
    // Neither is put on a namesake's place.
    Doubles().messages->shown.clear();
    EXPECT_EQ(Run(*rig, true), 0);
    EXPECT_EQ(ShownMessages(), told);
    for (int n = 0; n < 3; ++n) {
      const QPointF now = rig->Drag(QStringLiteral("R1"), n, 0, 0);
      EXPECT_NEAR(now.x(), at[n].x(), 1e-9) << n;
      EXPECT_NEAR(now.y(), at[n].y(), 1e-9) << n;
    }
    rig->End();
  }
}

// References that carry the side text (the setting "OccurenceReference" at "1": "R1   TOP", at
// "2": "TOP   R1"), as SolidWorks writes them and an assembly of the other two may hold them: the
// read-back, the move and the replace take each component by the designator its reference names.
TEST_F(LetterDigitNamesakesReadBack, ReferencesWithTheSideTextAreMatchedToTheirDesignators) {
  for (const QString& mode : {QStringLiteral("1"), QStringLiteral("2")}) {
    const auto ref = [&](const QString& refDes, const QString& side) {
      return mode == u"1" ? refDes + "   " + side : side + "   " + refDes;
    };
    for (const LinkCase& link : {kSolidWorks, kInventor, kCatia}) {
      SCOPED_TRACE(std::string(link.name) + ", mode " + mode.toStdString());
      reference_ = mode;
      std::unique_ptr<LinkRig> rig = Export(link);
      if (link.name == kSolidWorks.name) {
        EXPECT_EQ(rig->Placed().count(ref("R1", "TOP")), 2);
        EXPECT_EQ(rig->Placed().count(ref("R1", "BOTTOM")), 1);
      } else {
        // The top side's components come first.
        for (const char* side : {"TOP", "TOP", "BOTTOM"})
          rig->SetReference("R1", 0, ref("R1", QString::fromLatin1(side)));
        rig->SetReference("C1", 0, ref("C1", "TOP"));
      }
      EXPECT_EQ(Run(*rig, false), 0);
      rig->Drag(ref("C1", "TOP"), 0, 3, -2);
      rig->Drag(ref("R1", "BOTTOM"), 0, 1, 1);
      EXPECT_EQ(Run(*rig, false), 2);
      const std::vector<clsComponentPCB*> displaced = Displaced();
      ASSERT_EQ(displaced.size(), 2u);
      EXPECT_EQ(displaced[0]->RefDes, QStringLiteral("C1"));
      EXPECT_NEAR(displaced[0]->MoveX, 3, 1e-4);
      EXPECT_NEAR(displaced[0]->MoveY, -2, 1e-4);
      EXPECT_EQ(displaced[1]->RefDes, QStringLiteral("R1"));
      EXPECT_EQ(Board().CompsBot.front().get(), displaced[1]);
      EXPECT_EQ(Run(*rig, true), 2);
      EXPECT_EQ(Run(*rig, false), 0);
      EXPECT_TRUE(ShownMessages().isEmpty()) << ShownMessages().join('|').toStdString();

      // The replace takes the components out before it puts them in again.
      rig->ActivateAssembly();
      AssemblyArgs args = RigAssemblyArgs(true, false, false, &l1_, &l2_);
      args.dPlateThick_mm = StrToDouble(Elements().ElemThickness[1][0]);
      rig->Link().CreateUpdateAssembly(args);
      EXPECT_EQ(PlacedOf(*rig, QStringLiteral("R1")), 3);
      EXPECT_EQ(PlacedOf(*rig, QStringLiteral("C1")), 1);
      rig->End();
    }
  }
}

}  // namespace
