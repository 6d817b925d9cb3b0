#pragma once
// The main window's element tree tvPCB with the element selector, the component list, the
// loaded statistics and the checked count: building them from the board model, the check marks
// with their propagation, and the copies between marks and model. Works on the widgets it is
// handed, so the main window owns the controls and forwards its members here.
//
// Every node is found by its key through one index (Node()); the board drawing uses it for the
// highlighted branch. Marks set by code raise no event: only a user's click or key on a check box
// runs tvPCB_NodeCheck or lvComps_ItemCheck.

#include <QColor>
#include <QHash>
#include <QObject>
#include <QString>
#include <QTreeWidgetItem>
#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "model/board_model.h"
#include "model/tree_checks.h"
#include "ui/view/node_index.h"

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QTreeWidget;
class QWidget;

// The controls of the main window the tree works on. Null controls are passed over, except the
// tree itself.
struct ElementTreeWidgets {
  QWidget* window = nullptr;        // frmMain: drawing lock
  QTreeWidget* tvPCB = nullptr;     // element tree with check boxes
  QComboBox* icbPCB = nullptr;      // element selector; item data is the group key
  QTreeWidget* lvComps = nullptr;   // component list, one checkable row per component
  QTreeWidget* lvLoaded = nullptr;  // loaded statistics, one row per designator class
  QLineEdit* txtLoaded = nullptr;
  QLineEdit* txtMounted = nullptr;
  QLineEdit* txtUnmounted = nullptr;
  QLabel* lblUnmounted = nullptr;
  QLabel* checkedCountPanel = nullptr;  // panel 2 of stBar: checked rows / all rows
  // The tree's popup; made with its two marking items when not given.
  QMenu* mnuPopUp = nullptr;
  QAction* mnuPopupAddElems = nullptr;
  QAction* mnuPopupDelElems = nullptr;
};

// Column headers of the two lists as the main window lays them out.
void SetupComponentListColumns(QTreeWidget* lvComps);
void SetupLoadedListColumns(QTreeWidget* lvLoaded);

class ElementTree : public QObject, public CheckMarkTree {
  Q_OBJECT
 public:
  explicit ElementTree(const ElementTreeWidgets& widgets, QObject* parent = nullptr);
  ~ElementTree() override;

  const ElementTreeWidgets& Widgets() const { return w_; }

  // Hooks into the rest of the main window.
  std::function<void()> DrawPCB;                    // redraw the board
  std::function<void(QTreeWidgetItem*)> NodeClick;  // show a node (tvPCB_NodeClick)
  // True while the list marking checks or unchecks many rows in one go.
  bool mMarkingByList = false;
  // The remembered component node; emptied by every rebuild.
  QTreeWidgetItem* mCompNode = nullptr;
  // A node reference held elsewhere: emptied when its node goes with a rebuild or a removal.
  void WatchNode(QTreeWidgetItem** ref) { watched_.push_back(ref); }

  // --- Building --------------------------------------------------------------------------
  // Rebuilds tree, selector, lists and statistics from Board(). With initial checks every node
  // is checked except printed components, which are unchecked and grey.
  void FillingTree(bool bInitialChecks);
  // A group node under "PCB" with its selector item (full build), or the only root of a
  // single-group view; with an empty image the group of that key is removed.
  QTreeWidgetItem* AddGroupNode(const QString& groupKey, const QString& text, bool fullBuild,
                                const QString& imageKey);
  // A node as the last child of the relative; none for a duplicate key, a missing relative or an
  // image key the image list lacks.
  QTreeWidgetItem* AddTreeNode(QTreeWidgetItem* relative, const QString& key, const QString& text,
                               const QString& imageKey);
  int FillTreeSubstrate(const EntityArray& elements, const QString& caption,
                        const QString& groupKey, const QString& keyPrefix,
                        const QString& groupImage, bool fullBuild);
  int FillTreePads(const ComponentArray& elements, const QString& caption, const QString& groupKey,
                   const QString& keyPrefix, const QString& groupImage, bool fullBuild);
  int FillTreeWire(const EntityArray& elements, const QString& caption, const QString& groupKey,
                   const QString& keyPrefix, const QString& groupImage, bool fullBuild);
  int FillTreePoly(const PolygonArray& elements, const QString& caption, const QString& groupKey,
                   const QString& keyPrefix, const QString& groupImage, bool fullBuild);
  int FillTreeSilks(const EntityArray& freeSilk, const QString& caption, const QString& groupKey,
                    const QString& keyPrefix, bool fullBuild, const ComponentArray& components);
  int FillTreeSilkItems(const EntityArray& entities, const QString& caption,
                        const QString& groupKey, const QString& keyPrefix);
  void FillTreeComp(const ComponentArray& components, const QString& caption,
                    const QString& groupKey, const QString& keyPrefix, const QString& groupImage,
                    bool fullBuild);
  void FillTreeHoles(const HoleTable& holes, const QString& caption, const QString& groupKey,
                     const QString& keyPrefix, const QString& groupImage, bool fullBuild);
  void FillLoadedStatistics(const ComponentArray& top, const ComponentArray& bottom);
  void CountLoadedComponent(const clsComponentPCB& component);

  // Empties the tree and forgets its nodes, so that no lookup reaches a node gone with them; the
  // whole tree set aside by a class shown alone goes too.
  void ClearTree();

  // --- Lookups -----------------------------------------------------------------------------
  // The node of a key, or none: the one key-to-node index of the tree.
  QTreeWidgetItem* Node(const QString& key) const;
  // The same, looking first at the two nodes made right after `previous`: the drawing asks for
  // the nodes of a layer's elements in the order the tree was filled from them.
  QTreeWidgetItem* NodeAfter(const QString& key, const QTreeWidgetItem* previous) const;
  // The node's text (column 0).
  static QString NodeText(const QTreeWidgetItem* node);
  // Whether the node's text holds a "\" (an element's text made when first asked for is not made).
  static bool TextHoldsBackslash(const QTreeWidgetItem* node);
  // Counts the changes of the trees' shape: nodes made or deleted, texts changed, a whole tree
  // set aside or taken back. What was found of nodes and their paths holds while it stays.
  static unsigned ShapeEdits();
  // How many children have been looked at so far to bring their parents' marks in line (for
  // tests: a marking of many rows looks at each child a few times, not once per sibling marked).
  static unsigned long long ChildrenWeighed();
  static QString NodeKey(const QTreeWidgetItem* node);
  // The tag: a component node's array index, a track group's counts; empty when none.
  static QString NodeTag(const QTreeWidgetItem* node);
  int TreeNodeCount() const { return treeNodeCount_; }
  // Texts of the node's ancestors and its own, joined by "\".
  static QString FullPath(const QTreeWidgetItem* node);
  // The lvComps row of a key ("Key_" and the designator), or none.
  QTreeWidgetItem* ComponentRow(const QString& rowKey) const;
  // The lvLoaded row of a designator class, or none.
  QTreeWidgetItem* LoadedRow(const QString& letters) const;
  // The tree node of a lvComps row's component, or none.
  QTreeWidgetItem* ListItemToNode(QTreeWidgetItem* row) const;
  static QColor GreyTextColor();

  // --- Check marks -------------------------------------------------------------------------
  void SetNodeChecked(QTreeWidgetItem* node, bool checked);
  static bool NodeChecked(const QTreeWidgetItem* node);
  bool IsPrintedComponentNode(const QTreeWidgetItem* node) const;
  // The user changed the node's check box.
  void tvPCB_NodeCheck(QTreeWidgetItem* node);
  void CheckChildren(QTreeWidgetItem* node);
  void CheckNodeParent(QTreeWidgetItem* node);
  void UncheckPrintedNodes();
  // Every node anew: a printed component's node unchecked and grey, every other node black
  // (a node grey by an earlier mark that no longer holds goes back to black).
  void RemarkNodes();
  void CountCheckedElements(const QString& path);
  // The user changed a component row's check box. While mMarkingByList is set, only the node's
  // mark follows the row; the node is noted for EndListMarks.
  void lvComps_ItemCheck(QTreeWidgetItem* row);
  // The ancestors of the nodes noted since the last call brought in line, each once; with
  // `reveal` also each noted node in view, as a row's check one by one leaves it: its ancestors
  // expanded and the last one scrolled to.
  void EndListMarks(bool reveal);
  void ShowCheckedCount();
  void tvPCB_Click();
  void tvPCB_GotFocus();
  // Only the right button counts: enables the popup's marking items and pops it up at pos
  // (viewport coordinates).
  void tvPCB_MouseDown(Qt::MouseButton button, const QPoint& pos);

  // Marks, colours and texts of many nodes changed by code in one go: the view is told once,
  // when the last of these ends, instead of once per node.
  class QuietChanges {
   public:
    explicit QuietChanges(ElementTree& tree);
    ~QuietChanges();
    QuietChanges(const QuietChanges&) = delete;
    QuietChanges& operator=(const QuietChanges&) = delete;

   private:
    ElementTree& tree_;
  };

  // Paints every node as the tree's highlight shows it: the given node in the highlight colours,
  // every other on the window colour, grey for a printed component and black otherwise.
  void PaintHighlight(const QTreeWidgetItem* current, const QColor& highlight,
                      const QColor& highlightText, const QColor& base, const QColor& grey);

  // --- CheckMarkTree -----------------------------------------------------------------------
  CheckNode* FindNode(const QString& key) const override;
  bool IsChecked(const CheckNode* node) const override;
  void SetChecked(CheckNode* node, bool checked) override;
  bool IsPrintedComponentNode(const CheckNode* node) const override;
  void PaintNode(CheckNode* node, bool grey) override;
  void CheckNodeParents(const std::vector<CheckNode*>& nodes) override;
  void SetComponentRowChecked(const clsComponentPCB& component, bool checked) override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  class Node_;
  class Freeze;
  struct GroupBuild;
  struct WholeTree;

  // An element node's text as its number and its entity's length (AppendEntityNodeText).
  struct EntityText {
    double length;
    qint32 number;
  };

  // A node of a text given, or of one made when first asked for (EntityText).
  template <typename Text>
  Node_* NewNode(const QString& key, const Text& text, const QString& imageKey);
  // AddTreeNode with the text made when first asked for.
  QTreeWidgetItem* AddEntityNode(QTreeWidgetItem* relative, const QString& key,
                                 const EntityText& text, const QString& imageKey);
  // The image list's picture of the key; the last one asked for is kept at hand.
  const QIcon& IconOf(const QString& imageKey);
  // Forgets the node and every node below it; returns how many they are.
  int ForgetSubtree(QTreeWidgetItem* node);
  // ClearTree without forgetting the set-aside whole tree.
  void EmptyTree();
  // Takes the whole tree out of the view when it is one a fill made and no node was edited since,
  // to be taken back by a fill of the same board (the selector's "PCB" after a class).
  void SetWholeTreeAside();
  // The set-aside nodes become the tree's again, unmarked and plain, less the components' groups;
  // compsPlace gets where those stood among the root's children (-1: none).
  void TakeBack(WholeTree& aside, int compsPlace[2]);
  // Whether the components' groups (top, bottom) and the component list set aside show what a
  // fill would make of the board now; their rows are then made as a fill leaves them.
  bool ComponentsStillShown(WholeTree& aside, Node_* const groups[2]);
  void ClearComponentList();
  // The component list's columns widened to their texts (FitColumnsToTexts).
  void FitComponentColumns();
  GroupBuild BeginGroup(const QString& groupKey, const QString& caption, bool fullBuild,
                        const QString& imageKey);
  void EndGroup(GroupBuild& g, int count, bool completed);
  void MarkSorted(QTreeWidgetItem* node);
  // The common frame of every filler: drawing locked and the tree hidden, the group made, its
  // nodes made by `walk` (which counts them), then the count shown or the empty group removed.
  // A failure is reported under the filler's label; what was made stays, with the bare caption.
  int FillGroup(const QString& label, const QString& groupKey, const QString& caption,
                bool fullBuild, const QString& imageKey, bool pumpFirst,
                const std::function<void(QTreeWidgetItem*, int&)>& walk);
  QTreeWidgetItem* SubGroup(QTreeWidgetItem* group, const QString& key, const QString& text,
                            const QString& imageKey, bool sorted);

  ElementTreeWidgets w_;
  NodeIndex<Node_> nodes_;
  // The keyed nodes in the order they were made; a removed node leaves an empty place.
  std::vector<Node_*> made_;
  // Asks the memory for the nodes made a little after the one of that place (NodeAfter).
  void PrefetchMadeAfter(size_t order) const;
  // Each parent once, deepest first, to whether any of its children is checked.
  void BringParentsInLine(const std::vector<QTreeWidgetItem*>& nodes);
  // The nodes whose marks a marking by list changed, for EndListMarks.
  std::vector<QTreeWidgetItem*> listMarked_;
  // The place in made_ of the node FindNode found last.
  mutable size_t foundAt_ = 0;
  QString lastIconKey_;
  QIcon lastIcon_;
  QHash<QString, QTreeWidgetItem*> componentRows_;
  QHash<QString, QTreeWidgetItem*> loadedRows_;
  std::vector<QTreeWidgetItem*> sortPending_;
  QTreeWidgetItem* lastNode_ = nullptr;
  QTreeWidgetItem* silkGroup_ = nullptr;  // the silkscreen group being filled
  int treeNodeCount_ = 0;
  // The last highlight (PaintHighlight): walked at all, the node mark count it saw, its colours.
  bool highlightWalked_ = false;
  unsigned highlightMarks_ = 0;
  std::array<QColor, 4> highlightColours_;
  // Freezes open (Freeze): only the outermost locks the window.
  int freezes_ = 0;
  std::vector<QTreeWidgetItem**> watched_;
  Qt::CheckState newNodeCheck_ = Qt::Unchecked;
  // The place among the root's children a full-build group goes to; -1: last.
  int groupPlace_ = -1;
  // About the nodes the group about to be filled makes, set by its filler: a group shown alone
  // sizes the key index by it.
  size_t groupNodes_ = 0;
  // What the whole tree in the view was filled from, while it is one a fill made.
  std::unique_ptr<WholeTree> whole_;
  // The whole tree while one class is shown alone.
  std::unique_ptr<WholeTree> aside_;
  // The widths the component list's columns need, by what they were measured on.
  struct ColumnNeeds {
    size_t signature = 0;
    std::vector<int> needs;
  };
  std::vector<ColumnNeeds> columnNeeds_;
};
