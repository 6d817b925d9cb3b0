#include "ui/view/refdes_marking.h"

#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <exception>
#include <optional>
#include <vector>

#include "model/board_model.h"
#include "model/component_list_columns.h"
#include "model/element_tree_scheme.h"
#include "model/refdes_lists.h"
#include "platform/platform.h"
#include "shell/color_by_height.h"
#include "shell/element_layers.h"
#include "shell/messages.h"
#include "shell/vb.h"
#include "ui/view/element_tree.h"
#include "ui/view/view_layout_pause.h"

namespace {

const QString kTopComps = QStringLiteral("Top компоненты");
const QString kBotComps = QStringLiteral("Bottom компоненты");

// Hides the tree (and the list), pauses their layout and locks the window's drawing while many
// marks change. The nodes change quietly: a node that tells the view of its mark has the view
// measure the root's row again, whose mark is worked out from every node below it.
class BulkChange {
 public:
  BulkChange(ElementTree& tree, bool withList, bool hourglass, bool pumpFirst)
      : w_(tree.Widgets()),
        withList_(withList),
        hourglass_(hourglass),
        quiet_(std::in_place, tree) {
    if (hourglass_) Platform().events->SetHourglass(true);
    Platform().events->LockWindowUpdate(w_.window ? w_.window : w_.tvPCB->window());
    w_.tvPCB->hide();
    if (withList_ && w_.lvComps) w_.lvComps->hide();
    treeLayout_.emplace(w_.tvPCB);
    if (withList_ && w_.lvComps) listLayout_.emplace(w_.lvComps);
    if (!pumpFirst) return;
    try {
      Platform().events->ProcessEvents();
    } catch (...) {
      End();
      throw;
    }
  }
  void End() {
    if (ended_) return;
    ended_ = true;
    // Shown before their columns are sized again: shown while sized to their contents, they
    // would be measured for the showing as well.
    w_.tvPCB->show();
    if (withList_ && w_.lvComps) w_.lvComps->show();
    listLayout_.reset();
    treeLayout_.reset();
    quiet_.reset();
    if (hourglass_) Platform().events->SetHourglass(false);
    Platform().events->LockWindowUpdate(nullptr);
  }
  ~BulkChange() { End(); }

 private:
  const ElementTreeWidgets& w_;
  bool withList_;
  bool hourglass_;
  bool ended_ = false;
  std::optional<ElementTree::QuietChanges> quiet_;
  std::optional<ViewLayoutPause> treeLayout_, listLayout_;
};

QColor ColorOfValue(qint32 v) { return QColor(v & 0xFF, (v >> 8) & 0xFF, (v >> 16) & 0xFF); }

void RecountComponentGroups(ElementTree& tree) {
  for (const char* key : {"COMPS_TOP", "COMPS_BOT"})
    if (QTreeWidgetItem* group = tree.Node(QString::fromLatin1(key)))
      tree.CountCheckedElements(ElementTree::FullPath(group));
}

// The printed-component mark of a row's component, its height cells, colours and grey node.
void MakeRowNotMounted(ElementTree& tree, QTreeWidgetItem* row) {
  bool ok = false;
  const int index = row->data(CompCol::RefDes, Qt::UserRole).toInt(&ok);
  ComponentArray& side =
      row->text(CompCol::Side) == QStringLiteral("Top") ? Board().CompsTop : Board().CompsBot;
  if (ok && index >= 0 && index < static_cast<int>(side.size()) && side[static_cast<size_t>(index)])
    side[static_cast<size_t>(index)]->SetIsPrintedComponent(true);
  const QString height = NumText(0.001);
  row->setText(CompCol::Height, height);
  row->setText(CompCol::HeightTotal, height);
  quint8 r = 0, g = 0, b = 0;
  const QColor color = ColorOfValue(ColorByHeight(0.001, r, g, b));
  for (int c = 0; c < row->columnCount(); ++c) row->setForeground(c, color);
  if (QTreeWidgetItem* node = tree.ListItemToNode(row))
    node->setForeground(0, ElementTree::GreyTextColor());
}

void MarkFromClipboard(ElementTree& tree, bool check, bool notMounted);

// The components of the sides whose group the tree does not show (a class shown alone): they
// have no row in the list, and the marking changes their flags as it changes a row's component,
// so that a list marked in any class leaves the board as it leaves it in the whole tree.
struct UnshownSide {
  int element;  // Elem::CompsTop or Elem::CompsBot
  ComponentArray* components;
};

std::vector<UnshownSide> UnshownSides(const ElementTree& tree) {
  std::vector<UnshownSide> out;
  for (int element : {Elem::CompsTop, Elem::CompsBot})
    if (!tree.Node(ElementGroups()[element].groupKey))
      out.push_back({element, element == Elem::CompsTop ? &Board().CompsTop : &Board().CompsBot});
  return out;
}

// A printed component is never checked.
void SetComponentChecked(clsComponentPCB& c, bool checked) {
  c.Checked = checked && !c.IsPrintedComponent();
}

}  // namespace

void CheckFromClipboard(ElementTree& tree, bool check, bool notMounted) {
  try {
    MarkFromClipboard(tree, check, notMounted);
  } catch (const std::exception& e) {
    // The bulk change has shown the tree and the list again and released the window; the marks
    // set so far stand, their ancestors in line.
    tree.mMarkingByList = false;
    tree.EndListMarks(false);
    ReportError(QStringLiteral("CheckFromClipboard"), e);
  }
}

namespace {

void MarkFromClipboard(ElementTree& tree, bool check, bool notMounted) {
  const ElementTreeWidgets& w = tree.Widgets();
  const int rows = w.lvComps ? w.lvComps->topLevelItemCount() : 0;
  const std::vector<UnshownSide> unshown = UnshownSides(tree);
  std::vector<clsComponentPCB*> hidden;
  for (const UnshownSide& side : unshown)
    for (const ComponentPtr& c : *side.components)
      if (c) hidden.push_back(c.get());
  if (rows == 0 && hidden.empty()) return;
  // The rows' designators, then those of the components not shown.
  QStringList texts;
  for (int i = 0; i < rows; ++i) texts << w.lvComps->topLevelItem(i)->text(CompCol::RefDes);
  for (clsComponentPCB* c : hidden) texts << c->RefDes;
  QString grouped;
  QStringList unreadable;
  QStringList clip = ArrayRefDesFromClipboard(grouped, false, texts, &unreadable);
  if (IsEmptyRefDesList(clip)) return;

  QStringList markedRows;
  int matches = 0;
  RefDesMatches found;
  {
    tree.mMarkingByList = true;
    BulkChange bulk(tree, true, true, true);
    const Qt::CheckState listed = check ? Qt::Checked : Qt::Unchecked;
    const Qt::CheckState others = check ? Qt::Unchecked : Qt::Checked;
    for (int i = 0; i < rows; ++i) {
      QTreeWidgetItem* row = w.lvComps->topLevelItem(i);
      try {
        row->setCheckState(CompCol::RefDes, others);
        tree.lvComps_ItemCheck(row);
      } catch (const std::exception&) {
      }
    }
    for (clsComponentPCB* c : hidden) SetComponentChecked(*c, !check);
    tree.EndListMarks(false);
    w.tvPCB->collapseAll();
    found = MatchRefDesToRows(texts, clip);
    // The list shows the last row marked, as scrolling each into view in turn leaves it.
    QTreeWidgetItem* lastMarked = nullptr;
    for (int i = 0; i < rows; ++i) {
      QTreeWidgetItem* row = w.lvComps->topLevelItem(i);
      for (size_t k = 0; k < found.entriesOfRow[static_cast<size_t>(i)].size(); ++k) {
        try {
          if (notMounted) MakeRowNotMounted(tree, row);
          markedRows << row->text(CompCol::RefDes);
          row->setCheckState(CompCol::RefDes, listed);
          tree.lvComps_ItemCheck(row);
          lastMarked = row;
        } catch (const std::exception&) {
        }
        ++matches;
      }
    }
    tree.EndListMarks(true);
    if (lastMarked) w.lvComps->scrollToItem(lastMarked);
    for (size_t i = 0; i < hidden.size(); ++i) {
      clsComponentPCB& c = *hidden[i];
      for (size_t k = 0; k < found.entriesOfRow[static_cast<size_t>(rows) + i].size(); ++k) {
        if (notMounted) c.SetIsPrintedComponent(true);
        markedRows << c.RefDes;
        SetComponentChecked(c, check);
        ++matches;
      }
    }
    tree.mMarkingByList = false;
    RecountComponentGroups(tree);
    for (const UnshownSide& side : unshown) {
      int checked = 0;
      for (const ComponentPtr& c : *side.components)
        if (c && c->Checked) ++checked;
      Board().CheckedElemCount[side.element] = checked;
    }
    if (tree.DrawPCB) tree.DrawPCB();
    tree.ShowCheckedCount();
  }
  if (!found.unmatched.isEmpty()) MsgExclamation(UnmatchedRefDesMessage(found.unmatched));
  if (notMounted) tree.FillLoadedStatistics(Board().CompsTop, Board().CompsBot);
  ShowMarkingDone(MarkingDoneMessage(check, notMounted, matches, markedRows.join(QLatin1Char(',')),
                                     unreadable));
}

}  // namespace

void CheckComponentsWithModels(ElementTree& tree) {
  const ElementTreeWidgets& w = tree.Widgets();
  if (w.tvPCB->topLevelItemCount() == 0) return;
  int top = 0;
  int bottom = 0;
  {
    BulkChange bulk(tree, false, false, false);
    for (QTreeWidgetItemIterator it(w.tvPCB); *it; ++it) {
      QTreeWidgetItem* node = *it;
      const QString key = ElementTree::NodeKey(node);
      const bool isTop = key.contains(kTopComps);
      if (!isTop && !key.contains(kBotComps)) continue;
      // A printed component is never checked, whatever its model.
      tree.SetNodeChecked(node, node->font(0).bold() && !tree.IsPrintedComponentNode(node));
      tree.CheckNodeParent(node);
      if (ElementTree::NodeChecked(node)) ++(isTop ? top : bottom);
    }
    // The rows, the element counters and the checked count follow the tree.
    if (w.lvComps) {
      for (int i = 0; i < w.lvComps->topLevelItemCount(); ++i) {
        QTreeWidgetItem* row = w.lvComps->topLevelItem(i);
        if (const QTreeWidgetItem* node = tree.ListItemToNode(row))
          row->setCheckState(CompCol::RefDes,
                             ElementTree::NodeChecked(node) ? Qt::Checked : Qt::Unchecked);
      }
    }
    RecountComponentGroups(tree);
    tree.ShowCheckedCount();
  }
  MsgInformation(MarkedWithModelsMessage(top, bottom));
}

int CheckedComponentsCount(const ElementTree& tree, const QString& sLayerKey, QString& sStrRefDes) {
  sStrRefDes.clear();
  const QTreeWidget* tv = tree.Widgets().tvPCB;
  if (!tv || tv->topLevelItemCount() == 0) return 0;
  QStringList checked;
  for (QTreeWidgetItemIterator it(const_cast<QTreeWidget*>(tv)); *it; ++it) {
    const QTreeWidgetItem* node = *it;
    if (ElementTree::NodeKey(node).contains(sLayerKey) && ElementTree::NodeChecked(node))
      checked << node->text(0);
  }
  return GroupCheckedRefDes(checked, sStrRefDes);
}
