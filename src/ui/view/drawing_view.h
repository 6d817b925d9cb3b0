#pragma once
// What the board drawing reads of the main window: its two pictures, the zoom and pan state,
// the node highlighted in the element tree, the view settings, the tree (nodes found by key) and
// the component list (rows coloured as their components are drawn). The main window fills one
// of these for every redraw; tests fill it directly.

#include <QString>
#include <QStringList>
#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "platform/drawing_surface.h"

// The element tree as the drawing needs it: nodes looked up by key.
class IViewTree {
 public:
  virtual ~IViewTree() = default;
  struct Node {
    QString fullPath;  // texts of the nodes from the root down to this one, joined by "\"
    bool hasParent = false;
    bool hasChildren = false;
  };
  // The node with the key, or nothing when the tree has no such node.
  virtual std::optional<Node> NodeByKey(const QString& key) const = 0;

  // The highlight tests of the drawing, answered as NodeByKey's path answers them; a tree may
  // answer without making the path. False when there is no node of the key.
  // The node's path is `path`, or contains `path` and "\" (the node lies on that node's branch).
  virtual bool IsOnBranch(const QString& key, const QString& path) const {
    const auto node = NodeByKey(key);
    return node && (node->fullPath == path || node->fullPath.contains(path + QLatin1Char('\\')));
  }
  // The node has a parent (when `withParent`) and its path contains `text`.
  virtual bool PathContains(const QString& key, const QString& text, bool withParent) const {
    const auto node = NodeByKey(key);
    return node && (node->hasParent || !withParent) && node->fullPath.contains(text);
  }

  // The nodes of many keys (the elements of one layer), found once, so that whether a branch
  // reaches any of them is answered for them all together at each redraw.
  class NodeSet {
   public:
    virtual ~NodeSet() = default;
  };
  // The keys are read during the call only. This one keeps them and asks for each of them.
  virtual std::shared_ptr<const NodeSet> FindNodes(const std::vector<const QString*>& keys) const;
  // False when the tree has changed since the set was found: it is to be found again.
  virtual bool StillHolds(const NodeSet&) const { return true; }
  // False when no node of the set lies on the branch of `path` (IsOnBranch of every key false);
  // true when one does or may.
  virtual bool AnyOnBranch(const NodeSet& set, const QString& path) const;
  // False when no node of the set answers PathContains; true when one does or may.
  virtual bool AnyPathContains(const NodeSet& set, const QString& text, bool withParent) const;
};

// The component list: one row per component, keyed "Key_" followed by its designator.
class IComponentRows {
 public:
  virtual ~IComponentRows() = default;
  // Gives the row of the key the text colour; false when the list has no such row.
  virtual bool SetRowColor(const QString& key, int color) = 0;
};

// The view settings the drawing reads, named as their settings mirrors.
// They start as the settings' defaults.
struct BoardViewOptions {
  BoardViewOptions();
  bool operator==(const BoardViewOptions&) const = default;

  std::array<bool, 20> ElemVisible{};
  std::array<int, 20> ElemViewColor{};
  QString GraphicWindowLayout = QStringLiteral("1");  // "4": the bottom picture flips vertically
  bool PattAssy = false;                              // components as their assembly pattern
  bool PattSilk = false;                              // ... their silkscreen pattern
  bool PattOut = false;  // ... their outline pattern; none of the three: outline shapes
  bool ShowRefDes = true;
  QStringList KeyedRefDesPrefixes;
  int GraphicalWindowSelColor = 65535;  // negative: highlighted items keep their own colour

  // The current settings mirrors.
  static BoardViewOptions FromSettings();
};

class KeptBoard;

struct DrawingView {
  // picPCB(0) shows the top side seen from above, picPCB(1) the bottom seen from below.
  std::array<IDrawingSurface*, 2> picPCB{};
  float mZoom = 1;           // 1 fills the limiting side of the picture
  float mDeltaX = 0;         // pan offset, twips; positive moves the drawing right
  float mDeltaY = 0;         // pan offset, twips; positive moves the drawing down
  bool mPanning = false;     // a pan drag is in progress: outline and holes only
  bool MainLoading = false;  // the main window is being built: nothing is drawn
  QString selectedNodeKey;   // key of the tree node whose branch is highlighted; empty: none
  BoardViewOptions options;
  const IViewTree* tree = nullptr;    // none: nothing is highlighted
  IComponentRows* lvComps = nullptr;  // none: no row is coloured
  // The board as the last drawing left it, without the highlight, so that a change of the
  // highlight alone redraws only what it reaches (DrawHighlight); none: every drawing is whole.
  KeptBoard* kept = nullptr;
};
