// The main window as the model library window reaches it: the MCAD menus and tool tips, the
// element tree's nodes, the found models of the component list and the pattern items.

#include <QAction>
#include <QComboBox>
#include <QHeaderView>
#include <QMenu>
#include <QTreeWidget>
#include <algorithm>

#include "library/found_models.h"
#include "library/model_library.h"
#include "ui/main/frm_main.h"
#include "ui/view/element_tree.h"

namespace {

// The component list as the found-model refresh reads and writes it.
class ListRows : public ComponentListRows {
 public:
  explicit ListRows(QTreeWidget* lv) : lv_(lv) {}
  int RowCount() const override { return lv_ ? lv_->topLevelItemCount() : 0; }
  QString Tag(int row) const override {
    // The row's tag is the component's index in its side's array.
    return lv_->topLevelItem(row)->data(0, Qt::UserRole).toString();
  }
  QString Cell(int row, int column) const override { return lv_->topLevelItem(row)->text(column); }
  void SetCell(int row, int column, const QString& text) override {
    lv_->topLevelItem(row)->setText(column, text);
  }

 private:
  QTreeWidget* lv_;
};

}  // namespace

void frmMain::UpdateFoundModels() {
  ListRows rows(lvComps);
  ::UpdateFoundModels(rows);
  // A model found now may be named longer than the column the list was fitted to.
  QHeaderView* header = lvComps->header();
  const QAbstractItemView* view = lvComps;
  for (int c = 0; c < header->count(); ++c) {
    if (lvComps->headerItem()->data(c, Qt::UserRole).toString() != QLatin1String("model")) continue;
    const int needs = std::max(header->sectionSizeHint(c), view->sizeHintForColumn(c));
    if (needs > header->sectionSize(c)) header->resizeSection(c, needs);
  }
}

void frmMain::FillingModels() { Library().FillingModels(); }

void frmMain::LibraryUpdate() { Library().cmdLibrUpdate_Click(); }

void frmMain::SetLibraryFindByEnabled(int criterion, bool enabled) {
  Library().SetFindByEnabled(criterion, enabled);
}

void frmMain::SetLibraryFindByCaption(const QString& text) { Library().SetFindByCaption(text); }

void frmMain::SetMcadItemEnabled(int index, bool enabled) {
  if (index >= 0 && index < 3 && mnuEditMCAD[index]) mnuEditMCAD[index]->setEnabled(enabled);
}

QString frmMain::McadItemCaption(int index) const {
  return index >= 0 && index < 3 && mnuEditMCAD[index] ? mnuEditMCAD[index]->text() : QString();
}

void frmMain::SetMcadToEcadCaption(const QString& caption) { mnuMcadToEcad->setTitle(caption); }

void frmMain::SetTransferToolTips(const QString& toMcad, const QString& toEcad) {
  if (QAction* b = Button(QStringLiteral("tomcad"))) b->setToolTip(toMcad);
  if (QAction* b = Button(QStringLiteral("toecad"))) b->setToolTip(toEcad);
}

bool frmMain::ClickElementNode(const QString& key) {
  if (!tree_ || key.isEmpty()) return false;
  QTreeWidgetItem* node = tree_->Node(key);
  // A class shown alone holds no node of the others: the whole tree comes back, so that the
  // element clicked in the library window is the one this window shows and its editors change.
  const int whole = icbPCB->findData(QStringLiteral("PCB"));
  if (!node && whole >= 0 && whole != icbPCB->currentIndex()) {
    icbPCB->setCurrentIndex(whole);
    icbPCB_Click();
    node = tree_->Node(key);
  }
  if (!node) return false;
  {
    const QSignalBlocker quiet(tvPCB);
    tvPCB->clearSelection();
    tvPCB->setCurrentItem(node);
    node->setSelected(true);
  }
  tvPCB->scrollToItem(node);
  tvPCB_NodeClick(node);
  return true;
}

void frmMain::SetElementNodeBold(const QString& key, bool bold) {
  QTreeWidgetItem* node = tree_ ? tree_->Node(key) : nullptr;
  for (QTreeWidgetItem* n : {node, node ? node->parent() : nullptr}) {
    if (!n) continue;
    QFont f = n->font(0);
    f.setBold(bold);
    n->setFont(0, f);
  }
}

void frmMain::RunPatternItem(int item) {
  switch (item) {
    case 0:
      mnuViewPattAssy_Click();
      break;
    case 1:
      mnuViewPattSilk_Click();
      break;
    case 2:
      mnuViewPattOut_Click();
      break;
    case 3:
      mnuViewPattContour_Click();
      break;
    default:
      break;
  }
}
