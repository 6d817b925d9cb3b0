#include "library/model_tree.h"

#include <QDir>
#include <stdexcept>

#include "library/library_window.h"
#include "library/model_library.h"
#include "library/model_search.h"
#include "library/versioned_files.h"
#include "model/board_model.h"
#include "model/element_tree_scheme.h"
#include "model/line_files.h"
#include "model/model_sorts.h"
#include "shell/messages.h"
#include "shell/settings.h"
#include "shell/text_helpers.h"

int ModelTree::NodeCount() const {
  int n = 0;
  for (const ModelTreeItem& t : types) n += 1 + static_cast<int>(t.children.size());
  return n;
}

bool FolderNames::Has(const QString& folder, const QString& name) {
  auto it = names_.find(folder);
  if (it == names_.end()) {
    QSet<QString> set;
    const QDir dir(folder);
    for (const QString& entry :
         dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
      set.insert(entry.toCaseFolded());
    it = names_.insert(folder, set);
  }
  return it.value().contains(name.toCaseFolded());
}

bool ModelFolderExists(const SettingsMirror& settings, const QString& compType,
                       FolderNames* cache) {
  FolderNames local;
  FolderNames& names = cache ? *cache : local;
  const QString name = EscapeFileName(compType);
  if (name.isEmpty()) return false;
  for (const QString& folder : {settings.LibriaryPath0, settings.LibriaryPath1}) {
    // An unset library is no folder at all, not the root or the working folder.
    if (folder.isEmpty()) continue;
    QString path = folder;
    path.replace('\\', '/');
    if (names.Has(path, name)) return true;
  }
  return false;
}

void FillTreeModels(ModelTree& tree, const LibraryRules& rules, const ComponentArray& components,
                    const QString& firstNodeText, const QString& middleNodeKey, bool onlyChecked,
                    ModelLibraryHost* host, FolderNames& folders) {
  if (components.empty() || !components.front()) return;
  for (const ComponentPtr& c : components) {
    if (!c) continue;
    if (onlyChecked && !c->Checked) continue;
    const QString icon = IconByRefDes(c->RefDes);
    const QString typeTag = middleNodeKey + c->CompType;
    const QString compKey = firstNodeText + ' ' + c->ItemId;
    const QString modelPath =
        FindModel(rules, c->ModelName, c->CompType, c->GraphicName, c->PartNumber).path;
    const bool found = !modelPath.isEmpty();
    const QString typeKey = QStringLiteral("_") + c->CompType;
    auto it = tree.typeByKey.constFind(typeKey);
    if (it == tree.typeByKey.constEnd()) {
      ModelTreeItem type;
      type.key = typeKey;
      type.text =
          (ModelFolderExists(rules.settings, c->CompType, &folders) ? QStringLiteral("П  ")
                                                                    : QStringLiteral("   ")) +
          c->CompType;
      type.image = icon;
      type.tag = typeTag;
      tree.types.push_back(type);
      it = tree.typeByKey.insert(typeKey, tree.types.size() - 1);
    }
    ModelTreeItem comp;
    comp.key = compKey;
    comp.text = c->RefDes;
    comp.image = icon;
    comp.tag = compKey;
    comp.bold = found;
    comp.color =
        found && !FindVersionedFile(FileBaseName(modelPath), rules.library.ModelDrawExt,
                                    rules.settings.LibriaryPath2, rules.settings.LibriaryPath3)
                      .isEmpty()
            ? kModelViewOrange
            : 0;
    tree.types[it.value()].children.push_back(comp);
    if (host) host->SetElementNodeBold(compKey, found);
  }
}

void FinishModelTypes(ModelTree& tree) {
  for (ModelTreeItem& type : tree.types) {
    bool any = false, all = true, allViews = true;
    for (const ModelTreeItem& c : type.children) {
      any = any || c.bold;
      all = all && c.bold;
      allViews = allViews && c.color == kModelViewOrange;
    }
    type.bold = any;
    type.color = any && !all ? kSystemGrayTextColor : (any && allViews ? kModelViewOrange : 0);
  }
}

ModelTree BuildModelTree(bool onlyChecked, ModelLibraryHost* host) {
  return BuildModelTree(Board(), ProgramLibraryRules(), onlyChecked, host);
}

ModelTree BuildModelTree(const BoardModel& board, const LibraryRules& rules, bool onlyChecked,
                         ModelLibraryHost* host) {
  ModelTree tree;
  // Many components share a drawing folder and a library folder: each is listed once.
  const VersionedFileListingScope listings;
  FolderNames folders;
  try {
    FillTreeModels(tree, rules, board.CompsTop, QStringLiteral("Top компоненты"),
                   QStringLiteral("TOP"), onlyChecked, host, folders);
    FillTreeModels(tree, rules, board.CompsBot, QStringLiteral("Bottom компоненты"),
                   QStringLiteral("BOT"), onlyChecked, host, folders);
  } catch (const std::exception& e) {
    ReportError(QStringLiteral("FillingModelsTree"), e);
  }
  FinishModelTypes(tree);
  return tree;
}

ModelTreeCounts ModelTypesCount(const ModelTree& tree) {
  ModelTreeCounts counts;
  for (const ModelTreeItem& type : tree.types) {
    ++counts.types;
    if (type.bold) ++counts.models;
    if (type.color == kModelViewOrange) ++counts.views;
  }
  return counts;
}

QString KeyBroughtIntoView(QStringList keysByPlace) {
  const int n = static_cast<int>(keysByPlace.size()) - 1;
  if (n < 1) return QString();
  QuickSortStrings(keysByPlace, 0, n);
  return keysByPlace[n - 1];
}
