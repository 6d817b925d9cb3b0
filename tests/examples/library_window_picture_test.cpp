// The model library window on the demo board with the example library, as a picture; the list,
// the counters and the tree's marks are those of the example library.

#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QPixmap>
#include <QToolButton>
#include <QTreeWidget>

#include "library/library_window.h"
#include "ui/library/frm_models.h"
#include "ui/library/program_library.h"
#include "ui/main/main_window_support.h"
#include "ui/view/element_tree.h"

namespace {

TEST_F(MainWindowTest, LibraryWindowOnTheDemoBoardWithTheExampleLibrary) {
  const QString library = QStringLiteral(VELMORA_EXAMPLES "/library");
  SaveSetting("LastMCAD", "2");
  frmMain* w = OpenDemoBoard();
  ASSERT_FALSE(Board().CompsTop.empty());
  // The program's library window, tree and drawing from here on.
  InstallBoardView(nullptr);
  InstallModelLibrary(std::make_unique<ProgramModelLibrary>());
  auto& models = static_cast<ProgramModelLibrary&>(Library());
  models.Host = w;
  w->resize(1100, 800);
  w->FillingTree(true);
  frmModels& form = models.Form();
  form.Form_Activate();
  // The user chooses the example folders.
  Doubles().dialogs->folders.push_back(library + "/models");
  form.chkLibrPath[0]->click();
  Doubles().dialogs->folders.push_back(library + "/drawings");
  form.chkLibrPath[2]->click();
  EXPECT_EQ(Settings().LibriaryPath0, library + "/models");

  QStringList entries;
  for (int i = 0; i < form.lstModelName->count(); ++i)
    entries << form.lstModelName->item(i)->text();
  EXPECT_EQ(entries, QStringList({"C0805.sldasm", "R0805.sldprt", "SOIC-8.sldprt"}));
  EXPECT_EQ(form.lblFileCount->text(), "3");
  EXPECT_EQ(form.lblTypesCount->text(), "5");
  EXPECT_EQ(form.lblModelsCount->text(), "3");
  EXPECT_EQ(form.lblViewsCount->text(), "1");
  QTreeWidgetItem* r0805 = form.ModelNode("_R0805");
  ASSERT_NE(r0805, nullptr);
  EXPECT_EQ(r0805->text(0), "П  R0805");
  EXPECT_EQ(frmModels::NodeColor(r0805), kModelViewOrange);
  EXPECT_FALSE(form.ModelNode("_SOD-123")->font(0).bold());
  // The element tree marks the components with a model.
  QTreeWidgetItem* r1 = w->Tree()->Node(r0805->child(0)->data(0, Qt::UserRole).toString());
  ASSERT_NE(r1, nullptr);
  EXPECT_TRUE(r1->font(0).bold());

  // A type clicked in the window is followed into the main window; its model is shown.
  form.tvComps->expandAll();
  form.tvComps->setCurrentItem(r0805);
  form.tvComps_NodeClick(r0805);
  EXPECT_EQ(w->Tree()->mCompNode, w->Tree()->Node(frmModels::NodeTag(r0805)));
  form.lstModelName->setCurrentRow(1);
  EXPECT_EQ(form.lblFullPathDraw->text(), library + "/drawings/R0805.slddrw.2");
  form.show();
  QDir().mkpath(QStringLiteral(VELMORA_SCREENSHOTS));
  EXPECT_TRUE(
      form.grab().save(QStringLiteral(VELMORA_SCREENSHOTS "/library_window_demo_board.png")));
  form.hide();
  models.Host = nullptr;
}

}  // namespace
