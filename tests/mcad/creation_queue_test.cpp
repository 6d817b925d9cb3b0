#include "mcad/creation_queue.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "common/outside_root_watch.h"
#include "common/test_support.h"
#include "library/library_scan.h"
#include "mcad/copy_parts_link.h"
#include "mcad/mcad_fixture.h"
#include "mcad/mcad_link.h"
#include "platform/platform.h"
#include "shell/app_state.h"

namespace {

// Records each call and copies one referenced file beside the copy, as the Inventor link does
// with a model's references.
class CopyingPartsLink : public ICopyPartsLink {
 public:
  void CopyParts(const QString& ffnDoc, const QString& sDirCompPCB, int& partsCopyCount,
                 int& refReplaceCount, const QString& ffnMountViewModel) override {
    calls << ffnDoc + '|' + sDirCompPCB + '|' + ffnMountViewModel;
    for (const QString& ref : references) {
      if (QFile::copy(ref, sDirCompPCB + QFileInfo(ref).fileName())) ++partsCopyCount;
      ++refReplaceCount;
    }
  }
  QStringList calls;
  QStringList references;
};

class QueueTest : public McadTest {
 protected:
  void SetUp() override {
    McadTest::SetUp();
    Library().SetMcadMasks(QStringLiteral("2"));
    Library().ComponentsPcbFolder = Path("board/ComponentsPCB");
    QDir().mkpath(Library().ComponentsPcbFolder);
    CopyPartsLinks().AILink = [this]() -> ICopyPartsLink* { return &copier_; };
  }
  QString Path(const QString& relative) const { return root_.path() + '/' + relative; }
  QString Touch(const QString& relative, const QByteArray& content = "model") const {
    const QString path = Path(relative);
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(content);
    return path;
  }
  // A model in the library folder, entered in the library table as a scan would.
  QString Model(const QString& fileName, const QByteArray& content = "model") {
    const QString path = Touch("lib/" + fileName, content);
    AddModelFileMatch(Library().Models, Path("lib"), fileName);
    return path;
  }
  QString InFolder(const QString& name) const { return Library().ComponentsPcbFolder + '/' + name; }
  static ComponentPtr Typed(const QString& refDes, const QString& type) {
    return Comp(refDes, type);
  }
  static QByteArray Read(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }

  QTemporaryDir root_;
  CopyingPartsLink copier_;
};

TEST_F(QueueTest, AllModelsPresentRunsToTheEndWithOrWithoutCopying) {
  Model("R0805.sldprt", "r");
  Model("C0603.sldasm", "c");
  const ComponentArray comps{Typed("R1", "R0805"), Typed("C1", "C0603"), Typed("R2", "R0805")};
  int index = 0;
  EXPECT_EQ(NextCompForCreate(ProgramExportContext(), comps, index, false, ".sldasm", ".sldprt"),
            2);
  EXPECT_EQ(index, 3);
  EXPECT_TRUE(QDir(Library().ComponentsPcbFolder).entryList(QDir::Files).isEmpty());

  index = 0;
  EXPECT_EQ(NextCompForCreate(ProgramExportContext(), comps, index, true, ".sldasm", ".sldprt"), 2);
  EXPECT_EQ(index, 3);
  EXPECT_EQ(Read(InFolder("R0805.sldprt")), "r");
  EXPECT_EQ(Read(InFolder("C0603.sldasm")), "c");
  EXPECT_TRUE(copier_.calls.isEmpty());  // SolidWorks: the copy alone
  EXPECT_TRUE(ShownMessages().isEmpty());
}

TEST_F(QueueTest, CopyMakesTheChosenFolderAgainWhenItWasRemovedEmpty) {
  Model("R0805.sldprt", "r");
  ASSERT_TRUE(QDir().rmdir(Library().ComponentsPcbFolder));
  const ComponentArray comps{Typed("R1", "R0805")};
  int index = 0;
  EXPECT_EQ(NextCompForCreate(ProgramExportContext(), comps, index, true, ".sldasm", ".sldprt"), 0);
  EXPECT_EQ(Read(InFolder("R0805.sldprt")), "r");
}

TEST_F(QueueTest, StopsAtTheFirstComponentWithoutModel) {
  Model("R0805.sldprt");
  const ComponentArray comps{Typed("U1", "SO8"), Typed("R1", "R0805")};
  int index = 0;
  EXPECT_EQ(NextCompForCreate(ProgramExportContext(), comps, index, true, ".sldasm", ".sldprt"), 0);
  EXPECT_EQ(index, 0);
  EXPECT_TRUE(QDir(Library().ComponentsPcbFolder).entryList(QDir::Files).isEmpty());

  const ComponentArray later{Typed("R1", "R0805"), Typed("R2", "R0805"), Typed("U1", "SO8"),
                             Typed("R3", "R0805")};
  index = 0;
  EXPECT_EQ(NextCompForCreate(ProgramExportContext(), later, index, true, ".sldasm", ".sldprt"), 2);
  EXPECT_EQ(index, 2);
  // The next call goes on from the component after the created one.
  index = 3;
  EXPECT_EQ(NextCompForCreate(ProgramExportContext(), later, index, true, ".sldasm", ".sldprt"), 3);
  EXPECT_EQ(index, 4);
}

TEST_F(QueueTest, EarlierCopyOfTheSameFileIsReplacedOnlyByAFreshCopyOthersStay) {
  Model("R0805.sldprt", "new");
  Touch("board/ComponentsPCB/r0805.SLDPRT", "old");  // same file name, other letter case
  const ComponentArray comps{Typed("R1", "R0805")};
  int index = 0;
  // Without copying, the components an earlier export placed from the copy still use it.
  NextCompForCreate(ProgramExportContext(), comps, index, false, ".sldasm", ".sldprt");
  EXPECT_EQ(Read(InFolder("r0805.SLDPRT")), "old");
  index = 0;
  NextCompForCreate(ProgramExportContext(), comps, index, true, ".sldasm", ".sldprt");
  EXPECT_FALSE(QFileInfo::exists(InFolder("r0805.SLDPRT")));
  EXPECT_EQ(Read(InFolder("R0805.sldprt")), "new");
  QFile::remove(InFolder("R0805.sldprt"));

  // A STEP file of the same name is not the library's file: it stays, and the copy comes beside.
  Touch("board/ComponentsPCB/R0805.step", "step");
  index = 0;
  NextCompForCreate(ProgramExportContext(), comps, index, true, ".sldasm", ".sldprt");
  EXPECT_EQ(Read(InFolder("R0805.step")), "step");
  EXPECT_EQ(Read(InFolder("R0805.sldprt")), "new");
}

TEST_F(QueueTest, EarlierCopyThatCannotBeDeletedIsAskedAbout) {
  Model("R0805.sldprt", "new");
  const QString earlier = Touch("board/ComponentsPCB/R0805.sldprt", "old");
  Doubles().files->protectedPaths << earlier;
  const ComponentArray comps{Typed("R1", "R0805"), Typed("R2", "R0805")};
  // Ignore: the queue goes on.
  Doubles().messages->answers = {MsgAnswer::Ignore, MsgAnswer::Ignore};
  int index = 0;
  EXPECT_EQ(NextCompForCreate(ProgramExportContext(), comps, index, true, ".sldasm", ".sldprt"), 1);
  EXPECT_EQ(index, 2);
  EXPECT_EQ(ShownMessages().size(), 2);  // once per component
  EXPECT_FALSE(App().bStopProcess);
  // Abort: the export stops at the component being treated.
  Doubles().messages->answers = {MsgAnswer::Abort};
  index = 0;
  EXPECT_EQ(NextCompForCreate(ProgramExportContext(), comps, index, true, ".sldasm", ".sldprt"), 0);
  EXPECT_EQ(index, 0);
  EXPECT_TRUE(App().bStopProcess);
  EXPECT_EQ(Read(earlier), "old");
}

TEST_F(QueueTest, EarlierCopyWithTheLibraryModelsBytesStaysWhenCopying) {
  // The copy an assembly being updated holds open: nothing to delete, nothing asked.
  Model("R0805.sldprt", "same");
  const QString earlier = Touch("board/ComponentsPCB/R0805.sldprt", "same");
  Doubles().files->protectedPaths << earlier;
  const ComponentArray comps{Typed("R1", "R0805"), Typed("R2", "R0805")};
  int index = 0;
  EXPECT_EQ(NextCompForCreate(ProgramExportContext(), comps, index, true, ".sldasm", ".sldprt"), 1);
  EXPECT_EQ(index, 2);
  EXPECT_TRUE(ShownMessages().isEmpty());
  EXPECT_TRUE(Doubles().files->attempts.isEmpty());
  EXPECT_FALSE(App().bStopProcess);
  EXPECT_EQ(Read(earlier), "same");
  // Without copying, the earlier copy stays as well.
  Doubles().files->protectedPaths.clear();
  index = 0;
  NextCompForCreate(ProgramExportContext(), comps, index, false, ".sldasm", ".sldprt");
  EXPECT_EQ(Read(earlier), "same");
}

TEST_F(QueueTest, FailedCopyLeavesNoneAndTheQueueGoesOn) {
  Model("R0805.sldprt");
  Model("C0603.sldprt");
  // A folder where the copy should go: the copy cannot be made.
  QDir().mkpath(InFolder("R0805.sldprt"));
  const ComponentArray comps{Typed("R1", "R0805"), Typed("C1", "C0603"), nullptr,
                             Typed("R2", "R0805")};
  int index = 0;
  EXPECT_EQ(NextCompForCreate(ProgramExportContext(), comps, index, true, ".sldasm", ".sldprt"), 2);
  // The empty place after the first copy counts as a component without model.
  EXPECT_EQ(index, 2);
  EXPECT_FALSE(QFileInfo(InFolder("R0805.sldprt")).isFile());
  EXPECT_EQ(Read(InFolder("C0603.sldprt")), "model");
  EXPECT_TRUE(ShownMessages().isEmpty());

  // Before the first copy a failure is reported and the index stays.
  const ComponentArray broken{nullptr, Typed("R1", "R0805")};
  index = 0;
  EXPECT_EQ(NextCompForCreate(ProgramExportContext(), broken, index, true, ".sldasm", ".sldprt"),
            0);
  EXPECT_EQ(index, 0);
  ASSERT_EQ(ShownMessages().size(), 1);
  EXPECT_TRUE(ShownMessages()[0].startsWith("NextCompForCreate:"))
      << ShownMessages()[0].toStdString();
}

// Right after a load no ComponentsPCB folder is known: the queue looks for no earlier copy and
// copies nowhere else (the root folder, the working folder). Without copying it passes the
// library's models and stops at the model to make, as with a folder; asked to copy, it says once
// that there is no folder and ends.
TEST_F(QueueTest, WithoutAFolderNothingIsCopiedOrDeletedElsewhere) {
  for (const bool copy : {false, true}) {
    OutsideRootWatch watch;
    Library().ComponentsPcbFolder.clear();
    Model("R0805.sldprt");
    Doubles().messages->shown.clear();
    const ComponentArray comps{Typed("R1", "R0805"), Typed("U1", "SO8"), Typed("R2", "R0805")};
    int index = 0;
    if (copy) {
      EXPECT_EQ(NextCompForCreate(ProgramExportContext(), comps, index, copy, ".sldasm", ".sldprt"),
                2);
      EXPECT_EQ(index, 3);
      EXPECT_EQ(ShownMessages(), QStringList{"Папка ComponentsPCB не создана."});
    } else {
      EXPECT_EQ(NextCompForCreate(ProgramExportContext(), comps, index, copy, ".sldasm", ".sldprt"),
                1);
      EXPECT_EQ(index, 1);
      EXPECT_TRUE(ShownMessages().isEmpty());
    }
    EXPECT_TRUE(Doubles().files->attempts.isEmpty());
    EXPECT_TRUE(watch.Changes().isEmpty()) << watch.Changes().join('|').toStdString();
  }
}

TEST_F(QueueTest, InventorCopyTakesItsReferencesAlong) {
  Library().SetMcadMasks(QStringLiteral("0"));
  Library().McadSelected = {true, false, false};
  Model("SO8.iam");
  copier_.references << Touch("lib/SO8_body.ipt", "body");
  const ComponentArray comps{Typed("U1", "SO8")};
  int index = 0;
  EXPECT_EQ(NextCompForCreate(ProgramExportContext(), comps, index, true, ".iam", ".ipt"), 0);
  EXPECT_EQ(index, 1);
  const QString folder = Library().ComponentsPcbFolder + '/';
  EXPECT_EQ(copier_.calls, QStringList{folder + "SO8.iam|" + folder + "|"});
  EXPECT_EQ(Read(folder + "SO8_body.ipt"), "body");
  // Without copying nothing is asked of the link.
  index = 0;
  NextCompForCreate(ProgramExportContext(), comps, index, false, ".iam", ".ipt");
  EXPECT_EQ(copier_.calls.size(), 1);
}

class GroupTest : public QueueTest {
 protected:
  static ComponentPtr Named(const char* ref, const char* model, const char* type,
                            const char* graphic, const char* number = "") {
    ComponentPtr c = Comp(ref, type);
    c->ModelName = model;
    c->GraphicName = graphic;
    c->PartNumber = number;
    return c;
  }
  static QStringList Groups(const ModelGroupTable& t, int count) {
    QStringList rows;
    for (int r = 0; r < count; ++r) rows << t[size_t(r)][4];
    return rows;
  }
};

TEST_F(GroupTest, GroupsPerCriterionOverBothSides) {
  struct Case {
    std::array<bool, 4> by;
    QStringList groups;
  };
  const ComponentArray top{Named("R1", "M1", "R0805", "RES"),
                           Named("R2", "m1", "R0603", "RES"),
                           Named("C1", "", "C0805", "RES"),
                           Named("C2", "", "c0805", "CAP"),
                           Named("X1", "", "", "", "PN-7"),
                           Named("X2", "", "", "", "pn-7"),
                           Named("Z1", "", "", "")};
  const ComponentArray bottom{Named("R9", "M1", "", ""), Named("C9", "", "C0805", "")};
  const Case cases[] = {
      {{true, false, false, false}, {"R1, R2, R9", "C1", "C2", "X1", "X2", "Z1", "C9"}},
      {{false, true, false, false}, {"R1", "R2", "C1, C2, C9", "X1", "X2", "Z1", "R9"}},
      // Same graphic name, other designator letters: a group of its own.
      {{false, false, true, false}, {"R1, R2", "C1", "C2", "X1", "X2", "Z1", "R9", "C9"}},
      {{false, false, false, true}, {"R1", "R2", "C1", "C2", "X1, X2", "Z1", "R9", "C9"}},
  };
  for (const Case& c : cases) {
    Settings().ModelFindBy = c.by;
    ModelGroupTable table;
    int count = 0;
    GroupComponentsByModel(ProgramExportContext(), top, table, count, ".slddrw");
    GroupComponentsByModel(ProgramExportContext(), bottom, table, count, ".slddrw");
    EXPECT_EQ(Groups(table, count), c.groups) << c.by[0] << c.by[1] << c.by[2] << c.by[3];
  }
  // Type and graphic name together when both criteria are on.
  Settings().ModelFindBy = {false, true, true, false};
  const ComponentArray pair{Named("R1", "", "", "RES"), Named("C1", "", "R0805", "X RES")};
  ModelGroupTable table{{"R0805 X", "RES", "", "", "D4", ""}};
  int count = 1;
  GroupComponentsByModel(ProgramExportContext(), pair, table, count, ".slddrw");
  EXPECT_EQ(Groups(table, count), (QStringList{"D4, C1", "R1"}));
  // The group keeps its first component's fields.
  EXPECT_EQ(table[1], (ModelGroupRow{"", "RES", "", "", "R1", ""}));
}

TEST_F(GroupTest, TableGrowsPastTheLinksRowsAndSkipsUnmounted) {
  ComponentArray comps;
  for (int i = 0; i < 300; ++i)
    comps.push_back(Named(qPrintable(QStringLiteral("R%1").arg(i)),
                          qPrintable(QStringLiteral("M%1").arg(i)), "", ""));
  comps[3]->Checked = false;
  comps.insert(comps.begin(), nullptr);
  ModelGroupTable table(201);
  int count = 0;
  GroupComponentsByModel(ProgramExportContext(), comps, table, count, ".slddrw");
  EXPECT_EQ(count, 299);
  EXPECT_EQ(table[298][4], "R299");
  // A stop ends the grouping; the groups made stay.
  Doubles().events->onPump = [] { App().bStopProcess = true; };
  ModelGroupTable stopped;
  count = 0;
  GroupComponentsByModel(ProgramExportContext(), comps, stopped, count, ".slddrw");
  EXPECT_EQ(count, 1);
}

TEST_F(GroupTest, DrawingsAreFoundInOrderWithTheirCaseOnDisk) {
  Settings().LibriaryPath2 = Path("central");
  Settings().LibriaryPath3 = Path("local");
  Settings().ModelNamePrefix = "pre_";
  Settings().ModelNameSuffix = "_suf";
  const QString inSub = Touch("central/M1/M1.slddrw");
  Touch("central/M1.slddrw");
  Touch("local/M1/M1.slddrw");
  const QString local = Touch("local/M2.SLDDRW");
  const QString typed = Touch("central/pre_R0805_suf.slddrw");
  const QString combined = Touch("local/pre_C0805 (CAP)_suf.slddrw");
  const QString escaped = Touch("central/pre_PNSLASH7_suf.slddrw");
  Settings().ModelFindBy = {true, true, true, true};
  EXPECT_EQ(FindMountingViewByName(Settings(), "", "M1", "", ".slddrw"), inSub);
  EXPECT_EQ(FindMountingViewByName(Settings(), "", "m2", "", ".slddrw"), local);
  EXPECT_EQ(FindMountingViewByName(Settings(), "", "", "", ".slddrw"), "");
  EXPECT_EQ(FindGroupMountingView(Settings(), "M9", "R0805", "RES", "", ".slddrw"), typed);
  EXPECT_EQ(FindGroupMountingView(Settings(), "", "C0805", "CAP", "", ".slddrw"), combined);
  EXPECT_EQ(FindGroupMountingView(Settings(), "", "", "", "PN/7", ".slddrw"), escaped);
  // The model name is looked up without the affixes, and only while its criterion is on.
  EXPECT_EQ(FindGroupMountingView(Settings(), "M1", "R0805", "", "", ".slddrw"), inSub);
  Settings().ModelFindBy = {false, true, true, true};
  EXPECT_EQ(FindGroupMountingView(Settings(), "M1", "R0805", "", "", ".slddrw"), typed);
  Settings().ModelFindBy = {false, false, false, false};
  EXPECT_EQ(FindGroupMountingView(Settings(), "M1", "R0805", "", "", ".slddrw"), "");
  // A group row carries its drawing.
  Settings().ModelFindBy = {true, false, false, false};
  ModelGroupTable table;
  int count = 0;
  GroupComponentsByModel(ProgramExportContext(), {Named("R1", "M2", "", "")}, table, count,
                         ".slddrw");
  EXPECT_EQ(table[0][5], local);
}

}  // namespace
