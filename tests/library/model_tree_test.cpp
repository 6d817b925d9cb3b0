#include "library/model_tree.h"

#include <gtest/gtest.h>

#include "common/test_support.h"
#include "library/library_fixture.h"
#include "library/library_scan.h"
#include "library/library_window.h"

namespace {

class ModelTreeTest : public LibraryTest {
 protected:
  void SetUp() override {
    LibraryTest::SetUp();
    UseSolidWorks();
    Settings().ModelFindBy = {true, true, false, false};
    Settings().LibriaryPath0 = Path("models");
    Settings().LibriaryPath2 = Path("drawings");
    QDir().mkpath(Path("models"));
  }
  static ComponentPtr Comp(ComponentArray& side, const QString& refDes, const QString& type,
                           const QString& modelName = QString()) {
    auto c = std::make_shared<clsComponentPCB>();
    c->RefDes = refDes;
    c->CompType = type;
    c->ModelName = modelName;
    side.push_back(c);
    return c;
  }
  // The library rescanned as the window does.
  void Scan() {
    Library().Models.clear();
    ListFile(Settings().LibriaryPath0, Library().Models, Library().ModelAsmMask,
             Library().ModelPartMask, Library().ModelAsmExt, Library().ModelPartExt);
  }
  static const ModelTreeItem& Type(const ModelTree& t, const QString& type) {
    return t.types[t.typeByKey.value("_" + type)];
  }
};

class MarkingHost : public ModelLibraryHost {
 public:
  void SetMcadItemEnabled(int, bool) override {}
  QString McadItemCaption(int) const override { return {}; }
  void SetMcadToEcadCaption(const QString&) override {}
  void SetTransferToolTips(const QString&, const QString&) override {}
  void UpdateFoundModels() override {}
  void UpdateComponentModelName(const QString&, int) override {}
  int AltiumSlot() const override { return 0; }
  bool ClickElementNode(const QString&) override { return false; }
  void SetElementNodeBold(const QString& key, bool bold) override { bolds[key] = bold; }
  void RunPatternItem(int) override {}
  QMap<QString, bool> bolds;
};

TEST_F(ModelTreeTest, ComponentsOfBothSidesShareATypeNodeTaggedByTheFirstSide) {
  Touch("models/RES/RES.sldprt");
  Touch("drawings/RES.slddrw.3");
  Scan();
  const ComponentPtr r1 = Comp(Board().CompsTop, "R1", "RES");
  const ComponentPtr r2 = Comp(Board().CompsBot, "R2", "RES");
  Comp(Board().CompsBot, "C1", "CAP");
  MarkingHost host;
  const ModelTree t = BuildModelTree(false, &host);
  ASSERT_EQ(t.types.size(), 2u);
  const ModelTreeItem& res = Type(t, "RES");
  // The folder named after the type gives the "П  " marker.
  EXPECT_EQ(res.text, "П  RES");
  EXPECT_EQ(res.tag, "TOPRES");
  EXPECT_EQ(res.image, "R");
  ASSERT_EQ(res.children.size(), 2u);
  EXPECT_EQ(res.children[1].key, "Bottom компоненты " + r2->ItemId);
  EXPECT_EQ(res.children[1].tag, res.children[1].key);
  EXPECT_EQ(res.children[0].text, "R1");
  EXPECT_TRUE(res.bold);
  EXPECT_EQ(res.color, kModelViewOrange);
  const ModelTreeItem& cap = Type(t, "CAP");
  EXPECT_EQ(cap.text, "   CAP");
  EXPECT_FALSE(cap.bold);
  EXPECT_EQ(cap.color, 0);
  const ModelTreeCounts n = ModelTypesCount(t);
  EXPECT_EQ(n.types, 2);
  EXPECT_EQ(n.models, 1);
  EXPECT_EQ(n.views, 1);
  // The element tree's component nodes follow the same marks.
  EXPECT_TRUE(host.bolds.value("Top компоненты " + r1->ItemId));
  EXPECT_FALSE(host.bolds.value(cap.children[0].key, true));
}

TEST_F(ModelTreeTest, ATypeMissingAModelIsGreyWhateverTheOrder) {
  Touch("models/M1.sldprt");
  Scan();
  Comp(Board().CompsTop, "U1", "A", "M1");
  Comp(Board().CompsTop, "U2", "A");
  Comp(Board().CompsTop, "U3", "B");
  Comp(Board().CompsTop, "U4", "B", "M1");
  Comp(Board().CompsTop, "U5", "C", "M1");
  const ModelTree t = BuildModelTree(false, nullptr);
  for (const char* type : {"A", "B"}) {
    EXPECT_TRUE(Type(t, type).bold) << type;
    EXPECT_EQ(Type(t, type).color, kSystemGrayTextColor) << type;
  }
  EXPECT_TRUE(Type(t, "C").bold);
  EXPECT_EQ(Type(t, "C").color, 0);
  EXPECT_EQ(ModelTypesCount(t).models, 3);
  EXPECT_EQ(ModelTypesCount(t).views, 0);
}

TEST_F(ModelTreeTest, FilterAndEmptyBoard) {
  EXPECT_EQ(BuildModelTree(false, nullptr).NodeCount(), 0);
  const ModelTreeCounts none = ModelTypesCount(BuildModelTree(false, nullptr));
  EXPECT_EQ(none.types + none.models + none.views, 0);
  Comp(Board().CompsTop, "R1", "RES")->Checked = false;
  Comp(Board().CompsBot, "R2", "RES");
  EXPECT_EQ(BuildModelTree(false, nullptr).NodeCount(), 3);
  const ModelTree checked = BuildModelTree(true, nullptr);
  EXPECT_EQ(checked.NodeCount(), 2);
  // The first component entered is now the bottom one.
  EXPECT_EQ(checked.types[0].tag, "BOTRES");
  Board().CompsBot[0]->Checked = false;
  EXPECT_EQ(BuildModelTree(true, nullptr).NodeCount(), 0);
}

TEST_F(ModelTreeTest, TypeFoldersAreLookedUpByTheirSafeNamesInBothLibraries) {
  Touch("local/R1SLASH2/x.txt");
  Touch("models/cap");
  EXPECT_FALSE(ModelFolderExists(Settings(), "R1/2"));
  Settings().LibriaryPath1 = Path("local");
  EXPECT_TRUE(ModelFolderExists(Settings(), "R1/2"));
  // A file of that name counts too, letter case aside.
  EXPECT_TRUE(ModelFolderExists(Settings(), "CAP"));
  EXPECT_FALSE(ModelFolderExists(Settings(), ""));
  // Unset libraries hold nothing, not even the working folder's sub-folders.
  const QString before = QDir::currentPath();
  QDir::setCurrent(Path("local"));
  Settings().LibriaryPath0.clear();
  Settings().LibriaryPath1.clear();
  EXPECT_FALSE(ModelFolderExists(Settings(), "R1/2"));
  QDir::setCurrent(before);
}

TEST_F(ModelTreeTest, TheRecordedKeyAtPlaceNMinusOneIsBroughtIntoView) {
  EXPECT_EQ(KeyBroughtIntoView({"", "_B", "_A", "", "_C"}), "_B");
  EXPECT_EQ(KeyBroughtIntoView({""}), "");
  EXPECT_EQ(KeyBroughtIntoView({"", ""}), "");
}

}  // namespace
