#pragma once
// The library window's component tree by type (tvComps) as data: which types and components
// have a model in the library (bold) and whose model has a mounting-view drawing (orange). The
// window shows the tree; the main window's element tree gets the same bold marks.

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <vector>

#include "model/component_pcb.h"

class ModelLibraryHost;
struct BoardModel;
struct LibraryRules;
struct SettingsMirror;

struct ModelTreeItem {
  QString key;
  QString text;
  QString image;  // key of the main window's image list
  QString tag;    // key of the matching node of the element tree
  bool bold = false;
  int color = 0;  // 32-bit colour; the system grey text colour for a type missing models
  std::vector<ModelTreeItem> children;
};

struct ModelTree {
  std::vector<ModelTreeItem> types;  // top-level nodes in order, components below them
  QHash<QString, size_t> typeByKey;  // "_" & type → index in types
  int NodeCount() const;
};

struct ModelTreeCounts {
  int types = 0;   // lblTypesCount
  int models = 0;  // lblModelsCount: bold types
  int views = 0;   // lblViewsCount: orange types
};

// Entry names of folders, listed once and kept for the life of the object (one tree build).
class FolderNames {
 public:
  bool Has(const QString& folder, const QString& name);

 private:
  QHash<QString, QSet<QString>> names_;
};

// True when the central or the local model library (LibriaryPath0, LibriaryPath1) holds a folder
// or file named after the type made safe for file names, letter case aside. An empty library
// folder holds nothing.
bool ModelFolderExists(const SettingsMirror& settings, const QString& compType,
                       FolderNames* cache = nullptr);

// Adds one side's components (firstNodeText "Top компоненты" or "Bottom компоненты",
// middleNodeKey "TOP" or "BOT"); onlyChecked leaves out components not checked. The host's
// element-tree nodes of the components (and their type nodes) are made bold as their model was
// found by the rules. The marks of the type nodes are set by FinishModelTypes.
void FillTreeModels(ModelTree& tree, const LibraryRules& rules, const ComponentArray& components,
                    const QString& firstNodeText, const QString& middleNodeKey, bool onlyChecked,
                    ModelLibraryHost* host, FolderNames& folders);

// A type node's marks from all its components, whatever their order: bold when any has a model,
// grey while some other lacks one, orange when every one has a mounting view, else black.
void FinishModelTypes(ModelTree& tree);

// The whole tree of the board: top side, then bottom side; the type marks; errors shown as
// "FillingModelsTree:" leave the tree as far as it was built.
ModelTree BuildModelTree(const BoardModel& board, const LibraryRules& rules, bool onlyChecked,
                         ModelLibraryHost* host);
// The same for Board() with the program's library and settings.
ModelTree BuildModelTree(bool onlyChecked, ModelLibraryHost* host);

ModelTreeCounts ModelTypesCount(const ModelTree& tree);

// The key brought into view after a rebuild: the recorded keys by place (0 to n, empty where
// a node was not visible), sorted ascending, read at place n - 1.
QString KeyBroughtIntoView(QStringList keysByPlace);
