// The main window and the model library window together on the demo board and the example
// library: the MCAD choice reaches the main window's menus, a model given to a type is written
// into the Altium file the board was loaded from.

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>

#include "library/library_window.h"
#include "main_window_support.h"
#include "shell/text_codec.h"
#include "ui/library/frm_models.h"
#include "ui/library/program_library.h"
#include "ui/shell/frm_setts.h"
#include "ui/view/element_tree.h"

namespace {

class MainWithLibraryTest : public MainWindowTest {
 protected:
  // The main window on a board loaded from slot `slot`, with the program's library window.
  frmMain* OpenWithLibrary(int slot, const QString& board) {
    const QString library = QStringLiteral(VELMORA_EXAMPLES "/library");
    Store("LastMCAD", "2");
    Store("LibriaryPath0", library + "/models");
    Store("LibriaryPath2", library + "/drawings");
    ChooseAltiumFile(slot, board);
    frmMain* w = Open();
    InstallBoardView(nullptr);
    InstallModelLibrary(std::make_unique<ProgramModelLibrary>());
    Library().Host = w;
    w->FillingTree(true);
    form = &static_cast<ProgramModelLibrary&>(Library()).Form();
    form->Form_Activate();
    return w;
  }
  void TearDown() override {
    Library().Host = nullptr;
    MainWindowTest::TearDown();
  }
  frmModels* form = nullptr;
};

TEST_F(MainWithLibraryTest, AUsersMcadClickRenamesTheMainWindowsMenus) {
  frmMain* w = OpenWithLibrary(0, Scratch(QStringLiteral("demo_board.PcbDoc")));
  EXPECT_EQ(w->mnuMcadToEcad->title(), "&SolidWorks -> ");
  form->optMCAD[0]->click();
  EXPECT_EQ(Stored("LastMCAD"), "0");
  EXPECT_EQ(w->mnuMcadToEcad->title(), "&Autodesk Inventor -> ");
  EXPECT_TRUE(w->mnuEditMCAD[0]->isEnabled());
  EXPECT_FALSE(w->mnuEditMCAD[1]->isEnabled());
  EXPECT_FALSE(w->mnuEditMCAD[2]->isEnabled());
  EXPECT_EQ(w->Button("tomcad")->toolTip(), "AD -> &Autodesk Inventor");
  EXPECT_EQ(w->Button("toecad")->toolTip(), "&Autodesk Inventor -> AD");
  EXPECT_EQ(form->lstModelName->count(), 3);
}

TEST_F(MainWithLibraryTest, ApplyWritesIntoTheFileTheBoardWasLoadedFrom) {
  const QString other = Scratch(QStringLiteral("demo_board.PcbDoc"), QStringLiteral("zero.PcbDoc"));
  const QString loaded = Scratch(QStringLiteral("demo_board.PcbDoc"), QStringLiteral("one.PcbDoc"));
  Load().AdFilePaths[0] = other;
  frmMain* w = OpenWithLibrary(1, loaded);
  const QString before = ReadTextFile(other)->text;
  QTreeWidgetItem* type = form->ModelNode("_R0805");
  ASSERT_NE(type, nullptr);
  form->tvComps->setCurrentItem(type);
  form->tvComps_NodeClick(type);
  // The main window follows the type; its model is shown in the list.
  EXPECT_EQ(w->Tree()->mCompNode, w->Tree()->Node(frmModels::NodeTag(type)));
  EXPECT_EQ(form->lstModelName->currentItem()->text(), "R0805.sldprt");
  form->lstModelName->setCurrentRow(2);
  form->cmdApply->click();
  EXPECT_TRUE(ReadTextFile(loaded)->text.contains("COMPONENTMODELNAME=SOIC-8"));
  EXPECT_EQ(ReadTextFile(other)->text, before);
  EXPECT_EQ(form->tvComps->currentItem(), form->ModelNode("_R0805"));
  EXPECT_TRUE(ShownMessages().isEmpty()) << ShownMessages().join('\n').toStdString();
}

}  // namespace

namespace {

// The settings' Apply sets the open library window's search labels at once (its criteria and
// the model-name attribute's caption), without waiting for the window's next activation.
TEST_F(MainWithLibraryTest, SettingsApplySetsTheLibraryWindowsSearchLabels) {
  frmMain* w = OpenWithLibrary(0, Scratch(QStringLiteral("demo_board.PcbDoc")));
  ASSERT_TRUE(form->lblFildBy[1]->isEnabled());
  ASSERT_EQ(form->lblFildBy[0]->text(), "ComponentModelName:");
  frmSetts dialog(form, w);
  dialog.setIsMainLoad(true);
  if (dialog.chkAttrNameDef->isChecked()) dialog.chkAttrNameDef->click();
  dialog.txtAttrName[5]->setText(QStringLiteral("PartModel"));
  dialog.chkFindBy[1]->click();
  dialog.cmdApply->click();
  EXPECT_FALSE(form->lblFildBy[1]->isEnabled());
  EXPECT_TRUE(form->lblFildBy[2]->isEnabled());
  EXPECT_EQ(form->lblFildBy[0]->text(), "PartModel:");
  EXPECT_FALSE(w->lblFildBy[1]->isEnabled());
  EXPECT_EQ(w->lblFildBy[0]->toolTip(), "PartModel");
}

// The library window opens on the component or type the main window shows: its tree follows the
// main window's node, so that opening it shows that node's details and leaves the main window on
// it. With the library tree left on C0805's type, the window opened from HDR1X3's type showed
// C0805 and moved the main window's tree to C0805.
TEST_F(MainWithLibraryTest, TheLibraryWindowOpensOnTheNodeTheMainWindowShows) {
  frmMain* w = OpenWithLibrary(0, Scratch(QStringLiteral("demo_board.PcbDoc")));
  QTreeWidgetItem* c0805 = form->ModelNode("_C0805");
  ASSERT_NE(c0805, nullptr);
  form->tvComps->setCurrentItem(c0805);
  form->tvComps_NodeClick(c0805);
  ASSERT_EQ(form->lblFound[1]->text(), "C0805");
  QTreeWidgetItem* hdr = w->Tree()->Node(frmModels::NodeTag(form->ModelNode("_HDR1X3")));
  ASSERT_NE(hdr, nullptr);
  w->tvPCB->setCurrentItem(hdr);
  w->tvPCB_NodeClick(hdr);
  form->Form_Activate();
  EXPECT_EQ(form->lblFound[1]->text(), "HDR1X3");
  EXPECT_EQ(form->tvComps->currentItem(), form->ModelNode("_HDR1X3"));
  EXPECT_EQ(w->tvPCB->currentItem(), hdr);
  EXPECT_EQ(w->Tree()->mCompNode, hdr);
  // A node that no component or type of the library tree stands for leaves nothing chosen there,
  // and opening the window leaves the main window where it is.
  QTreeWidgetItem* root = w->tvPCB->topLevelItem(0);
  w->tvPCB->setCurrentItem(root);
  w->tvPCB_NodeClick(root);
  form->Form_Activate();
  EXPECT_TRUE(form->tvComps->selectedItems().isEmpty());
  EXPECT_EQ(form->tvComps->currentItem(), nullptr);
  EXPECT_EQ(w->tvPCB->currentItem(), root);
}

}  // namespace
