#include "platform/save_dialog_place.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>

#include "platform/program_state.h"

namespace {

struct SaveDialogPlaces {
  // The board of the newest scope.
  QString boardFolder;
  QString boardName;
  // The folder last chosen in each program's save dialog, for the run of the program.
  QHash<QString, QString> lastFolders;
  void reset() { *this = SaveDialogPlaces(); }
};

SaveDialogPlaces& Places() { return ProgramState<SaveDialogPlaces>("SaveDialogPlaces()"); }

QString FolderOf(const QString& path) {
  return QFileInfo(QString(path).replace('\\', '/')).absolutePath();
}

}  // namespace

BoardSaveDialogScope::BoardSaveDialogScope(const QString& folder, const QString& name)
    : previousFolder_(Places().boardFolder), previousName_(Places().boardName) {
  Places().boardFolder = QString(folder).replace('\\', '/');
  Places().boardName = name;
}

BoardSaveDialogScope::~BoardSaveDialogScope() {
  Places().boardFolder = previousFolder_;
  Places().boardName = previousName_;
}

QString SaveDialogStartPath(const QString& program, const QString& fileName) {
  const SaveDialogPlaces& places = Places();
  // A folder removed since it was chosen is passed over, as if never chosen.
  for (const QString& folder : {places.lastFolders.value(program), places.boardFolder})
    if (!folder.isEmpty() && QFileInfo(folder).isDir()) return QDir(folder).filePath(fileName);
  return fileName;
}

QString UntitledSaveName(const QString& ownTitle) {
  const QString& board = Places().boardName;
  return board.isEmpty() ? ownTitle : board;
}

void RememberSaveDialogFolder(const QString& program, const QString& path) {
  if (path.isEmpty()) return;
  Places().lastFolders.insert(program, FolderOf(path));
}
